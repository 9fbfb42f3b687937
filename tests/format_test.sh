#!/usr/bin/env bash
# The project's C++ sources follow .clang-format, read by the clang-format
# the sources are formatted with. The sources are found in the tree, not
# through git, so that the check runs in an exported tree too (git archive);
# build folders (those with a CMakeCache.txt) are left out.
set -uo pipefail
root=$(cd "${1:?usage: format_test.sh SOURCE_DIR CLANG_FORMAT}" && pwd)
clang_format=${2:?usage: format_test.sh SOURCE_DIR CLANG_FORMAT}

if ! command -v "$clang_format" >/dev/null; then
  echo "SKIP: $clang_format is missing (scripts/install-deps test installs it)"
  exit 77
fi
mapfile -d '' files < <(cd "$root" && find . \( -name .git -o -path ./dist -o -path ./build -o -path './build-*' \
  -o -exec test -e {}/CMakeCache.txt \; \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ sources under $root"; exit 1; }
cd "$root" && "$clang_format" --dry-run --Werror "${files[@]}"
