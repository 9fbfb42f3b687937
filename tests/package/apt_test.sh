#!/usr/bin/env bash
# Installs the Debian package with APT and purges it again, as a user would,
# in a throwaway system: a private mount namespace in which /etc, /usr and
# /var are overlays whose writes land in a temporary folder. The machine's
# own packages stay as they were, a copy of the program installed on it
# among them. Fast, on the whole machine as it is; minimal_root_test.sh
# installs into a minimal system, where a missing dependency shows. The
# namespace needs root; without it the test says so and is skipped (77).
set -uo pipefail

# --inside DEB: the part that runs in the namespace.
if [ "${1:-}" == --inside ]; then
  deb=$2 upper=$3
  source "$(dirname "$0")/../check.sh"
  source "$(dirname "$0")/files.sh"
  mount -t tmpfs tmpfs "$upper" || { echo "SKIP: no tmpfs in a private mount namespace"; exit 77; }
  for dir in etc usr var; do
    mkdir -p "$upper/$dir/upper" "$upper/$dir/work"
    mount -t overlay overlay -o "lowerdir=/$dir,upperdir=$upper/$dir/upper,workdir=$upper/$dir/work" "/$dir" ||
      { echo "SKIP: no overlay over /$dir in a private mount namespace"; exit 77; }
  done
  debian_files=(
    share/doc/brenvik-quilmera/copyright
    share/doc/brenvik-quilmera/changelog.Debian.gz
    share/lintian/overrides/brenvik-quilmera
  )
  apt() { env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q "$@" >>"$upper/apt.log" 2>&1; }
  apt install "$deb"
  check "apt-get install ./package" 0 $?
  check "installed, as dpkg sees it" "install ok installed" "$(dpkg-query -W -f='${Status}' brenvik-quilmera 2>&1)"
  for file in "${package_files[@]}" "${debian_files[@]}"; do
    check "installed /usr/$file" yes "$([ -f "/usr/$file" ] && echo yes)"
  done
  check "on the PATH" /usr/bin/brenvik-quilmera "$(command -v brenvik-quilmera)"
  # It starts: it is still running when the timeout ends it.
  QT_QPA_PLATFORM=offscreen timeout 2 brenvik-quilmera 2>/dev/null
  check "the installed program runs" 124 $?
  apt purge brenvik-quilmera
  check "apt-get purge" 0 $?
  check "purged, as dpkg sees it" "" "$(dpkg-query -W -f='${Status}' brenvik-quilmera 2>/dev/null)"
  left=()
  for file in "${package_files[@]}" "${debian_files[@]}"; do
    [ -e "/usr/$file" ] && left+=("/usr/$file")
  done
  [ -e /usr/share/doc/brenvik-quilmera ] && left+=(/usr/share/doc/brenvik-quilmera)
  check "purge leaves nothing" "" "${left[*]}"
  [ "$failures" -eq 0 ] || cat "$upper/apt.log"
  finish_checks
  exit
fi

build=$(cd "${1:?usage: apt_test.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing with APT in a throwaway system needs root, for a private mount namespace"
  exit 77
fi
if ! unshare --mount --propagation private true 2>/dev/null; then
  echo "SKIP: no private mount namespace here (unshare --mount fails)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB >"$work/cpack.log" 2>&1) || cat "$work/cpack.log"
deb=$(ls "$work"/*.deb 2>/dev/null | head -1)
check "package built" yes "$([ -f "$deb" ] && echo yes)"
[ -f "$deb" ] || { finish_checks; exit; }

# Only this package, as the machine has it: other installs may run meanwhile.
installed=$(dpkg-query -W -f='${Status} ${Version}' brenvik-quilmera 2>&1)
program=$(ls -l /usr/bin/brenvik-quilmera 2>&1)
mkdir "$work/system"
unshare --mount --propagation private bash "$here/apt_test.sh" --inside "$deb" "$work/system"
status=$?
[ $status -eq 77 ] && exit 77
check "in the throwaway system" 0 $status
check "this machine's brenvik-quilmera package is as it was" "$installed" \
  "$(dpkg-query -W -f='${Status} ${Version}' brenvik-quilmera 2>&1)"
check "this machine's /usr/bin/brenvik-quilmera is as it was" "$program" "$(ls -l /usr/bin/brenvik-quilmera 2>&1)"
finish_checks
