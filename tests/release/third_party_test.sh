#!/usr/bin/env bash
# What a release holds from others. The SBOM (SPDX 2.3): in SHA256SUMS,
# every release file in it with its SHA-256, the commit's time, each
# Windows and web file's components with the version of the Debian package
# they came from, what the .deb and RPM require. THIRD-PARTY-LICENSES.txt
# in every zip and MSI: each of the file's components with its licence
# text. Then packaging/third-party.py on links of its own, built here: it
# finds what each really took, and stops at what it knows no licence for.
set -uo pipefail
dist=$(cd "${1:?usage: third_party_test.sh DIST_DIR VERSION}" && pwd)
version=${2:?usage: third_party_test.sh DIST_DIR VERSION}

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/../check.sh"
# Debian's Emscripten needs Debian's Node.js modules (scripts/build-web).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sbom=$dist/brenvik-quilmera-$version.spdx.json
# query EXPRESSION: a Python expression on the SBOM, printed a line an item:
# doc is the document, file(NAME) a release file's package, related(PACKAGE,
# TYPE) the packages it relates to by TYPE, package_of(PACKAGE) the Debian
# package a component came from.
query() {
  python3 - "$sbom" "$1" <<'EOF'
import json, sys, urllib.parse
doc = json.load(open(sys.argv[1], encoding="utf-8"))
packages = {p["SPDXID"]: p for p in doc["packages"]}
def file(name):
    return next(p for p in doc["packages"] if p.get("packageFileName") == name)
def related(package, kind):
    return [packages.get(r["relatedSpdxElement"], {"name": "MISSING " + r["relatedSpdxElement"]})
            for r in doc["relationships"] if r["spdxElementId"] == package["SPDXID"] and r["relationshipType"] == kind]
def package_of(component):
    purl = component["externalRefs"][0]["referenceLocator"]
    return urllib.parse.unquote(purl.split("/")[-1].split("@")[0])
result = eval(sys.argv[2])
print("\n".join(map(str, result)) if isinstance(result, (list, tuple)) else result)
EOF
}

# --- the SBOM
check "SBOM: in SHA256SUMS" 1 "$(grep -c " brenvik-quilmera-$version.spdx.json\$" "$dist/SHA256SUMS")"
check "SBOM: SPDX 2.3, its data CC0, one name for one set of files" \
  "SPDX-2.3 CC0-1.0 https://brenvik.example/quilmera/spdx/brenvik-quilmera-$version-" \
  "$(query "doc['spdxVersion'] + ' ' + doc['dataLicense'] + ' ' + doc['documentNamespace'][:-32]")"
check "SBOM: made at the commit's time" "$(date -ud "@$(git -C "$root" log -1 --format=%ct)" +%Y-%m-%dT%H:%M:%SZ)" \
  "$(query "doc['creationInfo']['created']")"
released=$(cd "$dist" && ls | grep -v -e '^SHA256SUMS' -e '\.spdx\.json$')
check "SBOM: describes every release file, and nothing else" "$released" \
  "$(query "sorted(p['packageFileName'] for p in related({'SPDXID': 'SPDXRef-DOCUMENT'}, 'DESCRIBES'))")"
for name in $released; do
  check "SBOM: $name: its SHA-256, version and licence" "$(sha256sum "$dist/$name" | cut -d' ' -f1) $version MIT" \
    "$(query "' '.join([file('$name')['checksums'][0]['checksumValue'], file('$name')['versionInfo'], file('$name')['licenseDeclared']])")"
done
check "SBOM: every licence of its own is given" \
  "$(query "sorted({r for p in doc['packages'] for r in p['licenseDeclared'].split() if r.startswith('LicenseRef-')})")" \
  "$(query "sorted(i['licenseId'] for i in doc.get('hasExtractedLicensingInfos', []) if i['extractedText'].strip())")"

# release file | the Debian packages its components come from contain | components it must name
holds=(
  "brenvik-quilmera-$version-win32.zip|i686|MinGW-w64 runtime,libgcc,libstdc++"
  "brenvik-quilmera-$version-x86.msi|i686|MinGW-w64 runtime,libgcc,libstdc++"
  "brenvik-quilmera-$version-win64.zip|x86-64|MinGW-w64 runtime,libgcc,libstdc++"
  "brenvik-quilmera-$version-x64.msi|x86-64|MinGW-w64 runtime,libgcc,libstdc++"
  "brenvik-quilmera-$version-web.zip|emscripten|Emscripten runtime,musl,libc++,libc++abi"
)
for entry in "${holds[@]}"; do
  IFS='|' read -r name cpu wanted <<<"$entry"
  components=$(query "sorted(c['name'] for c in related(file('$name'), 'CONTAINS'))")
  check "SBOM: $name: holds $wanted" "$(tr ',' '\n' <<<"$wanted" | sort)" \
    "$(grep -Fx -f <(tr ',' '\n' <<<"$wanted") <<<"$components" | sort)"
  # Each as dpkg has its package, with a licence.
  actual=$(query "sorted('|'.join([package_of(c), c['versionInfo'], str(c['licenseDeclared'] not in ('', 'NOASSERTION'))])
    for c in related(file('$name'), 'CONTAINS'))")
  expected=$(while IFS='|' read -r package _; do
    echo "$package|$(dpkg-query -W -f '${Version}' "$package")|True"
  done <<<"$actual")
  check "SBOM: $name: each component's Debian package, its version, a licence" "$expected" "$actual"
  check "SBOM: $name: the components of its own architecture" 0 "$(cut -d'|' -f1 <<<"$actual" | grep -vc -- "$cpu")"

  # The file's THIRD-PARTY-LICENSES.txt names each of them.
  text=$work/$name.txt
  if [[ $name == *.msi ]]; then
    msiextract -C "$work/$name" "$dist/$name" >/dev/null
    find "$work/$name" -name THIRD-PARTY-LICENSES.txt -exec cat {} + | tr -d '\r' >"$text"
  else
    unzip -p "$dist/$name" THIRD-PARTY-LICENSES.txt | tr -d '\r' >"$text"
  fi
  check "$name: THIRD-PARTY-LICENSES.txt names each component, its package and version" \
    "$(query "sorted(c['name'] + ', from Debian\\'s package ' + package_of(c) + ' ' + c['versionInfo']
      for c in related(file('$name'), 'CONTAINS'))")" \
    "$(grep -o "^.*, from Debian's package [^ ]* [^ ]*" "$text" | sort)"
done
# The licences' own texts, not just their names.
for entry in "win32.zip|GCC RUNTIME LIBRARY EXCEPTION" "win64.zip|GCC RUNTIME LIBRARY EXCEPTION" \
  "x86.msi|Version 3, 29 June 2007" "win32.zip|License: ZPL-2.1" \
  "web.zip|Version 2.0, January 2004" "web.zip|system/lib/libc/musl/*" "web.zip|University of Illinois/NCSA"; do
  name=brenvik-quilmera-$version-${entry%%|*}
  check "$name: THIRD-PARTY-LICENSES.txt holds \"${entry#*|}\"" yes \
    "$(grep -qF -- "${entry#*|}" "$work/$name.txt" && echo yes)"
done
check "x86.msi and win32.zip: the same THIRD-PARTY-LICENSES.txt" same \
  "$(cmp -s "$work/brenvik-quilmera-$version-x86.msi.txt" "$work/brenvik-quilmera-$version-win32.zip.txt" && echo same)"

# package file | what it must require
for entry in "brenvik-quilmera_${version}_amd64.deb|libqt6widgets6" "brenvik-quilmera-$version-1.x86_64.rpm|libQt6Widgets.so.6"; do
  check "SBOM: ${entry%%|*}: requires ${entry#*|}" 1 \
    "$(query "[c['name'] for c in related(file('${entry%%|*}'), 'DEPENDS_ON')]" | grep -cFx "${entry#*|}")"
done

# --- packaging/third-party.py on links made here
cat >"$work/strings.cpp" <<'EOF'
#include <string>
int main(int argc, char **) { return static_cast<int>(std::string(argc, 'x').size()); }
EOF
cat >"$work/thread.cpp" <<'EOF'
#include <thread>
int main() { std::thread([] {}).join(); }
EOF
printf 'int main(void) { return 0; }\n' >"$work/plain.c"
# name | link command, writing the map or trace to $record | components found ("fails: TEXT": it stops, saying TEXT)
links=(
  "C++, win32 threads|i686-w64-mingw32-g++-win32 -static -o \$out strings.cpp -Wl,-Map=\$record|MinGW-w64 runtime,libgcc,libstdc++"
  "C++ with std::thread, posix threads|x86_64-w64-mingw32-g++-posix -static -o \$out thread.cpp -Wl,-Map=\$record|MinGW-w64 runtime,winpthreads,libgcc,libstdc++"
  "C|x86_64-w64-mingw32-gcc-win32 -static -o \$out plain.c -Wl,-Map=\$record|MinGW-w64 runtime,libgcc"
  # GCC's stack protector library, which no entry names (yet).
  "C with -fstack-protector-all|x86_64-w64-mingw32-gcc-win32 -static -fstack-protector-all -o \$out plain.c -Wl,-Map=\$record|fails: libssp.a (Debian package gcc-mingw-w64-x86-64-win32)"
  "web, C++|em++ -o \$out.js strings.cpp -Wl,--trace >\$record|Emscripten runtime,musl,libc++,libc++abi,compiler-rt,dlmalloc"
  "web, C|emcc -o \$out.js plain.c -Wl,--trace >\$record|Emscripten runtime,musl,compiler-rt"
)
n=0
for entry in "${links[@]}"; do
  IFS='|' read -r name command expected <<<"$entry"
  n=$((n + 1))
  out=$work/link$n record=$work/link$n.record
  (cd "$work" && eval "$command") 2>"$work/link.log" || { check "third-party.py: $name: linked" "" "$(cat "$work/link.log")"; continue; }
  said=$(python3 "$root/packaging/third-party.py" "$record" "$work" "Test" "$work/$n.txt" "$work/$n.json" 2>&1)
  status=$?
  if [[ $expected == fails:* ]]; then
    check "third-party.py: $name: stops, naming what it does not know" "1 1" \
      "$status $(grep -cF -- "${expected#fails: }" <<<"$said")"
  else
    check "third-party.py: $name: finds what it took" "$expected" \
      "$(python3 -c 'import json, sys; print(",".join(c["name"] for c in json.load(open(sys.argv[1]))))' "$work/$n.json" 2>&1)"
  fi
done

finish_checks
