#!/usr/bin/env bash
# The window and the error box as a screen reader gets them: through AT-SPI,
# on a private session bus and accessibility bus that end with the test.
set -uo pipefail
program=${1:?usage: atspi_test.sh PROGRAM VERSION} version=${2:?usage: atspi_test.sh PROGRAM VERSION}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"
source "$here/../../scripts/x-session.sh"
trap stop_x_session EXIT
start_x_session 1024x768 none || { echo "FAIL: no X server"; exit 1; }
/usr/bin/python3 -c 'import pyatspi' || { echo "FAIL: python3-pyatspi is missing (scripts/install-deps test)"; exit 1; }

# In the private session: the accessibility bus first, so that the program
# finds it as it starts; the bus's processes are written down to check that
# they end with the session.
probe_script=$here/atspi_probe.py
export program probe_script pids="$x_session_dir/bus-pids" out="$x_session_dir/out"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-run-session -- bash -c '
  probe() { /usr/bin/python3 "$probe_script" "$@"; }
  descendants() { local p; for p in $(pgrep -P "$1"); do echo "$p"; descendants "$p"; done; }
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress >/dev/null
  launcher=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.a11y.Bus | grep -o "[0-9]\+" | tail -1)
  "$program" 2>/dev/null & app=$!
  {
    echo "== window"; probe window
    echo "== edit"; probe edit "Resultado"
    probe set "Texto" "abc"; probe set "Nº posiciones a desplazar" "12x"; probe press Calcular
    echo "== box"; probe box
  } >"$out" 2>&1
  { echo "$launcher"; descendants "$launcher"; } >"$pids"
  kill "$app"; wait "$app"
' 2>/dev/null

section() { sed -n "/^== $1\$/,/^==/p" "$x_session_dir/out" | grep -v '^=='; }
# Each label right before the field it names, then the controls in tab order.
check "window: order, roles, names and texts" "frame|Brenvik Quilmera $version|
label|Texto|
text|Texto|
label|Nº posiciones a desplazar|
text|Nº posiciones a desplazar|3
radio button|Sumar|
radio button|Restar|
push button|Calcular|
label|Resultado|
text|Resultado|
push button|Cerrar|" "$(section window)"
# A part removed, put back and replaced through the bridge: only that part.
check "a field edited in part" "hola mundo
homundo
hola mundo
hola mundo
uno" "$(section edit)"
# Everything that shows in the box has a name; the message is a label.
check "error box: roles, names and the message" "0 alert|Brenvik Quilmera|
1 image|Error|
1 panel|Botones|
2 push button|Aceptar|
1 label|'12x' no es un valor entero válido.|" "$(section box)"

# Nothing of the buses is left running.
left=""
for _ in $(seq 50); do
  left=$(for pid in $(cat "$x_session_dir/bus-pids"); do kill -0 "$pid" 2>/dev/null && ps -o pid=,comm= -p "$pid"; done)
  [ -z "$left" ] && break
  sleep 0.1
done
check "no bus process left running" "" "$left"
[ -s "$x_session_dir/bus-pids" ] || echo "NOTE: no bus process was found"
for pid in $(cat "$x_session_dir/bus-pids"); do kill "$pid" 2>/dev/null; done
finish_checks
