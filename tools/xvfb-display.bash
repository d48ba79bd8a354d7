# Sourced by tools/run-tests-in-session.sh and tools/with-display.sh.
# start_xvfb <screen> <folder>: starts an X server that picks a free display
# number itself (-displayfd: it writes the number once it listens, so two
# started at once never take the same one) and returns once a client gets
# through; sets xvfb_pid and xvfb_display (":<number>"). Its output goes to
# <folder>/xvfb.log; on failure it prints that and exits.
start_xvfb() {
  local screen=$1 folder=$2 number=
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/xvfb-display" >"$folder/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do
    number=$(head -n 1 "$folder/xvfb-display" 2>/dev/null || true)
    [ -n "$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || xvfb_failed "$folder" "ended before it had a display"
    sleep 0.1
  done
  [ -n "$number" ] || xvfb_failed "$folder" "named no display within 30 s"
  xvfb_display=:$number
  for _ in $(seq 300); do
    xdpyinfo -display "$xvfb_display" >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || xvfb_failed "$folder" "ended before it accepted connections on $xvfb_display"
    sleep 0.1
  done
  xvfb_failed "$folder" "does not accept connections on $xvfb_display within 30 s"
}

xvfb_failed() { # folder, what happened
  echo "error: Xvfb $2; its output:" >&2
  cat "$1/xvfb.log" >&2 || true
  exit 1
}
