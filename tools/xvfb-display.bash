# Sourced by tools/run-tests-in-session.sh and tools/with-display.sh.
# start_xvfb <screen> <folder>: starts an X server on a display number of
# its own and returns once a client gets through; sets xvfb_pid and
# xvfb_display (":<number>"). Its output goes to <folder>/xvfb.log; on
# failure it prints that and exits.
#
# The number is taken from 300 up, one that no socket or lock file names
# and whose lock (/tmp/movra-display-<number>.lock, held by this shell and
# the server until they end) no other run holds. Xvfb's own choice
# (-displayfd) is no good here: in a network namespace of its own (the
# program scripts) it always finds display 0 free, writes no lock file and
# takes over the socket file of every other server on 0, whose clients
# then talk to the wrong server or wait for one that never answers.
start_xvfb() {
  local screen=$1 folder=$2 number
  for (( number = 300; number < 1300; number++ )); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
    exec {xvfb_lock}>"/tmp/movra-display-$number.lock"
    if ! flock -n "$xvfb_lock"; then
      exec {xvfb_lock}>&-
      continue
    fi
    if xvfb_try "$screen" "$folder" "$number"; then
      xvfb_display=:$number
      return 0
    fi
    exec {xvfb_lock}>&-
  done
  xvfb_failed "$folder" "found no free display from 300 to 1299"
}

xvfb_try() { # screen, folder, number: whether a server came up on it
  Xvfb ":$3" -screen 0 "$1" -nolisten tcp >"$2/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do
    # Ended: another server took the number first.
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    xdpyinfo -display ":$3" >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null && return 0
    sleep 0.1
  done
  xvfb_failed "$2" "does not accept connections on :$3 within 30 s"
}

xvfb_failed() { # folder, what happened
  echo "error: Xvfb $2; its output:" >&2
  cat "$1/xvfb.log" >&2 || true
  exit 1
}
