#!/usr/bin/env bash
# Runs a test program on a private X server through Qt's xcb platform: Qt
# gives its widgets the keyboard conventions of X11 there, while the
# offscreen platform gives them those of Windows.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/x-session.sh"
trap stop_x_session EXIT
start_x_session 1024x768 none || { echo "FAIL: no X server"; exit 1; }
QT_QPA_PLATFORM=xcb "$@"
