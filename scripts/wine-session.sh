# Shell functions for building and running the Windows programs under Wine.
# Source it; the caller's EXIT trap should call stop_wine_session.

wine_dir=/usr/lib/wine

# windows_build 32|64: the names one Windows build goes by, set as
# windows_arch (win32, win64: its folder under build/), windows_cpu (i686,
# x86_64), windows_triple (the MinGW-w64 tools' prefix), windows_toolchain
# (CMake's toolchain file, from the source root) and wine_loader (Wine's
# loader for its programs). cmake/mingw.cmake maps the triple to the loader
# for ctest.
windows_build() {
  case "${1:-}" in
    32) windows_arch=win32 windows_cpu=i686 wine_loader=$wine_dir/wine ;;
    64) windows_arch=win64 windows_cpu=x86_64 wine_loader=$wine_dir/wine64 ;;
    *) return 1 ;;
  esac
  windows_triple=$windows_cpu-w64-mingw32
  windows_toolchain=cmake/mingw-$windows_cpu.cmake
}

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

# start_wine_session [desktop]: a private prefix in a temp folder, made once,
# for programs on the current DISPLAY. Spanish locale, so that the ANSI code
# page is 1252 and Wine's own texts are Spanish; Wine's own messages off; no
# Mono or Gecko prompts, no menu entries or file types in this user's desktop
# (winemenubuilder). With "desktop", Wine shows its windows in a virtual
# desktop the size of the display, with its shell: a taskbar with a button
# per program, as on Windows. Its own steps take the 64-bit loader, which runs
# on every kernel.
start_wine_session() {
  wine_session_dir=$(mktemp -d)
  export WINEPREFIX=$wine_session_dir/prefix WINEDEBUG=-all LANG=es_ES.UTF-8
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # A server started on another display would keep our windows there.
  "$wine_dir/wineserver" -k 2>/dev/null || true
  "$wine_dir/wine64" wineboot -i >/dev/null 2>&1
  # Debian's Wine looks for its own fonts (fonts-wine) elsewhere than where
  # the package puts them: the caption buttons' symbols come from Marlett.
  ln -sf /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  # The program's font, "MS Sans Serif", is not there either, and Wine would
  # take whatever fontconfig offers first: with DejaVu Sans alone its widest
  # caption no longer fits. Liberation Sans, as the Linux program has it.
  "$wine_dir/wine64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Sans Serif' /d 'Liberation Sans' /f \
    >/dev/null 2>&1
  if [ "${1:-}" == desktop ]; then
    local explorer='HKCU\Software\Wine\Explorer' size
    size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
    "$wine_dir/wine64" reg add "$explorer" /v Desktop /d Default /f >/dev/null 2>&1
    "$wine_dir/wine64" reg add "$explorer\Desktops" /v Default /d "$size" /f >/dev/null 2>&1
    "$wine_dir/wine64" reg add "$explorer\Desktops\Default" /v EnableShell /t REG_DWORD /d 1 /f >/dev/null 2>&1
    # The desktop process reads them when it starts.
    "$wine_dir/wineserver" -k 2>/dev/null || true
  fi
  # A server of its own, kept running, so that each test program does not
  # start Wine afresh.
  "$wine_dir/wineserver" -w
  "$wine_dir/wineserver" -p >/dev/null 2>&1 </dev/null
  # The first program that uses user32 starts Wine's desktop process, which
  # would keep that program's output open: start it here, detached.
  "$wine_dir/wine64" cmd /c exit >/dev/null 2>&1 </dev/null
}

stop_wine_session() {
  [ -n "${wine_session_dir:-}" ] || return 0
  "$wine_dir/wineserver" -k 2>/dev/null || true
  rm -rf "$wine_session_dir"
  wine_session_dir=""
}
