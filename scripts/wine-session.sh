# Shell functions for running the Windows programs under Wine. Source it; the
# caller's EXIT trap should call stop_wine_session.

# Whether this kernel runs 32-bit x86 programs at all: a four-instruction
# program, assembled and linked here, that exits with 42.
kernel_runs_32bit() {
  local dir
  dir=$(mktemp -d)
  printf '.globl _start\n_start:\n movl $1, %%eax\n movl $42, %%ebx\n int $0x80\n' >"$dir/probe.s"
  as --32 "$dir/probe.s" -o "$dir/probe.o" 2>/dev/null && ld -m elf_i386 "$dir/probe.o" -o "$dir/probe" 2>/dev/null
  "$dir/probe" 2>/dev/null
  local status=$?
  rm -rf "$dir"
  [ "$status" -eq 42 ]
}

# start_wine_session: a private prefix in a temp folder, made once, for
# programs on the current DISPLAY. Spanish locale, so that the ANSI code page
# is 1252 and Wine's own texts are Spanish; Wine's own messages off; no Mono
# or Gecko prompts.
start_wine_session() {
  wine_session_dir=$(mktemp -d)
  export WINEPREFIX=$wine_session_dir/prefix WINEDEBUG=-all LANG=es_ES.UTF-8
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # A server started on another display would keep our windows there.
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  # A server of its own, kept running, so that each test program does not
  # start Wine afresh.
  /usr/lib/wine/wineserver -w
  /usr/lib/wine/wineserver -p >/dev/null 2>&1 </dev/null
  # The first program that uses user32 starts Wine's desktop process, which
  # would keep that program's output open: start it here, detached.
  /usr/lib/wine/wine64 cmd /c exit >/dev/null 2>&1 </dev/null
}

stop_wine_session() {
  [ -n "${wine_session_dir:-}" ] || return 0
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$wine_session_dir"
  wine_session_dir=""
}
