# Sourced by the install scripts: apt-get and dpkg run as root (through sudo
# otherwise), waiting for the package lock while another apt or dpkg holds it,
# as a fresh system's automatic updates do just after boot. One timeout for
# every script: BQ_APT_LOCK_TIMEOUT seconds, 10 minutes unless set.
apt_lock_timeout=${BQ_APT_LOCK_TIMEOUT:-600}
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# with_package_lock COMMAND...: COMMAND, run again every 5 s while it fails
# on a lock that another apt or dpkg holds, until the timeout. apt-get
# install waits for dpkg's lock itself (DPkg::Lock::Timeout), but apt-get
# update gives up at once on the lists' lock, and dpkg on its database's.
with_package_lock() {
  local deadline=$((SECONDS + apt_lock_timeout)) errors status waiting=false
  errors=$(mktemp)
  while true; do
    "$@" 2>"$errors" && status=0 || status=$?
    if [ $status -ne 0 ] && [ $SECONDS -lt $deadline ] &&
      grep -qiE 'could not get lock|unable to (lock|acquire)|(is|was) locked' "$errors"; then
      $waiting || echo "Waiting for the package lock, which another apt or dpkg holds (at most ${apt_lock_timeout} s)"
      waiting=true
      sleep 5
      continue
    fi
    cat "$errors" >&2
    rm -f "$errors"
    return $status
  done
}

# apt_get ARGS...: apt-get as root, without questions, waiting for the lock.
apt_get() {
  with_package_lock "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout="$apt_lock_timeout" "$@"
}

# root_dpkg ARGS...: dpkg as root, waiting for the lock.
root_dpkg() {
  with_package_lock "${as_root[@]}" dpkg "$@"
}
