#!/bin/sh
# record-link.sh FILE LINK_COMMAND...: the link, with what it prints (the
# linker's trace of every file it took, -Wl,--trace) kept in FILE.
out=$1
shift
exec "$@" >"$out"
