#!/usr/bin/env bash
# Installs the build into a scratch prefix and validates the desktop files,
# then builds the Debian package and unpacks it into a scratch root.
set -uo pipefail
build=$(cd "${1:?usage: package_test.sh BUILD_DIR VERSION}" && pwd)
version=${2:?usage: package_test.sh BUILD_DIR VERSION}

source "$(dirname "$0")/../check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

files=(
  bin/brenvik-quilmera
  share/applications/brenvik-quilmera.desktop
  share/icons/hicolor/32x32/apps/brenvik-quilmera.png
  share/metainfo/example.brenvik.quilmera.metainfo.xml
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
check "icon is 32x32" "32x32" "$(identify -format '%wx%h' "$work/prefix/share/icons/hicolor/32x32/apps/brenvik-quilmera.png")"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB >"$work/cpack.log" 2>&1) || cat "$work/cpack.log"
deb=$(ls "$work"/*.deb 2>/dev/null | head -1)
check "package built" yes "$([ -f "$deb" ] && echo yes)"
check "package version" "$version" "$(dpkg-deb -f "$deb" Version 2>/dev/null)"
check "package name" brenvik-quilmera "$(dpkg-deb -f "$deb" Package 2>/dev/null)"
depends=$(dpkg-deb -f "$deb" Depends 2>/dev/null)
check "dependencies computed (Qt widgets)" 1 "$(grep -c 'libqt6widgets6' <<<"$depends")"
check "dependencies computed (C++ runtime)" 1 "$(grep -c 'libstdc++6' <<<"$depends")"

dpkg -x "$deb" "$work/root"
for file in "${files[@]}"; do
  check "unpacked usr/$file" yes "$([ -f "$work/root/usr/$file" ] && echo yes)"
done
# The unpacked program starts: it is still running when the timeout ends it.
QT_QPA_PLATFORM=offscreen timeout 2 "$work/root/usr/bin/brenvik-quilmera" 2>/dev/null
check "unpacked program runs" 124 $?

finish_checks
