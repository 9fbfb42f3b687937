# check DESCRIPTION EXPECTED ACTUAL: counts a pass, or prints the failure.
# Source it; end the test with finish_checks.
failures=0
passes=0
check() {
  if [ "$2" == "$3" ]; then
    passes=$((passes + 1))
  else
    failures=$((failures + 1))
    printf 'FAIL: %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
  fi
}

# settled EXPECTED COMMAND...: COMMAND's output once it is EXPECTED, else
# its last after 30 s. For what shows a moment after the step that causes it:
# 32-bit programs under qemu-i386 take several times as long.
settled() {
  local expected=$1 actual
  shift
  for _ in $(seq 300); do
    actual=$("$@")
    [ "$actual" == "$expected" ] && break
    sleep 0.1
  done
  printf '%s' "$actual"
}

finish_checks() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}
