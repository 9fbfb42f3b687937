#!/usr/bin/env bash
# The install scripts' wait for the package lock (scripts/install-apt.sh),
# with a stand-in for apt-get: nothing is installed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../check.sh"
source "$here/../../scripts/install-apt.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# apt_stand_in HELD MESSAGE: fails with MESSAGE the first HELD times, as
# apt-get does while another apt holds its lock, then succeeds.
apt_stand_in() {
  local tries
  tries=$(($(cat "$work/tries" 2>/dev/null || echo 0) + 1))
  echo "$tries" >"$work/tries"
  [ "$tries" -gt "$1" ] && return 0
  echo "$2" >&2
  return 100
}
held="E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"

# case NAME TIMEOUT HELD MESSAGE EXPECTED_STATUS EXPECTED_TRIES
case_() {
  rm -f "$work/tries"
  apt_lock_timeout=$2
  with_package_lock apt_stand_in "$3" "$4" 2>/dev/null >/dev/null
  check "$1: status" "$5" "$?"
  check "$1: tries" "$6" "$(cat "$work/tries")"
}
case_ "a held lock is waited for" 60 1 "$held" 0 2
case_ "another error ends at once" 60 1 "E: Unable to locate package nosuch" 100 1
case_ "the wait ends at the timeout" 0 5 "$held" 100 1
finish_checks
