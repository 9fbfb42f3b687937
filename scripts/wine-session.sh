# Shell functions for building and running the Windows programs under Wine.
# Source it; the caller's EXIT trap should call stop_wine_session.

# wine_tool NAME...: the first of Wine's programs by these names (wine,
# wine64, wineserver) found where distributions put them: BQ_WINE_DIR if set,
# Debian's /usr/lib/wine and its multiarch folders, other distributions'
# library folders, WineHQ's /opt builds, then the PATH. Debian's /usr/bin/wine
# is a wrapper that picks a loader by itself, so the folders come first.
wine_tool() {
  local name dir
  for name in "$@"; do
    for dir in ${BQ_WINE_DIR:+"$BQ_WINE_DIR"} /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine /usr/lib/i386-linux-gnu/wine \
      /usr/lib64/wine /usr/lib32/wine /opt/wine-stable/bin /opt/wine-devel/bin /opt/wine-staging/bin; do
      [ -x "$dir/$name" ] && [ ! -d "$dir/$name" ] && { echo "$dir/$name"; return 0; }
    done
  done
  for name in "$@"; do
    command -v "$name" 2>/dev/null && return 0
  done
  return 1
}
# The 64-bit loader, or a WoW64 Wine's one loader for both; and the server.
wine64_loader=$(wine_tool wine64 wine) || wine64_loader=/usr/lib/wine/wine64
wine32_loader=$(wine_tool wine) || wine32_loader=/usr/lib/wine/wine
wineserver=$(BQ_WINE_DIR=$(dirname "$wine64_loader") wine_tool wineserver) || wineserver=/usr/lib/wine/wineserver

# windows_build 32|64: the names one Windows build goes by, set as
# windows_arch (win32, win64: its folder under build/), windows_cpu (i686,
# x86_64), windows_triple (the MinGW-w64 tools' prefix), windows_toolchain
# (CMake's toolchain file, from the source root) and wine_loader (Wine's
# loader for its programs). cmake/mingw.cmake maps the triple to the loader
# for ctest.
windows_build() {
  case "${1:-}" in
    32) windows_arch=win32 windows_cpu=i686 wine_loader=$wine32_loader ;;
    64) windows_arch=win64 windows_cpu=x86_64 wine_loader=$wine64_loader ;;
    *) return 1 ;;
  esac
  windows_triple=$windows_cpu-w64-mingw32
  windows_toolchain=cmake/mingw-$windows_cpu.cmake
}

# run_i386_probe [RUNNER...]: a four-instruction 32-bit x86 program,
# assembled and linked here, run (by RUNNER if given); it exits with 42.
run_i386_probe() {
  local dir status
  dir=$(mktemp -d)
  printf '.globl _start\n_start:\n movl $1, %%eax\n movl $42, %%ebx\n int $0x80\n' >"$dir/probe.s"
  as --32 "$dir/probe.s" -o "$dir/probe.o" 2>/dev/null && ld -m elf_i386 "$dir/probe.o" -o "$dir/probe" 2>/dev/null &&
    "$@" "$dir/probe"
  status=$?
  rm -rf "$dir"
  return "$status"
}

# Whether this kernel runs 32-bit x86 programs at all.
kernel_runs_32bit() {
  run_i386_probe 2>/dev/null
  [ $? -eq 42 ]
}

# Where scripts/install-windows-deps puts qemu-user for the 32-bit suites on
# kernels that run no 32-bit programs; nothing of it is installed.
qemu_dir=/var/cache/brenvik-quilmera/qemu-user
qemu_i386=$qemu_dir/usr/bin/qemu-i386

# elf_class FILE: 32 or 64 for an ELF file, else nothing.
elf_class() {
  case "$(head -c 5 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" in
    7f454c4601) echo 32 ;;
    7f454c4602) echo 64 ;;
  esac
}

# wine32_way: how Wine's 32-bit programs run here, in wine32_way: "native"
# (this kernel runs them, or a WoW64 Wine runs them in 64-bit code) or "qemu"
# (through qemu-i386 in a namespace of their own, run_wine32). When neither
# can work it returns 1 with the reason in wine32_reason. BQ_WINE32=native or
# qemu asks for one way; by default native where it works.
wine32_way() {
  local want=${BQ_WINE32:-auto} class output status
  wine32_way="" wine32_reason=""
  # Inside run_wine32, the way is the one it was started with.
  if [ -n "${BQ_WINE32_RUNNING:-}" ]; then
    wine32_way=$BQ_WINE32_RUNNING
    return 0
  fi
  case "$want" in
    auto | native | qemu) ;;
    *) wine32_reason="BQ_WINE32 is \"$want\", not native, qemu or auto"; return 1 ;;
  esac
  class=$(elf_class "$wine32_loader")
  if [ "$class" == 64 ] && [ "$want" != qemu ]; then
    wine32_way=native
    return 0
  fi
  if [ "$class" != 32 ]; then
    wine32_reason="Wine's 32-bit loader is not installed (Debian: wine32:i386, scripts/install-windows-deps test)"
    return 1
  fi
  if [ "$want" != qemu ] && kernel_runs_32bit; then
    wine32_way=native
    return 0
  fi
  if [ "$want" == native ]; then
    wine32_reason="this kernel runs no 32-bit programs"
    return 1
  fi
  if [ ! -x "$qemu_i386" ]; then
    wine32_reason="this kernel runs no 32-bit programs, and qemu-i386 is not in $qemu_dir (scripts/install-windows-deps test)"
    [ "$want" == qemu ] && wine32_reason="qemu-i386 is not in $qemu_dir (scripts/install-windows-deps test)"
    return 1
  fi
  if [ "$(id -u)" -ne 0 ]; then
    wine32_reason="through qemu-i386 every id maps to itself in a user namespace, which takes root"
    return 1
  fi
  if ! output=$(unshare --user true 2>&1); then
    wine32_reason="no user namespaces here: $output"
    return 1
  fi
  # The whole way, tried: a 32-bit program through qemu in the namespace.
  output=$(run_i386_probe in_qemu_namespace 2>&1)
  status=$?
  if [ "$status" -ne 42 ]; then
    wine32_reason=$(tail -1 <<<"$output")
    [ -n "$wine32_reason" ] || wine32_reason="a 32-bit program through qemu-i386 ended with $status"
    return 1
  fi
  wine32_way=qemu
}

# run_wine32 COMMAND...: runs COMMAND so that the 32-bit programs it starts
# run the way wine32_way chose: as they are, or in a new user, mount and pid
# namespace whose own binfmt_misc hands every i386 ELF executable and shared
# object to qemu-i386 (Linux 6.7 and later mount it there). The machine's
# binfmt_misc is left alone, and every process the command leaves ends with it.
run_wine32() {
  if [ "${wine32_way:-native}" == qemu ] && [ -z "${BQ_WINE32_RUNNING:-}" ]; then
    in_qemu_namespace env BQ_WINE32_RUNNING=qemu "$@"
  else
    BQ_WINE32_RUNNING=${wine32_way:-native} "$@"
  fi
}

# in_qemu_namespace COMMAND...: COMMAND in the namespace run_wine32 describes.
# Every id maps to itself, so files keep their owners. util-linux's own
# --map-users needs newuidmap, so the maps are written from here once the
# namespace exists, and the namespace waits for them.
in_qemu_namespace() {
  local dir helper status
  dir=$(mktemp -d) || return 1
  mkfifo "$dir/pid" "$dir/maps"
  (
    read -r pid <"$dir/pid"
    for _ in $(seq 500); do
      [ "$(readlink "/proc/$pid/ns/user")" != "$(readlink /proc/self/ns/user)" ] && break
      sleep 0.01
    done
    if echo '0 0 4294967295' >"/proc/$pid/uid_map" && echo '0 0 4294967295' >"/proc/$pid/gid_map"; then
      echo ok
    else
      echo failed
    fi >"$dir/maps"
  ) 2>/dev/null &
  helper=$!
  # i386 ELF executables and shared objects, qemu's own magic and mask; F:
  # the kernel opens qemu-i386 now, from this root.
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\xfc\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  # shellcheck disable=SC2016
  sh -c 'echo $$ >"$1"; shift; exec "$@"' sh "$dir/pid" \
    unshare --user --mount --pid --fork --kill-child -- bash -c '
      read -r maps <"$1"
      [ "$maps" == ok ] || { echo "no id maps could be written for a new user namespace" >&2; exit 125; }
      mount -t proc proc /proc || { echo "no /proc of its own in a new pid namespace" >&2; exit 125; }
      mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || {
        echo "binfmt_misc cannot be mounted in a user namespace on Linux $(uname -r) (Linux 6.7 and later can)" >&2
        exit 125
      }
      printf "%s" ":qemu-i386:M::$2:$3:$4:F" >/proc/sys/fs/binfmt_misc/register ||
        { echo "qemu-i386 could not be registered in binfmt_misc" >&2; exit 125; }
      shift 4
      "$@"
    ' bash "$dir/maps" "$magic" "$mask" "$qemu_i386" "$@"
  status=$?
  kill "$helper" 2>/dev/null
  wait "$helper" 2>/dev/null
  rm -rf "$dir"
  return "$status"
}

# start_wine_session [desktop|win32]: a private prefix in a temp folder, made once,
# for programs on the current DISPLAY. Spanish locale, so that the ANSI code
# page is 1252 and Wine's own texts are Spanish; Wine's own messages off; no
# Mono or Gecko prompts, no menu entries or file types in this user's desktop
# (winemenubuilder). With "desktop", Wine shows its windows in a virtual
# desktop the size of the display, with its shell: a taskbar with a button
# per program, as on Windows. With "win32", a 32-bit prefix, as on 32-bit
# Windows, made by the 32-bit loader (run_wine32); else its own steps take the
# 64-bit loader, which runs on every kernel.
start_wine_session() {
  local wine=$wine64_loader
  wine_session_dir=$(mktemp -d)
  export WINEPREFIX=$wine_session_dir/prefix WINEDEBUG=-all LANG=es_ES.UTF-8
  unset WINEARCH
  [ "${1:-}" == win32 ] && export WINEARCH=win32 && wine=$wine32_loader
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # A server started on another display would keep our windows there.
  "$wineserver" -k 2>/dev/null || true
  "$wine" wineboot -i >/dev/null 2>&1
  # Debian's Wine looks for its own fonts (fonts-wine) elsewhere than where
  # the package puts them: the caption buttons' symbols come from Marlett.
  ln -sf /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  # The program's font, "MS Sans Serif", is not there either, and Wine would
  # take whatever fontconfig offers first: with DejaVu Sans alone its widest
  # caption no longer fits. Liberation Sans, as the Linux program has it.
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Sans Serif' /d 'Liberation Sans' /f \
    >/dev/null 2>&1
  if [ "${1:-}" == desktop ]; then
    local explorer='HKCU\Software\Wine\Explorer' size
    size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
    "$wine" reg add "$explorer" /v Desktop /d Default /f >/dev/null 2>&1
    "$wine" reg add "$explorer\Desktops" /v Default /d "$size" /f >/dev/null 2>&1
    "$wine" reg add "$explorer\Desktops\Default" /v EnableShell /t REG_DWORD /d 1 /f >/dev/null 2>&1
    # The desktop process reads them when it starts.
    "$wineserver" -k 2>/dev/null || true
  fi
  # A server of its own, kept running, so that each test program does not
  # start Wine afresh.
  "$wineserver" -w
  "$wineserver" -p >/dev/null 2>&1 </dev/null
  # The first program that uses user32 starts Wine's desktop process, which
  # would keep that program's output open: start it here, detached.
  "$wine" cmd /c exit >/dev/null 2>&1 </dev/null
}

stop_wine_session() {
  [ -n "${wine_session_dir:-}" ] || return 0
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$wine_session_dir"
  wine_session_dir=""
  unset WINEARCH
}
