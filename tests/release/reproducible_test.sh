#!/usr/bin/env bash
# The Windows programs built twice from the same sources, in two folders of
# different names and depths, at different times: byte for byte the same (no
# build path, no link time). scripts/release --check does this for every
# package.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/../check.sh"
source "$root/scripts/wine-session.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources as they are in the work tree, committed or not.
copy_sources() {
  mkdir -p "$1"
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents --target-directory="$1" 2>/dev/null)
}

folders=("$work/a" "$work/second/build-of-brenvik-quilmera")
for folder in "${folders[@]}"; do
  copy_sources "$folder/src"
  for bits in 32 64; do
    windows_build "$bits"
    cmake -S "$folder/src" -B "$folder/$windows_arch" -DCMAKE_TOOLCHAIN_FILE="$folder/src/$windows_toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DBQ_BUILD_TESTS=OFF -DBQ_BUILD_BENCH=OFF -DBQ_WERROR=ON >/dev/null &&
      cmake --build "$folder/$windows_arch" -j"$(nproc)" --target brenvik-quilmera >/dev/null ||
      echo "FAIL: the $windows_arch build in $folder"
  done
  sleep 1  # a link time, were there one, would differ
done

for arch in win32 win64; do
  first=${folders[0]}/$arch/brenvik-quilmera.exe
  second=${folders[1]}/$arch/brenvik-quilmera.exe
  check "$arch: built" yes "$([ -f "$first" ] && [ -f "$second" ] && echo yes)"
  check "$arch: both builds the same" same "$(cmp -s "$first" "$second" && echo same)"
  # TimeDateStamp: the COFF header's second field, after "PE\0\0" and
  # the machine and section count.
  header=$(od -An -tu4 -j60 -N4 "$first" | tr -d ' ')
  check "$arch: no link time in the PE header" 00000000 "$(od -An -tx4 -j$((header + 8)) -N4 "$first" | tr -d ' ')"
done

finish_checks
