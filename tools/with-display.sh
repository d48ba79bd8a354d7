#!/usr/bin/env bash
# Runs a command with an X server of its own, whose number Xvfb picks
# itself (tools/xvfb-display.bash), so that two of these started at once
# never take the same display. Usage: tools/with-display.sh <Xvfb screen>
# <command>..., e.g. tools/with-display.sh 1400x1400x24 python3 script.py.
set -euo pipefail
screen=${1:?usage: with-display.sh <screen> <command>...}
shift
folder=$(mktemp -d /tmp/movra-display.XXXXXX)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT
# shellcheck source=tools/xvfb-display.bash
. "$(dirname "$0")/xvfb-display.bash"
start_xvfb "$screen" "$folder"
status=0
DISPLAY=$xvfb_display "$@" || status=$?
exit "$status"
