#!/usr/bin/env bash
# A display, X or Wayland, that is missing or cannot be reached: a plain
# message naming it, advice that works as typed, and exit code 1, never an
# abort.
set -uo pipefail
program=$(realpath "${1:?usage: no_display_test.sh PROGRAM}")
source "$(dirname "$0")/../check.sh"
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT

# An X display nobody runs, whatever else runs on the machine: no socket, in
# the file system or the abstract namespace, and no lock file for it.
absent=""
for ((n = 100; n < 1000; n++)); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix ||
    { absent=":$n"; break; }
done
[ -n "$absent" ] || { echo "FAIL: no absent X display between :100 and :999"; exit 1; }

# Should a display answer after all, the program would wait there for ever.
limit=20

# run ENV...: the program's exit code and what it printed, on one line each.
run() {
  local output status
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$empty" "$@" \
    timeout "$limit" "$program" 2>&1)
  status=$?
  printf '%s\n%s' "$status" "$output"
}

# setting|problem|the examples that follow the advice, one per line, ";" between
wayland="WAYLAND_DISPLAY=wayland-0 $program"
cases=(
  "|needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set.|DISPLAY=:0 $program"
  "DISPLAY=$absent|cannot reach the X display \"$absent\".|DISPLAY=:0 $program"
  "WAYLAND_DISPLAY=nowhere|cannot reach the Wayland display \"nowhere\".|$wayland;DISPLAY=:0 $program"
  "DISPLAY=$absent WAYLAND_DISPLAY=nowhere|cannot reach the X display \"$absent\", nor the Wayland display \"nowhere\".|DISPLAY=:0 $program"
  "DISPLAY=foo|cannot reach the X display \"foo\".|DISPLAY=:0 $program"
  "QT_QPA_PLATFORM=wayland|cannot reach the Wayland display \"wayland-0\".|$wayland;env -u QT_QPA_PLATFORM DISPLAY=:0 $program"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r setting problem examples <<<"$entry"
  result=$(run $setting)
  check "${setting:-no DISPLAY}: exit code" 1 "$(head -1 <<<"$result")"
  check "${setting:-no DISPLAY}: names the problem" "brenvik-quilmera $problem" "$(sed -n 2p <<<"$result")"
  check "${setting:-no DISPLAY}: examples" "$examples" "$(tail -n +4 <<<"$result" | sed 's/^    //' | paste -sd';')"
done

# Where only Wayland was tried, the advice says where its displays are.
result=$(run WAYLAND_DISPLAY=nowhere)
check "Wayland only: where displays are" "in XDG_RUNTIME_DIR, $empty" "$(sed -n 3p <<<"$result" | grep -o "in XDG_RUNTIME_DIR, [^)]*")"

# Without Qt's Wayland plugin, as where qt6-wayland is not installed: Qt's
# platform plugins folder without it, in a mount namespace of the test's own.
platforms=$(dpkg -L qt6-wayland 2>/dev/null | sed -n 's|/libqwayland-generic\.so$||p')
if [ -n "$platforms" ] && unshare -m true 2>/dev/null; then
  mkdir "$empty/platforms"
  cp "$platforms/libqxcb.so" "$empty/platforms/"
  result=$(unshare -m sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$empty/platforms" "$platforms" \
    env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$empty" WAYLAND_DISPLAY=wayland-9 timeout "$limit" "$program" 2>&1)
  check "without Qt's Wayland plugin: names the package that brings it" \
    "brenvik-quilmera cannot reach the Wayland display \"wayland-9\" without Qt's Wayland plugin (on Debian, the package qt6-wayland)." \
    "$(head -1 <<<"$result")"
else
  echo "not checked here: the program without Qt's Wayland plugin (a mount namespace needs root)"
fi

# Found on the PATH, the program is named as installed.
result=$(run PATH="$(dirname "$program"):$PATH" DISPLAY=foo)
check "on the PATH: advice names the installed program" "    DISPLAY=:0 brenvik-quilmera" "$(sed -n 4p <<<"$result")"

finish_checks
