#!/usr/bin/env bash
# Installs the build into a scratch prefix and validates the desktop files,
# then builds the Debian package, checks it with lintian and unpacks it into
# a scratch root. apt_test.sh and minimal_root_test.sh install it with APT.
set -uo pipefail
build=$(cd "${1:?usage: package_test.sh BUILD_DIR VERSION}" && pwd)
version=${2:?usage: package_test.sh BUILD_DIR VERSION}

source "$(dirname "$0")/../check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/files.sh"
files=("${package_files[@]}")
# Only in the Debian package.
debian_files=(
  share/doc/brenvik-quilmera/copyright
  share/doc/brenvik-quilmera/changelog.Debian.gz
  share/lintian/overrides/brenvik-quilmera
)

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for file in "${files[@]}"; do
  check "installed $file" yes "$([ -f "$work/prefix/$file" ] && echo yes)"
done
desktop-file-validate "$work/prefix/share/applications/brenvik-quilmera.desktop"
check "desktop entry is valid" 0 $?
appstreamcli validate --no-net "$work/prefix/share/metainfo/example.brenvik.quilmera.metainfo.xml" >"$work/as.log" 2>&1
status=$?
check "metainfo is valid" 0 $status
[ $status -eq 0 ] || cat "$work/as.log"
check "metainfo carries the version" 1 \
  "$(grep -c "<release version=\"$version\"" "$work/prefix/share/metainfo/example.brenvik.quilmera.metainfo.xml")"
# Each size is drawn at its size; whole multiples of 32 are the 32 px picture
# with every pixel grown, not a blur of it.
for size in 16 24 32 48 64 128 256; do
  icon=$work/prefix/$icons/${size}x$size/apps/brenvik-quilmera.png
  check "icon at $size px" "${size}x$size" "$(identify -format '%wx%h' "$icon" 2>&1)"
  if [ $((size % 32)) -eq 0 ]; then
    check "icon at $size px is the same picture, sharp" 0 \
      "$(convert "$icon" -filter point -resize 32x32 "$work/shrunk.png" &&
        compare -metric AE "$work/shrunk.png" "$work/prefix/$icons/32x32/apps/brenvik-quilmera.png" null: 2>&1)"
  fi
done
check "scalable icon is a 32x32 SVG" "svg 0 0 32 32" "$(python3 -c '
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
print(root.tag.split("}")[-1], root.get("viewBox"))' "$work/prefix/$icons/scalable/apps/brenvik-quilmera.svg" 2>&1)"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB >"$work/cpack.log" 2>&1) || cat "$work/cpack.log"
deb=$(ls "$work"/*.deb 2>/dev/null | head -1)
check "package built" yes "$([ -f "$deb" ] && echo yes)"
check "package version" "$version" "$(dpkg-deb -f "$deb" Version 2>/dev/null)"
check "package name" brenvik-quilmera "$(dpkg-deb -f "$deb" Package 2>/dev/null)"
depends=$(dpkg-deb -f "$deb" Depends 2>/dev/null)
check "dependencies computed (Qt widgets)" 1 "$(grep -c 'libqt6widgets6' <<<"$depends")"
check "dependencies computed (C++ runtime)" 1 "$(grep -c 'libstdc++6' <<<"$depends")"
check "recommends Qt's Wayland plugin" 1 "$(dpkg-deb -f "$deb" Recommends 2>/dev/null | grep -c 'qt6-wayland')"
# Errors fail; warnings that cannot apply here are overridden in the package,
# each with its reason.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
status=$?
check "lintian: no error or warning" 0 $status
[ $status -eq 0 ] || grep -v 'root privileges' "$work/lintian.log"

dpkg -x "$deb" "$work/root"
for file in "${files[@]}" "${debian_files[@]}"; do
  check "unpacked usr/$file" yes "$([ -f "$work/root/usr/$file" ] && echo yes)"
done
doc=$work/root/usr/share/doc/brenvik-quilmera
check "copyright names the licence" "License: Expat" "$(grep '^License:' "$doc/copyright")"
check "changelog's entry is this version" "brenvik-quilmera ($version) unstable; urgency=medium" \
  "$(zcat "$doc/changelog.Debian.gz" | head -1)"
# The unpacked program starts: it is still running when the timeout ends it.
QT_QPA_PLATFORM=offscreen timeout 2 "$work/root/usr/bin/brenvik-quilmera" 2>/dev/null
check "unpacked program runs" 124 $?

finish_checks
