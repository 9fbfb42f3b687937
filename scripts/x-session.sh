# Shell functions for scripts and tests that need a private X server.
# Source it; the caller's EXIT trap should call stop_x_session.

# start_x_session [WIDTHxHEIGHT] [OPENBOX_CONFIG|none]: Xvfb on a free display,
# then openbox unless "none"; exports DISPLAY and a private XDG_RUNTIME_DIR.
start_x_session() {
  local size=${1:-1024x768} wm_config=${2:-}
  x_session_dir=$(mktemp -d)
  chmod 700 "$x_session_dir"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$x_session_dir/display" 2>/dev/null &
  x_session_xvfb=$!
  for _ in $(seq 100); do [ -s "$x_session_dir/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$x_session_dir/display")" XDG_RUNTIME_DIR="$x_session_dir"
  [ "$wm_config" == none ] && return
  openbox ${wm_config:+--config-file "$wm_config"} >/dev/null 2>&1 &
  x_session_wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
}

stop_x_session() {
  [ -n "${x_session_wm:-}" ] && kill "$x_session_wm" 2>/dev/null
  [ -n "${x_session_xvfb:-}" ] && kill "$x_session_xvfb" 2>/dev/null
  [ -n "${x_session_dir:-}" ] && rm -rf "$x_session_dir"
  x_session_wm="" x_session_xvfb="" x_session_dir=""
  return 0
}

# wait_for_window TITLE_REGEX [TENTHS]: prints the first visible window whose
# title matches, or nothing when none appears in time.
wait_for_window() {
  local found=""
  for _ in $(seq "${2:-100}"); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}
