#!/usr/bin/env bash
# The Windows programs and MSIs, the web page, its worker and the web zip
# built twice from the same sources, in two folders of different names and
# depths, at different times: byte for byte the same (no build path, no link
# time, the packages' times the commit's). scripts/release --check does this for every
# package.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/../check.sh"
source "$root/scripts/wine-session.sh"
# Debian's Emscripten needs Debian's Node.js modules (scripts/build-web).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
commit_time=$(git -C "$root" log -1 --format=%ct)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources as they are in the work tree, committed or not.
copy_sources() {
  mkdir -p "$1"
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents --target-directory="$1" 2>/dev/null)
}

# build DIR TARGET CMAKE...: the sources in $folder configured into DIR by
# CMAKE (cmake with its options, or emcmake cmake), and TARGET built.
build() {
  "${@:3}" -S "$folder/src" -B "$1" -DCMAKE_BUILD_TYPE=Release -DBQ_BUILD_TESTS=OFF -DBQ_BUILD_BENCH=OFF \
    -DBQ_WERROR=ON >/dev/null &&
    cmake --build "$1" -j"$(nproc)" --target "$2" >/dev/null ||
    echo "FAIL: the build in $1"
}

folders=("$work/a" "$work/second/build-of-brenvik-quilmera")
for folder in "${folders[@]}"; do
  copy_sources "$folder/src"
  for bits in 32 64; do
    windows_build "$bits"
    # The MSI, with the program and the licences staged as the zips have them.
    SOURCE_DATE_EPOCH=$commit_time build "$folder/$windows_arch" msi cmake \
      -DCMAKE_TOOLCHAIN_FILE="$folder/src/$windows_toolchain"
  done
  # The zip's times are the commit's, as in a release; without it, the files'.
  SOURCE_DATE_EPOCH=$commit_time build "$folder/web" web_zip emcmake cmake
  sleep 1  # a link time, were there one, would differ
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "${folders[0]}/web/CMakeCache.txt")
for file in win32/brenvik-quilmera.exe win64/brenvik-quilmera.exe "win32/brenvik-quilmera-$version-x86.msi" \
  "win64/brenvik-quilmera-$version-x64.msi" web/brenvik-quilmera.html \
  web/brenvik-quilmera-worker.js "web/brenvik-quilmera-$version-web.zip"; do
  first=${folders[0]}/$file
  second=${folders[1]}/$file
  check "$file: built" yes "$([ -f "$first" ] && [ -f "$second" ] && echo yes)"
  check "$file: both builds the same" same "$(cmp -s "$first" "$second" && echo same)"
done
for arch in win32 win64; do
  # TimeDateStamp: the COFF header's second field, after "PE\0\0" and
  # the machine and section count.
  program=${folders[0]}/$arch/brenvik-quilmera.exe
  header=$(od -An -tu4 -j60 -N4 "$program" | tr -d ' ')
  check "$arch: no link time in the PE header" 00000000 "$(od -An -tx4 -j$((header + 8)) -N4 "$program" | tr -d ' ')"
done

finish_checks
