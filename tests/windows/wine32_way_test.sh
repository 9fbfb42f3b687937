#!/usr/bin/env bash
# How the 32-bit programs would run (wine32_way in scripts/wine-session.sh),
# for machines this one is not: what it picks, or why it cannot, and where
# Wine's programs are found.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"
source "$here/../../scripts/wine-session.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset BQ_WINE32_RUNNING BQ_WINE_DIR

# A 32-bit ELF file stands for Wine's 32-bit loader, a 64-bit one for a WoW64
# Wine's loader; neither runs.
printf '\x7fELF\x01' >"$work/elf32"
printf '\x7fELF\x02' >"$work/elf64"

# BQ_WINE32 | loader | qemu-i386 | inside run_wine32 | way | reason (a part of it)
cases=(
  "bogus|elf32|$qemu_i386|||BQ_WINE32 is \"bogus\""
  "|missing|$qemu_i386|||32-bit loader is not installed"
  "qemu|missing|$qemu_i386|||32-bit loader is not installed"
  "|elf64|/nonexistent||native|"
  "qemu|elf32|/nonexistent|||qemu-i386 is not in"
  "|elf32|/nonexistent|qemu|qemu|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r want loader qemu inside way reason <<<"$entry"
  (
    BQ_WINE32=$want wine32_loader=$work/$loader qemu_i386=$qemu
    [ -n "$inside" ] && export BQ_WINE32_RUNNING=$inside
    export BQ_WINE32
    wine32_way
    echo "$?|$wine32_way|$wine32_reason"
  ) >"$work/out"
  IFS='|' read -r status got_way got_reason <"$work/out"
  name="BQ_WINE32=${want:-} loader=$loader qemu-i386=$qemu${inside:+ inside $inside}"
  check "$name: way" "$way" "$got_way"
  check "$name: succeeds" "$([ -n "$way" ] && echo 0 || echo 1)" "$status"
  if [ -z "$reason" ]; then
    check "$name: no reason" "" "$got_reason"
  else
    check "$name: reason" yes "$([[ "$got_reason" == *"$reason"* ]] && echo yes)"
  fi
done

# Wine's programs: BQ_WINE_DIR first, a folder of that name skipped.
mkdir -p "$work/wine/wineserver"
cp "$work/elf64" "$work/wine/wine64"
chmod +x "$work/wine/wine64"
check "BQ_WINE_DIR first" "$work/wine/wine64" "$(BQ_WINE_DIR=$work/wine wine_tool wine64)"
check "a folder is no program" yes \
  "$([ "$(BQ_WINE_DIR=$work/wine wine_tool wineserver)" != "$work/wine/wineserver" ] && echo yes)"

finish_checks
