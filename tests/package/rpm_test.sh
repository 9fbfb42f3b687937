#!/usr/bin/env bash
# Builds the RPM package and checks it: the same program, desktop entry,
# icons, metainfo and manual page as the Debian package, requirements found
# in the program (the Qt 6 libraries among them), and an install into and a
# removal from a scratch root.
set -uo pipefail
build=$(cd "${1:?usage: rpm_test.sh BUILD_DIR VERSION}" && pwd)
version=${2:?usage: rpm_test.sh BUILD_DIR VERSION}

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"
source "$here/files.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Debian's rpm keeps its database in the home folder: a scratch one.
export HOME=$work/home

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G RPM >"$work/cpack.log" 2>&1) || cat "$work/cpack.log"
rpm=$work/brenvik-quilmera-$version-1.x86_64.rpm
check "package built as brenvik-quilmera-VERSION-1.x86_64.rpm" yes "$([ -f "$rpm" ] && echo yes)"
check "name, version, release, licence" "brenvik-quilmera $version 1 MIT" \
  "$(rpm -qp --qf '%{NAME} %{VERSION} %{RELEASE} %{LICENSE}' "$rpm" 2>&1)"
# What rpm -qi and dnf show besides: a group and no relocation.
for tag in "GROUP|Productivity/Text/Utilities" "PREFIXES|(none)"; do
  check "${tag%%|*}" "${tag#*|}" "$(rpm -qp --qf "%{${tag%%|*}}" "$rpm" 2>&1)"
done
# What the .deb recommends (the font, Qt's translations, its Wayland plugin),
# each by Fedora's name or openSUSE's.
check "recommends, by Fedora's and openSUSE's names" \
  "(liberation-sans-fonts or liberation-fonts)|(qt6-qttranslations or qt6-translations)|(qt6-qtwayland or qt6-wayland)" \
  "$(rpm -qp --recommends "$rpm" 2>&1 | paste -sd '|')"

expected=$(printf '/usr/%s\n' "${package_files[@]}" share/licenses/brenvik-quilmera/LICENSE | sort)
check "files: the program's and the licence, no folder of another package" "$expected" \
  "$(rpm -qpl "$rpm" 2>&1 | grep -v '^/usr/share/licenses/brenvik-quilmera$' | sort)"

requires=$(rpm -qpR "$rpm" 2>&1)
for library in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libstdc++.so.6 libxcb.so.1; do
  check "requires $library" 1 "$(grep -c "^$library()(64bit)$" <<<"$requires")"
done

# Into a scratch root, without the libraries it requires.
root=$work/root
rpm --root "$root" --nodeps -i "$rpm" >"$work/rpm.log" 2>&1
check "installs into a scratch root" 0 $?
for file in "${package_files[@]}"; do
  check "installed /usr/$file" yes "$([ -f "$root/usr/$file" ] && echo yes)"
done
check "the program is executable" yes "$([ -x "$root/usr/bin/brenvik-quilmera" ] && echo yes)"
rpm --root "$root" -e brenvik-quilmera >>"$work/rpm.log" 2>&1
check "removes again" 0 $?
check "nothing left under /usr" "" "$(find "$root/usr" -type f 2>/dev/null)"
[ "$failures" -eq 0 ] || cat "$work/rpm.log"

finish_checks
