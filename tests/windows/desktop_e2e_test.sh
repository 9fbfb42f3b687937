#!/usr/bin/env bash
# The Windows program in Wine's virtual desktop with its shell, where it takes
# the path it takes on Windows: a hidden application window carries the
# taskbar button. Driven with xdotool as a user would; what X cannot show
# inside the desktop's one X window is read with desktop_probe.
#   desktop_e2e_test.sh LOADER PROGRAM.exe PROBE.exe VERSION   (LOADER: Wine's)
set -uo pipefail
usage="usage: desktop_e2e_test.sh LOADER PROGRAM.exe PROBE.exe VERSION"
loader=${1:?$usage} program=${2:?$usage} probe_exe=${3:?$usage} version=${4:?$usage}

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"
source "$here/../../scripts/x-session.sh"
source "$here/../../scripts/wine-session.sh"

cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  stop_wine_session
  stop_x_session
}
trap cleanup EXIT
start_x_session 1024x768 "$here/../e2e/openbox-rc.xml" || { echo "FAIL: no X server"; exit 1; }
start_wine_session desktop

caption="Brenvik Quilmera $version"
probe() { "$loader" "$probe_exe" "$@" 2>/dev/null | tr -d '\r'; }

# until_true COMMAND...: retries for up to 30 seconds (a 32-bit program under
# qemu-i386 takes seconds for what takes a moment natively).
until_true() {
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
shown() { [ "$(probe window "$caption" | cut -d' ' -f1-2)" == "1 0" ]; }
hidden() { ! shown; }
in_front() { [ "$(probe foreground)" == "$1" ]; }
one_button() { [ "$(probe taskbar | wc -l)" -eq 1 ]; }

"$loader" "$program" 2>/dev/null &
app=$!
until_true shown || { echo "FAIL: the window did not appear"; exit 1; }
desktop=$(xdotool search --onlyvisible --classname explorer.exe 2>/dev/null | head -1)
[ -n "$desktop" ] || { echo "FAIL: no virtual desktop"; exit 1; }
xdotool windowactivate --sync "$desktop" 2>/dev/null
desktop_x=$(xwininfo -id "$desktop" | awk '/Absolute upper-left X:/ {print $4}')
desktop_y=$(xwininfo -id "$desktop" | awk '/Absolute upper-left Y:/ {print $4}')

at() {  # at X Y in desktop coordinates: a left click
  xdotool mousemove --sync $((desktop_x + $1)) $((desktop_y + $2)) click 1
  sleep 0.3
}
click() {  # click X Y in the window's client area
  read -r _ _ left top _ <<<"$(probe window "$caption")"
  at $((left + $1)) $((top + $2))
}
# A field's whole text, through the clipboard: field X Y. The copy must
# replace a marker put there first, so that one that never happened cannot
# pass for an earlier one's text.
copied() {
  local text
  text=$(clipboard) && [ "$text" != "$1" ]
}
field() {
  local marker="no copy $RANDOM$RANDOM"
  printf '%s' "$marker" | xclip -i -selection clipboard
  click "$1" "$2"
  xdotool key ctrl+a ctrl+c
  until_true copied "$marker"
  clipboard
}
key() { xdotool key --delay 30 "$@"; sleep 0.3; }
taskbar_button() { probe taskbar | head -1 | cut -f1; }

# --- one button, for the hidden application window carrying the title
read -r _ _ _ _ width height <<<"$(probe window "$caption")"
check "client size" "402 142" "$width $height"
until_true one_button
check "one taskbar button while shown, for the application window" \
  "BrenvikQuilmeraApplication	Brenvik Quilmera" "$(probe taskbar | cut -f2-)"

# --- typing, Tab to "Calcular", Enter
click 200 24
xdotool type --delay 30 "Hola"
key Tab Tab Tab Return
check "Hola +3 through the keyboard" "Krod" "$(field 200 74)"

# --- a count that is not an integer: the error box, then the focus back
click 157 49
key ctrl+a
xdotool type --delay 30 "tres"
click 345 49
until_true in_front "Brenvik Quilmera"
check "the error box is in front" "Brenvik Quilmera" "$(probe foreground)"
sleep 0.5
check "one taskbar button while the error box is open" 1 "$(probe taskbar | wc -l)"
key Return
until_true in_front "$caption"
check "the window is in front again" "$caption" "$(probe foreground)"
check "the focus is back on Calcular" "314 38" "$(probe focus "$caption")"
check "result kept after the error" "Krod" "$(field 200 74)"

# --- minimised from its own minimise box, restored by the taskbar button
click 200 24
at $(probe minimize "$caption")
until_true hidden
check "minimised" no "$(shown && echo yes || echo no)"
sleep 0.5
check "one taskbar button while minimised" 1 "$(probe taskbar | wc -l)"
at $(taskbar_button)
until_true shown
until_true in_front "$caption"
check "restored by the taskbar button, in front" "$caption" "$(probe foreground)"
check "the focus is where it was" "138 14" "$(probe focus "$caption")"

# --- Esc ends the program with exit code 0. Wine's virtual desktop passes
# the keyboard on to a window restored from the taskbar only once it is
# clicked, though the focus is right, as read above.
click 200 24
key Escape
for _ in $(seq 300); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
  check "Esc: exit code" 0 running
else
  wait "$app"
  check "Esc: exit code" 0 $?
  app=""
fi

finish_checks
