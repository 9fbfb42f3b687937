# Shell functions for scripts and tests that need a private X server.
# Source it; the caller's EXIT trap should call stop_x_session.

# start_x_session [WIDTHxHEIGHT] [OPENBOX_CONFIG|none]: Xvfb on a free display,
# then openbox unless "none"; exports DISPLAY and a private XDG_RUNTIME_DIR.
start_x_session() {
  local size=${1:-1024x768} wm_config=${2:-} attempt display=""
  x_session_dir=$(mktemp -d)
  chmod 700 "$x_session_dir"
  # The server picks a free display itself and says which; only that one is
  # used. Another server starting or stopping beside it can take it away
  # before it answers: then a new one starts. -noreset: by default the server
  # resets when its last client leaves (the check below, a test's probe), and
  # drops any client that connects meanwhile.
  # In run_wine32's pid namespace (scripts/wine-session.sh) the lock files of
  # the machine's other X servers name processes it cannot see, which the
  # server would take for stale and delete: there it takes no lock files,
  # and a display in use is still refused by its socket.
  local lock=()
  [ "${BQ_WINE32_RUNNING:-}" == qemu ] && lock=(-nolock)
  for attempt in 1 2 3; do
    rm -f "$x_session_dir/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "${lock[@]}" 3>"$x_session_dir/display" 2>/dev/null &
    x_session_xvfb=$!
    for _ in $(seq 100); do
      [ -s "$x_session_dir/display" ] || ! kill -0 "$x_session_xvfb" 2>/dev/null && break
      sleep 0.1
    done
    display=":$(cat "$x_session_dir/display" 2>/dev/null)"
    [ "$display" != ":" ] && DISPLAY=$display xprop -root >/dev/null 2>&1 && break
    kill "$x_session_xvfb" 2>/dev/null
    wait "$x_session_xvfb" 2>/dev/null
    display=""
  done
  [ -n "$display" ] || { echo "start_x_session: no X server could be started" >&2; return 1; }
  export DISPLAY=$display XDG_RUNTIME_DIR="$x_session_dir"
  [ "$wm_config" == none ] && return
  # Windows mapped before the window manager runs may stay unmanaged: wait
  # until it names itself on the root, start it again if it ends or does not
  # come up, and say so when it never does.
  for attempt in 1 2 3; do
    # Its log and session files go with the session, not into the user's home.
    XDG_CACHE_HOME=$x_session_dir openbox ${wm_config:+--config-file "$wm_config"} >"$x_session_dir/openbox.log" 2>&1 &
    x_session_wm=$!
    for _ in $(seq 100); do
      x_session_wm_running && return
      kill -0 "$x_session_wm" 2>/dev/null || break
      sleep 0.1
    done
    kill "$x_session_wm" 2>/dev/null
    wait "$x_session_wm" 2>/dev/null
  done
  x_session_wm=""
  echo "start_x_session: the window manager did not start:" >&2
  cat "$x_session_dir/openbox.log" >&2
  return 1
}

# Whether a window manager runs: the window it names on the root exists.
x_session_wm_running() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
  [ -n "$id" ] && xprop -id "$id" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}

# Waits for each process to end, so that the next session never meets this
# one's server on its way out.
stop_x_session() {
  local pid
  for pid in ${x_session_wm:-} ${x_session_xvfb:-}; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  [ -n "${x_session_dir:-}" ] && rm -rf "$x_session_dir"
  x_session_wm="" x_session_xvfb="" x_session_dir=""
  return 0
}

# clipboard: the clipboard's text, failing after 5 s without it. A request
# that reaches an owner as it gives the selection up is never answered, and
# xclip would wait for ever.
clipboard() {
  timeout 5 xclip -o -selection clipboard 2>/dev/null
}

# wait_for_window TITLE_REGEX [TENTHS]: prints the first visible window whose
# title matches, or nothing when none appears in time (30 s unless told: a
# 32-bit Wine program under qemu-i386 takes seconds).
wait_for_window() {
  local found=""
  for _ in $(seq "${2:-300}"); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}
