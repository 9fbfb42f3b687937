#!/usr/bin/env bash
# The Debian package as distributions test theirs (piuparts, autopkgtest):
# installed with APT into a minimal Debian system made for the test
# (mmdebstrap: the essential packages and APT, from this machine's Debian
# release and apt sources), the program started there on an Xvfb outside it
# and its window checked, purged; then the previous version installed with
# the recommended packages, upgraded to this one, started and purged. Each
# purge leaves the system's files as they were before the install. The
# system is thrown away at the end; this machine's packages are not touched. Needs root (chroot and
# mounts, in a mount namespace of its own); without it, or without
# mmdebstrap, the test says so and is skipped (77).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"
source "$here/files.sh"

# The system's files, for the comparison after a purge: what APT, dpkg and
# debconf keep about the packages, logs and caches aside, as piuparts has it.
system_files() {
  (cd "$1" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run -o -path ./tmp \
    -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/cache/apt -o -path ./var/cache/debconf \
    -o -path ./var/cache/ldconfig -o -path ./var/log \) -prune -o -print | sort)
}

# --inside ROOT WORK VERSION PREVIOUS DISPLAY: run by mmdebstrap once the
# system is made, on this machine, with ROOT the system's folder; its
# results go to WORK/counts.
if [ "${1:-}" == --inside ]; then
  root=$2 work=$3 version=$4 previous=$5 display=$6
  exec >"$work/inside.log" 2>&1
  source "$here/../../scripts/x-session.sh"
  log=$work/apt.log
  caption="Brenvik Quilmera $version"
  root_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive)
  in_root() { chroot "$root" "${root_env[@]}" "$@"; }
  # Without the recommended packages, as piuparts installs: what the
  # package depends on must be enough. (With them APT would also bring
  # systemd, whose purge leaves files of its own and of mount behind.)
  apt_in_root() {
    echo "--- apt-get $*" >>"$log"
    in_root apt-get -y -q --no-install-recommends "$@" >>"$log" 2>&1
  }
  recommended=(fonts-liberation qt6-translations-l10n qt6-wayland)
  installed_version() { in_root dpkg-query -W -f='${Status} ${Version}' brenvik-quilmera 2>/dev/null; }

  # started WHEN: the installed program opens its window on the Xvfb outside
  # (its socket in the abstract namespace, which the system shares); the
  # font cache goes to /tmp, so that anything else it wrote into the system
  # would show after the purge.
  mkdir -m 700 "$root/tmp/runtime"
  started() {
    local app window geometry colours
    # chroot and env in its place: $! is the program.
    chroot "$root" "${root_env[@]}" DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/runtime XDG_CACHE_HOME=/tmp/cache \
      brenvik-quilmera >"$work/program.log" 2>&1 &
    app=$!
    window=$(DISPLAY=$display wait_for_window "^$caption\$")
    check "$1: the window opens" yes "$([ -n "$window" ] && echo yes)"
    if [ -n "$window" ]; then
      geometry=$(DISPLAY=$display xwininfo -id "$window")
      check "$1: the window's size" "402x142" \
        "$(awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}' <<<"$geometry")"
      check "$1: the window's icon" 1 "$(DISPLAY=$display xprop -id "$window" _NET_WM_ICON | grep -c 'Icon (32 x 32)')"
      # Drawn: the labels' and buttons' text in more than a few colours, once
      # the first frame is there.
      for _ in $(seq 50); do
        colours=$(DISPLAY=$display import -window "$window" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null)
        [ "${colours:-0}" -gt 8 ] && break
        sleep 0.1
      done
      check "$1: the window is drawn" yes "$([ "${colours:-0}" -gt 8 ] && echo yes)"
    else
      cat "$work/program.log"
    fi
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
  }

  # purged WHEN: purged with the packages it brought, nothing left behind.
  purged() {
    local after
    apt_in_root purge --autoremove brenvik-quilmera
    check "$1: apt-get purge --autoremove" 0 $?
    check "$1: purged, as dpkg sees it" "" "$(installed_version)"
    after=$(system_files "$root")
    check "$1: nothing left behind" "" "$(comm -13 <(echo "$before") <(echo "$after"))"
    check "$1: nothing of the system's gone" "" "$(comm -23 <(echo "$before") <(echo "$after"))"
  }

  before=$(system_files "$root")

  # A user's APT, which installs recommended packages, would bring these.
  planned=$(in_root apt-get install -s -o APT::Install-Recommends=true /tmp/package/new.deb 2>&1)
  for package in "${recommended[@]}"; do
    check "install: APT would bring the recommended $package" 1 "$(grep -c "^Inst $package " <<<"$planned")"
  done
  apt_in_root install /tmp/package/new.deb
  check "install: apt-get install ./package" 0 $?
  check "install: installed, as dpkg sees it" "install ok installed $version" "$(installed_version)"
  for file in "${package_files[@]}"; do
    check "install: /usr/$file" yes "$([ -f "$root/usr/$file" ] && echo yes)"
  done
  started install
  purged install

  # The upgrade with the recommended packages there (marked as brought by
  # it, for the purge): the program starts with them as well.
  apt_in_root install /tmp/package/previous.deb "${recommended[@]}" &&
    in_root apt-mark auto "${recommended[@]}" >>"$log" 2>&1
  check "upgrade: the previous version installed" "install ok installed $previous" "$(installed_version)"
  apt_in_root install /tmp/package/new.deb
  check "upgrade: apt-get install ./package over it" 0 $?
  check "upgrade: this version installed" "install ok installed $version" "$(installed_version)"
  started upgrade
  purged upgrade

  [ "$failures" -eq 0 ] || cat "$log"
  echo "$passes $failures" >"$work/counts"
  exit 0
fi

build=$(cd "${1:?usage: minimal_root_test.sh BUILD_DIR VERSION}" && pwd)
version=${2:?usage: minimal_root_test.sh BUILD_DIR VERSION}
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: making a Debian system with mmdebstrap and installing into it needs root"
  exit 77
fi
for tool in mmdebstrap unshare; do
  command -v $tool >/dev/null || { echo "SKIP: no $tool (scripts/install-deps test installs it)"; exit 77; }
done
source "$here/../../scripts/x-session.sh"
work=$(mktemp -d)
trap 'stop_x_session; rm -rf "$work"' EXIT

# This version's package, and the previous version's: the same files under
# a lower version, for dpkg's upgrade path.
mkdir "$work/package"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB >"$work/cpack.log" 2>&1) || cat "$work/cpack.log"
deb=$(ls "$work"/*.deb 2>/dev/null | head -1)
check "package built" yes "$([ -f "$deb" ] && echo yes)"
[ -f "$deb" ] || { finish_checks; exit; }
mv "$deb" "$work/package/new.deb"
previous="$version~previous"
dpkg-deb -R "$work/package/new.deb" "$work/previous"
sed -i "s/^Version: .*/Version: $previous/" "$work/previous/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/previous" "$work/package/previous.deb" >/dev/null
check "the previous package's version is lower" yes \
  "$(dpkg --compare-versions "$previous" lt "$version" && echo yes)"

start_x_session 1024x768 none || { echo "FAIL: no X server"; exit 1; }

# The machine's Debian release, from its own apt sources: those are the
# mirrors it reaches.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -s "$file" ] && sources+=("$file")
done
# And how this machine's apt fetches from them (a proxy, a mirror's dates).
apt-config dump Acquire >"$work/acquire.conf"
inside=$(printf '%q ' bash "$here/minimal_root_test.sh" --inside)
# A mount namespace of its own: whatever mmdebstrap mounts goes with it,
# even when the test is stopped. dpkg writes without syncing each file into
# a system that is thrown away.
TMPDIR=$work unshare --mount --propagation private mmdebstrap --mode=root --variant=apt \
  --aptopt="$work/acquire.conf" --dpkgopt=force-unsafe-io \
  --customize-hook="copy-in $work/package /tmp" \
  --customize-hook="$inside \"\$1\" $(printf '%q ' "$work" "$version" "$previous" "$DISPLAY")" \
  "$suite" /dev/null "${sources[@]}" >"$work/mmdebstrap.log" 2>&1
status=$?
check "mmdebstrap made the system and ran the checks in it" 0 $status
[ -f "$work/inside.log" ] && cat "$work/inside.log"
if [ -s "$work/counts" ]; then
  read -r inside_passes inside_failures <"$work/counts"
  passes=$((passes + inside_passes)) failures=$((failures + inside_failures))
else
  check "the checks in the system ran" yes no
fi
[ $status -eq 0 ] && [ -s "$work/counts" ] || tail -40 "$work/mmdebstrap.log"
finish_checks
