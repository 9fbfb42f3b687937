#!/usr/bin/env bash
# The portable zips of a release: what they hold, in order, and that the
# program in them is the one the Windows build makes from the same sources
# (once any signature is taken off); the web zip's files are
# scripts/build-web's.
set -uo pipefail
dist=$(cd "${1:?usage: zip_test.sh DIST_DIR VERSION BUILD_DIR}" && pwd)
version=${2:?usage: zip_test.sh DIST_DIR VERSION BUILD_DIR}
build=$(cd "${3:?usage: zip_test.sh DIST_DIR VERSION BUILD_DIR}" && pwd)

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for arch in win32 win64; do
  zip=$dist/brenvik-quilmera-$version-$arch.zip
  check "$arch: sound" 0 "$(unzip -tq "$zip" >/dev/null 2>&1; echo $?)"
  check "$arch: lists the program, LEEME.txt and the licences, its own and others', at its top" \
    "brenvik-quilmera.exe LEEME.txt LICENSE.txt THIRD-PARTY-LICENSES.txt" "$(zipinfo -1 "$zip" 2>&1 | paste -sd' ')"
  rm -rf "$work/$arch" && mkdir "$work/$arch" && unzip -q "$zip" -d "$work/$arch"
  # A signed release's program is the build's with a signature added.
  program=$work/$arch/brenvik-quilmera.exe
  osslsigncode remove-signature -in "$program" -out "$work/$arch.exe" >/dev/null 2>&1 && program=$work/$arch.exe
  check "$arch: the build's program, its signature taken off" same \
    "$(cmp -s "$program" "$build/$arch/brenvik-quilmera.exe" && echo same)"
  # Texts for Notepad: Windows line ends, and a BOM that says UTF-8.
  check "$arch: LICENSE.txt is the MIT licence, with Windows line ends" "$(sed 's/$/\r/' "$here/../../LICENSE")" \
    "$(cat "$work/$arch/LICENSE.txt")"
  leeme=$work/$arch/LEEME.txt
  check "$arch: LEEME.txt is UTF-8 with a BOM" efbbbf "$(head -c3 "$leeme" | od -An -tx1 | tr -d ' ')"
  check "$arch: LEEME.txt has Windows line ends only" 0 "$(grep -vc $'\r$' "$leeme")"
  check "$arch: LEEME.txt names the version, in Spanish and English" 2 \
    "$(grep -c "Brenvik Quilmera $version" "$leeme")"
  check "$arch: LEEME.txt in Spanish and English" "1 1" \
    "$(grep -c 'no necesita instalación' "$leeme") $(grep -c 'nothing to install' "$leeme")"
done

zip=$dist/brenvik-quilmera-$version-web.zip
check "web: sound" 0 "$(unzip -tq "$zip" >/dev/null 2>&1; echo $?)"
# What a static server needs to offer the page as an app, then the texts.
served="brenvik-quilmera.html brenvik-quilmera.webmanifest brenvik-quilmera-worker.js brenvik-quilmera-192.png
  brenvik-quilmera-512.png brenvik-quilmera-maskable.png"
check "web: lists the page, its manifest, worker and icons, LEEME.txt and the licences, at its top" \
  "$(echo $served) LEEME.txt LICENSE.txt THIRD-PARTY-LICENSES.txt" "$(zipinfo -1 "$zip" 2>&1 | paste -sd' ')"
mkdir "$work/web" && unzip -q "$zip" -d "$work/web"
for file in $served; do
  check "web: the build's $file" same "$(cmp -s "$work/web/$file" "$build/web/$file" && echo same)"
done
check "web: LEEME.txt is UTF-8 with a BOM and Windows line ends" "efbbbf 0" \
  "$(head -c3 "$work/web/LEEME.txt" | od -An -tx1 | tr -d ' ') $(grep -vc $'\r$' "$work/web/LEEME.txt")"
check "web: LEEME.txt names the version, in Spanish and English" 2 \
  "$(grep -c "Brenvik Quilmera $version" "$work/web/LEEME.txt")"
check "web: LEEME.txt says how to host it, in Spanish and English" "1 1" \
  "$(grep -c 'servidor web estático con' "$work/web/LEEME.txt") $(grep -c 'static web server with' "$work/web/LEEME.txt")"

finish_checks
