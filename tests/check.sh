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

finish_checks() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}
