#!/usr/bin/env bash
# A packager's plain configure: with Qt but without GoogleTest and Google
# Benchmark (hidden from CMake here) it configures the program and says what
# it leaves out; with -DBUILD_TESTING=OFF it leaves the tests and benchmarks
# out without a word. Configures only, in scratch folders.
set -uo pipefail
source=${1:?usage: plain_configure_test.sh SOURCE_DIR}

source "$(dirname "$0")/../check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# configure NAME CMAKE_ARGS...: exit status, then what CMake said, in NAME.log.
configure() {
  local name=$1
  shift
  cmake -S "$source" -B "$work/$name" "$@" >"$work/$name.log" 2>&1
}
targets() { cmake --build "$work/$1" --target help 2>&1; }

configure without -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
check "without GoogleTest and Google Benchmark: configures" 0 $?
for said in "The test suites are left out: GoogleTest not found" \
  "The benchmarks are left out: Google Benchmark not found"; do
  check "without them: says \"$said\"" 1 "$(tr -s ' \n' ' ' <"$work/without.log" | grep -c "$said")"
done
check "without them: the program, no test or benchmark" "brenvik-quilmera" \
  "$(targets without | grep -oE '\b(brenvik-quilmera|shift_test|shift_bench)$' | sort | paste -sd ' ')"

configure off -DBUILD_TESTING=OFF
check "-DBUILD_TESTING=OFF: configures" 0 $?
check "-DBUILD_TESTING=OFF: no warning" 0 "$(grep -c 'CMake Warning' "$work/off.log")"
check "-DBUILD_TESTING=OFF: the program, no test or benchmark" "brenvik-quilmera" \
  "$(targets off | grep -oE '\b(brenvik-quilmera|shift_test|shift_bench)$' | sort | paste -sd ' ')"

[ "$failures" -eq 0 ] || cat "$work/without.log" "$work/off.log"
finish_checks
