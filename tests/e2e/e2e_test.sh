#!/usr/bin/env bash
# The built program in a real X server with a window manager, driven with
# xdotool as a user would; results are read back through the clipboard.
set -uo pipefail
program=${1:?usage: e2e_test.sh PROGRAM VERSION} version=${2:?usage: e2e_test.sh PROGRAM VERSION}

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"
source "$here/../../scripts/x-session.sh"

cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  stop_x_session
}
trap cleanup EXIT
start_x_session 1024x768 "$here/openbox-rc.xml" || { echo "FAIL: no X server"; exit 1; }

caption="Brenvik Quilmera $version"

start() {
  "$program" 2>"$x_session_dir/stderr" &
  app=$!
  window=$(wait_for_window "^$caption\$")
  [ -n "$window" ] || { echo "FAIL: the window did not appear"; cat "$x_session_dir/stderr"; exit 1; }
  # The window manager may not have taken the window in yet: asked again
  # until it is the active one, which Alt+F4 closes.
  for _ in $(seq 50); do
    xdotool windowactivate --sync "$window" 2>/dev/null
    [ "$(xdotool getactivewindow 2>/dev/null)" == "$window" ] && break
    sleep 0.1
  done
  [ -z "$x_session_wm" ] || x_session_wm_running || { echo "NOTE: the window manager has gone:"; cat "$x_session_dir/openbox.log"; }
}

# ended: waits for the program to end (up to 30 s) and sets exit_code to its
# exit code, or "running". Not in a subshell: only this shell can wait for it.
ended() {
  exit_code=running
  for _ in $(seq 300); do
    kill -0 "$app" 2>/dev/null || { wait "$app"; exit_code=$?; app=""; return; }
    sleep 0.1
  done
}

client() {  # client X|Y
  # Without a window xwininfo would wait for one to be clicked.
  [ -n "$window" ] || return 1
  xwininfo -id "$window" | awk -v want="Absolute upper-left $1:" '$0 ~ want {print $4}'
}

# Every step goes to the program through its X connection, in order, and each
# check reads back through the program (a copy, a window it maps), so no step
# needs a pause after it.
click() {  # click X Y in client coordinates
  local x=$(($(client X) + $1)) y=$(($(client Y) + $2)) X Y SCREEN WINDOW
  # --sync waits for the pointer to move, and would wait for ever (xdotool's
  # own limit is many seconds) where it already is.
  eval "$(xdotool getmouselocation --shell)"
  if [ "$X $Y" == "$x $y" ]; then
    xdotool click 1
  else
    xdotool mousemove --sync "$x" "$y" click 1
  fi
}

# A field's whole text, through the clipboard: field X Y. A marker goes on
# the clipboard first and the copy must replace it, so that a copy that never
# happened cannot pass for the text an earlier one left there.
field() {
  local marker="no copy $RANDOM$RANDOM" text
  printf '%s' "$marker" | xclip -i -selection clipboard
  click "$1" "$2"
  xdotool key ctrl+a ctrl+c
  for _ in $(seq 300); do
    text=$(clipboard) && [ "$text" != "$marker" ] && break
    sleep 0.1
  done
  printf '%s' "$text"
}
result() { field 200 74; }

key() { xdotool key --delay 30 "$@"; }

# --- the window as the window manager sees it
start
check "title" "WM_NAME(STRING) = \"$caption\"" "$(xprop -id "$window" WM_NAME)"
geometry=$(xwininfo -id "$window")
check "client width" 402 "$(awk '/Width:/ {print $2}' <<<"$geometry")"
check "client height" 142 "$(awk '/Height:/ {print $2}' <<<"$geometry")"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
check "fixed size" "2" "$(grep -cE 'program specified (minimum|maximum) size: 402 by 142' <<<"$hints")"
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
check "no maximize or resize" "0" "$(grep -cE 'MAXIMIZE|RESIZE' <<<"$actions")"
check "can minimize" "1" "$(grep -c 'MINIMIZE' <<<"$actions")"
check "icon" "1" "$(xprop -id "$window" _NET_WM_ICON | grep -c 'Icon (32 x 32)')"
# One font file at start-up, the window's own: nothing is measured in the
# toolkit's default font on the way.
if [ -z "${BQ_WINE_LOADER:-}" ]; then
  check "font files loaded" 1 "$(awk '$6 ~ /\.(ttf|otf|ttc|pfb)$/ {print $6}' "/proc/$app/maps" | sort -u | wc -l)"
fi
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
outer_width=$((402 + left + right))
outer_height=$((142 + top + bottom))
check "centred horizontally, frame included" $(((1024 - outer_width) / 2)) $(($(client X) - left))
check "centred vertically, frame included" $(((768 - outer_height) / 2)) $(($(client Y) - top))

# --- typing, Tab to "Calcular", Enter
xdotool type --delay 30 "Hola"
key Tab Tab Tab Return
check "Hola +3 through the keyboard" "Krod" "$(result)"

# Enter in an edit field presses nothing.
click 200 24
xdotool type --delay 30 "Z"
key Return
check "Enter in a field presses no button" "Krod" "$(result)"

# "Restar" by mouse, "Calcular" by mouse.
click 250 50
click 345 49
check "Restar" "Eli^W" "$(result)"

# A count that is not an integer: the error box, then everything as it was.
click 157 49
key ctrl+a
xdotool type --delay 30 "tres"
click 345 49
box=$(wait_for_window "^Brenvik Quilmera\$")
check "error box appears, titled without the version" "WM_NAME(STRING) = \"Brenvik Quilmera\"" \
  "$(xprop -id "${box:-0}" WM_NAME 2>/dev/null)"
check "the box has the focus" "$box" "$(settled "$box" xdotool getwindowfocus)"
key Return
check "the box is gone" "" "$(settled "" xdotool search --onlyvisible --name '^Brenvik Quilmera$' 2>/dev/null)"
check "the main window is active again" "$window" "$(settled "$window" xdotool getactivewindow 2>/dev/null)"
check "result kept after the error" "Eli^W" "$(result)"

# Back to the front, a field keeps its caret: typing adds to the text.
click 200 24
xdotool windowminimize --sync "$window"
xdotool windowactivate --sync "$window"
# The window manager's activation can come before the program has handled the
# restore (a 32-bit Wine program under qemu-i386), and keys sent meanwhile are
# lost: the character before the caret, selected and copied, shows that keys
# reach the field again (sent again after 3 s without it, up to 30 s); the
# caret goes back where it was.
printf '%s' "no copy" | xclip -i -selection clipboard
for _ in $(seq 10); do
  xdotool key shift+Left ctrl+c
  for _ in $(seq 30); do
    [ "$(clipboard)" == Z ] && break 2
    sleep 0.1
  done
done
key shift+Right
xdotool type --delay 30 "!"
check "typing after minimise and restore" "HolaZ!" "$(field 200 24)"

# On a Spanish keyboard: Alt, Super and Ctrl+Alt with a key type nothing,
# AltGr types what the layout puts there.
if [ -z "${BQ_WINE_LOADER:-}" ]; then
  setxkbmap -layout es
  key End alt+c super+s alt+shift+r ctrl+alt+x
  for k in e 2; do xdotool keydown ISO_Level3_Shift key "$k" keyup ISO_Level3_Shift; done
  check "Alt, Super and AltGr on a Spanish keyboard" "HolaZ!€@" "$(field 200 24)"
  setxkbmap -layout us
fi

# Esc ends the program with exit code 0.
key Escape
ended
check "Esc: exit code" 0 "$exit_code"

# The window manager's close (Alt+F4 in openbox) and "Cerrar" do the same.
start
key alt+F4
ended
check "window manager close: exit code" 0 "$exit_code"
start
click 339 102
ended
check "Cerrar: exit code" 0 "$exit_code"

# Without a window manager there is no frame, and the window still centres.
kill "$app" 2>/dev/null
stop_x_session
start_x_session 1024x768 none || { echo "FAIL: no X server"; exit 1; }
"$program" 2>"$x_session_dir/stderr" &
app=$!
window=$(wait_for_window "^$caption\$")
[ -n "$window" ] || cat "$x_session_dir/stderr"
if [ -z "${BQ_WINE_LOADER:-}" ]; then
  check "centred without a window manager" "$(((1024 - 402) / 2)) $(((768 - 142) / 2))" "$(client X) $(client Y)"
else
  # Windows centres by its own frame, which Wine does not draw without a
  # window manager: the client stands lower by the caption's height, and only
  # the horizontal centre (equal borders left and right) can be seen.
  check "centred horizontally without a window manager" "$(((1024 - 402) / 2))" "$(client X)"
fi

finish_checks
