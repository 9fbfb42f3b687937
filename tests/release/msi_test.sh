#!/usr/bin/env bash
# The MSIs of a release. Both: what their tables say (msiinfo). Under Wine,
# in a private prefix: msiexec /i /qn installs the program, its licence and
# those of what it holds from others into Program Files, a Start menu shortcut to it and the Apps and Features
# entry; the program starts from its shortcut and shows its window; msiexec
# /x /qn removes all of it; and a later version installed over it replaces
# it. The x86 one in a 64-bit prefix, where it goes to Program Files (x86), and
# in a 32-bit one (WINEARCH=win32), as on 32-bit Windows. 32-bit programs run
# the way wine32_way (scripts/wine-session.sh) chooses: through qemu-i386 this
# whole test runs in its namespace; where neither way works, what needs them
# says so.
set -uo pipefail
dist=$(cd "${1:?usage: msi_test.sh DIST_DIR VERSION}" && pwd)
version=${2:?usage: msi_test.sh DIST_DIR VERSION}

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"
source "$here/../../scripts/x-session.sh"
source "$here/../../scripts/wine-session.sh"
cleanup() {
  stop_wine_session
  stop_x_session
  rm -rf "$work"
}
wine32_way
if [ "$wine32_way" == qemu ] && [ -z "${BQ_WINE32_RUNNING:-}" ]; then
  run_wine32 bash "$0" "$@"
  exit
fi
work=$(mktemp -d)
trap cleanup EXIT

# arch | Program Files folder | component attributes (64-bit) | upgrade code
cases=(
  "x64|ProgramFiles64Folder|256|{B4243D34-9C39-4E63-9179-C54C199416FD}"
  "x86|ProgramFilesFolder|0|{BC728360-C2B2-40DF-815C-2E697A2A7A1E}"
)

# table MSI TABLE KEY: the row whose first column is KEY, its columns after the
# first joined by "|".
table() {
  msiinfo export "$1" "$2" 2>&1 | tr -d '\r' | awk -F'\t' -v key="$3" '$1 == key {
    out = $2; for (i = 3; i <= NF; i++) out = out "|" $i; print out }'
}

# --- what the tables say, for both
for entry in "${cases[@]}"; do
  IFS='|' read -r arch folder attributes upgrade <<<"$entry"
  msi=$dist/brenvik-quilmera-$version-$arch.msi
  check "$arch: summary: platform and Spanish" "Template: $([ "$arch" == x64 ] && echo x64 || echo Intel);3082" \
    "$(msiinfo suminfo "$msi" 2>&1 | grep '^Template:')"
  for property in "ProductName|Brenvik Quilmera" "ProductVersion|$version" "Manufacturer|Brenvik Quilmera" \
    "UpgradeCode|$upgrade" "ALLUSERS|1" "ARPPRODUCTICON|brenvik_quilmera.ico"; do
    check "$arch: property ${property%%|*}" "${property#*|}" "$(table "$msi" Property "${property%%|*}")"
  done
  check "$arch: installs into Program Files" "$folder|Brenvik Quilmera" "$(table "$msi" Directory INSTALLDIR)"
  check "$arch: Start menu shortcut to the program, with its icon" \
    "ProgramMenuFolder|Brenvik Quilmera|Program|[INSTALLDIR]brenvik-quilmera.exe" \
    "$(table "$msi" Shortcut StartMenu | cut -d'|' -f1-4)"
  check "$arch: shortcut icon" brenvik_quilmera.ico "$(table "$msi" Shortcut StartMenu | cut -d'|' -f8)"
  check "$arch: the icon is in the package" 1 "$(msiinfo streams "$msi" 2>&1 | grep -c '^Icon.brenvik_quilmera.ico$')"
  check "$arch: program component's bitness" "$attributes" "$(table "$msi" Component Program | cut -d'|' -f3)"
  check "$arch: files" "brenvik-quilmera.exe LICENSE.txt THIRD-PARTY-LICENSES.txt" \
    "$(msiinfo export "$msi" File 2>&1 | tr -d '\r' | awk -F'\t' 'NR > 3 {printf "%s%s", sep, $3; sep = " "}')"
done

# --- under Wine
start_x_session 1024x768 none || { echo "FAIL: no X server"; exit 1; }

msiexec() { "$wine" msiexec "$@" /qn >/dev/null 2>&1; }
# value KEY NAME: a registry value's data, or nothing.
value() {
  "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name {
    sub(/^[ ]*[^ ]+[ ]+REG_[A-Z_]+[ ]+/, ""); print }'
}
shortcut() { find "$drive" -path '*/Start Menu/Programs/Brenvik Quilmera.lnk' 2>/dev/null; }
product_code() { table "$1" Property ProductCode; }
# What the package leaves on the machine: files, shortcut, uninstall keys and
# the installer's cache of it.
leftovers() {
  local code=$1
  find "$drive" \( -path '*/Brenvik Quilmera*' -o -path "*/Installer/$code*" \) 2>/dev/null
  "$wine" reg query "$uninstall\\$code" >/dev/null 2>&1 && echo "$uninstall\\$code"
}

# arch | zip | prefix's bits | under C:\ | registry view (a 32-bit product in a
# 64-bit prefix is registered where 32-bit programs look)
installs=(
  "x64|win64|64|Program Files|Software"
  "x86|win32|64|Program Files (x86)|Software\\Wow6432Node"
  "x86|win32|32|Program Files|Software"
)
session=""
for entry in "${installs[@]}"; do
  IFS='|' read -r arch zip bits dir software <<<"$entry"
  name="$arch, $bits-bit prefix"
  if [ "$bits" == 32 ] && [ -z "$wine32_way" ]; then
    echo "not run: $name: $wine32_reason"
    continue
  fi
  if [ "$session" != "$bits" ]; then
    stop_wine_session
    if [ "$bits" == 32 ]; then
      start_wine_session win32
      wine=$wine32_loader
    else
      start_wine_session
      wine=$wine64_loader
    fi
    drive=$WINEPREFIX/drive_c
    session=$bits
  fi
  uninstall="HKLM\\$software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
  msi=$dist/brenvik-quilmera-$version-$arch.msi
  code=$(product_code "$msi")
  installed="$drive/$dir/Brenvik Quilmera"

  msiexec /i "$msi"
  check "$name: msiexec /i /qn" 0 $?
  unzip -p "$dist/brenvik-quilmera-$version-$zip.zip" brenvik-quilmera.exe >"$work/program.exe"
  check "$name: the release's program in $dir" same \
    "$(cmp -s "$work/program.exe" "$installed/brenvik-quilmera.exe" && echo same)"
  check "$name: its licence and those of what it holds from others beside it" "yes yes" \
    "$([ -f "$installed/LICENSE.txt" ] && echo yes) $([ -s "$installed/THIRD-PARTY-LICENSES.txt" ] && echo yes)"
  link=$(shortcut)
  check "$name: one Start menu shortcut" 1 "$(grep -c . <<<"$link")"
  check "$name: the shortcut points at the program" 1 \
    "$(strings "$link" 2>/dev/null | grep -cFx "C:\\$dir\\Brenvik Quilmera\\brenvik-quilmera.exe")"
  for field in "DisplayName|Brenvik Quilmera" "DisplayVersion|$version" "Publisher|Brenvik Quilmera" \
    "URLInfoAbout|https://brenvik.example/quilmera"; do
    check "$name: Apps and Features: ${field%%|*}" "${field#*|}" "$(value "$uninstall\\$code" "${field%%|*}")"
  done
  check "$name: Apps and Features: the icon is kept" yes \
    "$([ -f "$drive/windows/Installer/$code/brenvik_quilmera.ico" ] && echo yes)"
  # Where it went, and the size of what it put there, in KiB.
  kib=$(( ($(stat -c %s "$installed"/{brenvik-quilmera.exe,LICENSE.txt,THIRD-PARTY-LICENSES.txt} | paste -sd+) + 1023) / 1024 ))
  for field in "InstallLocation|C:\\$dir\\Brenvik Quilmera\\" "EstimatedSize|$(printf 0x%x "$kib")"; do
    check "$name: Apps and Features: ${field%%|*}" "${field#*|}" "$(value "$uninstall\\$code" "${field%%|*}")"
  done

  # Started as a user would, from the Start menu.
  if [ "$arch" == x64 ] || [ -n "$wine32_way" ]; then
    "$wine" start /unix "$link" >/dev/null 2>&1
    window=$(wait_for_window "^Brenvik Quilmera ${version//./\\.}\$" 300)
    check "$name: started from the shortcut, the window shows" yes "$([ -n "$window" ] && echo yes)"
    pid=$(xprop -id "${window:-0}" _NET_WM_PID 2>/dev/null | awk '{print $NF}')
    # Wine shows a process's Windows command line in place of its own; under
    # qemu-i386 that stays inside the emulated process, and the loader's
    # arguments show instead.
    check "$name: the window is the installed program's" 1 \
      "$(tr '\0' '\n' <"/proc/${pid:-0}/cmdline" 2>/dev/null |
        grep -cFx -e "C:\\$dir\\Brenvik Quilmera\\brenvik-quilmera.exe" -e "$installed/brenvik-quilmera.exe")"
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  else
    echo "not run: $name: the 32-bit program under Wine ($wine32_reason)"
  fi

  msiexec /x "$msi"
  check "$name: msiexec /x /qn" 0 $?
  check "$name: nothing left behind" "" "$(leftovers "$code")"

  # The next release, as its package would be: a new product code, the same
  # upgrade code, and a version that differs in the fourth field only, which
  # Windows Installer does not compare.
  later=$work/later-$arch.msi
  cp "$msi" "$later"
  later_code={00000000-0000-0000-0000-0000000000$([ "$arch" == x64 ] && echo 64 || echo 32)}
  msibuild "$later" -q "UPDATE Property SET Value='${version%.*}.$((${version##*.} + 1))' WHERE Property='ProductVersion'" \
    -q "UPDATE Property SET Value='$later_code' WHERE Property='ProductCode'"
  msiexec /i "$msi" && msiexec /i "$later"
  check "$name: a later version installs over it" 0 $?
  check "$name: and replaces it in Apps and Features" "|${version%.*}.$((${version##*.} + 1))" \
    "$(value "$uninstall\\$code" DisplayVersion)|$(value "$uninstall\\$later_code" DisplayVersion)"
  check "$name: the program stays" yes "$([ -f "$installed/brenvik-quilmera.exe" ] && echo yes)"
  msiexec /x "$later"
  check "$name: nothing of either left behind" "" "$(leftovers "$code"; leftovers "$later_code")"
done

finish_checks
