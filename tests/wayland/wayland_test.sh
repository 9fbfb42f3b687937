#!/usr/bin/env bash
# The program where only a Wayland display is set, in weston's headless
# backend: it starts natively on Wayland and its window maps (weston's scene
# graph holds it, with its title); then a test program, started the same way,
# presses "Calcular" there.
set -uo pipefail
usage="usage: wayland_test.sh PROGRAM WINDOW_TEST VERSION"
program=$(realpath "${1:?$usage}")
window_test=$(realpath "${2:?$usage}")
version=${3:?$usage}
source "$(dirname "$0")/../check.sh"

runtime=$(mktemp -d)
chmod 700 "$runtime"
cleanup() {
  for pid in ${app:-} ${weston:-}; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$runtime"
}
trap cleanup EXIT

# No X display at all; the compositor's socket in a folder of our own.
unset DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=quilmera-test
# --debug: weston-debug may read the scene graph.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 --no-config \
  --socket="$WAYLAND_DISPLAY" --debug >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
  [ -S "$runtime/$WAYLAND_DISPLAY" ] && break
  sleep 0.1
done
[ -S "$runtime/$WAYLAND_DISPLAY" ] || { echo "FAIL: weston did not start"; cat "$runtime/weston.log"; exit 1; }

"$program" 2>"$runtime/program.log" &
app=$!
view=""
for _ in $(seq 100); do
  view=$(timeout 5 weston-debug scene-graph 2>/dev/null | grep "role xdg_toplevel, PID $app,")
  [ -n "$view" ] && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
check "runs with WAYLAND_DISPLAY and no DISPLAY" running "$(kill -0 "$app" 2>/dev/null && echo running)"
check "its window maps on Wayland, with its title" 1 \
  "$(grep -c "top-level window 'Brenvik Quilmera $version' of brenvik-quilmera" <<<"$view")"
[ -n "$view" ] || cat "$runtime/program.log"
kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
app=""

"$window_test" >"$runtime/window_test.log" 2>&1
status=$?
check "Calcular and the error box on Wayland" 0 $status
[ $status -eq 0 ] || cat "$runtime/window_test.log"

finish_checks
