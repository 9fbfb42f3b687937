#!/usr/bin/env bash
# What the Windows executable must be without running it: its PE type, the
# DLLs it imports, its size, and its resources as the toolchain's own windres
# reads them back. The icons' images are checked where they are loaded
# (tests/window/win32_layer_test.cpp); here only that the program carries them.
#   executable_test.sh EXE win32|win64 WINDRES OBJDUMP VERSION
set -uo pipefail
exe=$1 arch=$2 windres=$3 objdump=$4 version=$5
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"

# --- PE type: a stripped GUI program for the architecture
headers=$("$objdump" -p "$exe")
field() { awk -v key="$1" '$1 == key {print $2; exit}' <<<"$headers"; }
if [ "$arch" == win32 ]; then
  check "PE32, i386" "pei-i386 010b" "$(sed -n 's/.*file format //p' <<<"$headers") $(field Magic)"
else
  check "PE32+, x86-64" "pei-x86-64 020b" "$(sed -n 's/.*file format //p' <<<"$headers") $(field Magic)"
fi
check "GUI subsystem, no console window" 00000002 "$(field Subsystem)"
check "stripped: no symbols" 0 "$("$objdump" -t "$exe" | grep -c '^\[')"

# --- imports: only DLLs that Windows itself ships
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers" | sort | tr '\n' ' ')
check "imported DLLs" "comctl32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll " "$imports"

# --- size
size=$(stat -c %s "$exe")
check "at most 300 KiB ($size bytes)" yes "$([ "$size" -le $((300 * 1024)) ] && echo yes || echo no)"

# --- resources, read back
rc=$("$windres" -i "$exe" -O rc) || { echo "FAIL: windres cannot read the resources"; exit 1; }
IFS=. read -r major minor patch tweak <<<"$version"
numbers="$major, $minor, $patch, $tweak"
block() { sed -n "/$1/,/^END/p" <<<"$rc"; }
record=$(block '^1 VERSIONINFO')
value() { sed -n "s/^ *VALUE \"$1\", \(.*\)$/\1/p" <<<"$record"; }
header() { sed -n "s/^ *$1 \(.*\)$/\1/p" <<<"$record"; }
check "FILEVERSION" "$numbers" "$(header FILEVERSION)"
check "PRODUCTVERSION" "$numbers" "$(header PRODUCTVERSION)"
check "FILEOS: VOS__WINDOWS32" 0x4 "$(header FILEOS)"
check "FILETYPE: VFT_APP" 0x1 "$(header FILETYPE)"
check "FILEFLAGS: none" "" "$(header FILEFLAGS)"
check "one text block, Spanish (Spain) in code page 1252" '"0C0A04E4"' \
  "$(sed -n 's/^ *BLOCK \("[0-9A-Fa-f]\{8\}"\)$/\1/p' <<<"$record" | tr '\n' ' ' | sed 's/ $//')"
names=(CompanyName FileDescription InternalName LegalCopyright LegalTrademarks OriginalFilename ProductName)
check "the names, each \"Brenvik Quilmera\"" "$(printf '%s="Brenvik Quilmera" ' "${names[@]}")" \
  "$(for name in "${names[@]}"; do printf '%s=%s ' "$name" "$(value "$name")"; done)"
check "FileVersion" "\"$version\"" "$(value FileVersion)"
check "ProductVersion" "\"$version\"" "$(value ProductVersion)"
check "Comments: the web address" '"https://brenvik.example/quilmera"' "$(value Comments)"
check "Translation" "0xc0a, 1252" "$(value Translation)"

check "icon groups: MAINICON, SMALLICON" '"MAINICON" "SMALLICON" ' \
  "$(sed -n 's/^\("[A-Z]*"\) 14 .*/\1/p' <<<"$rc" | sort | tr '\n' ' ')"
manifest=$(sed -n '/^1 24 /,/^END/p' <<<"$rc")
check "manifest" 1 "$(grep -c '^1 24 ' <<<"$rc")"
check "manifest: per-monitor aware (v2), system-aware before it" 2 \
  "$(grep -cE '>true</dpiAware>|>PerMonitorV2</dpiAwareness>' <<<"$manifest")"

finish_checks
