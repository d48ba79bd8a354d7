#!/usr/bin/env bash
# Start-up time: process start to the first frame of the root page on
# screen, for movra (consent already given) and for a minimal Qt Quick
# program that shows one page (the floor), over several runs each, inside
# one Xvfb display.
#
#   bench/startup/run_startup_bench.sh [build folder] [runs]
#   MOVRA_STARTUP_TRACE=1 bench/startup/run_startup_bench.sh [build folder]
#
# The second form runs movra once (after a warm-up) and prints the steps of
# its start (the category "movra.startup" and the scene graph's timing
# categories) in milliseconds since the fork.
#
# It ends with the ratio of the medians and fails when the ratio is above
# MOVRA_STARTUP_RATIO_LIMIT (1.5): a page that adds to the start shows here.
# Both programs print "movra-startup-probe <microseconds since the epoch>"
# when their first frame is shown and quit (movra with MOVRA_STARTUP_PROBE).
# Like a desktop session, the runs have a session bus and an unlocked
# Secret Service (gnome-keyring), which movra's token store reads at start.
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-10}
movra="$build/runner/movra"
floor="$build/bench/startup/startup_floor"
for program in "$movra" "$floor"; do
  [[ -x $program ]] || { echo "missing $program (build the targets movra, app and startup_floor)" >&2; exit 1; }
done

if [[ -z ${MOVRA_BENCH_IN_SESSION:-} ]]; then
  MOVRA_BENCH_IN_SESSION=1 exec xvfb-run -a -s "-screen 0 1400x900x24" dbus-run-session -- "$0" "$build" "$runs"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data/movra" "$home/data/keyrings" "$home/run"
chmod 700 "$home/run"
echo '{"privacy_agreed": true}' > "$home/data/movra/preferences.json"
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
  XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb MOVRA_STARTUP_PROBE=1
printf login > "$home/data/keyrings/default"
echo -n bench | gnome-keyring-daemon --unlock --components=secrets > /dev/null

# One run: milliseconds from the fork to the printed first-frame time.
measure() {
  local start end
  start=$(date +%s%6N)
  end=$(timeout 60 "$1" 2>/dev/null | awk '/^movra-startup-probe/ { print $2; exit }')
  [[ -n $end ]] || { echo "no first frame from $1" >&2; return 1; }
  echo $(( (end - start) / 1000 ))
}

# One run with the start's steps on standard error, in ms since the fork.
trace() {
  local start
  start=$(date +%s%6N)
  TZ=UTC QT_MESSAGE_PATTERN='movra-trace %{time yyyy-MM-dd hh:mm:ss.zzz} [%{category}] %{message}' \
    QT_LOGGING_RULES='movra.startup.debug=true;qt.scenegraph.time.renderloop.debug=true;qt.scenegraph.time.compilation.debug=true;qt.scenegraph.time.glyph.debug=true' \
    timeout 60 "$1" 2>&1 >/dev/null | python3 -c '
import datetime, sys
start = int(sys.argv[1]) / 1000
for line in sys.stdin:
    if not line.startswith("movra-trace "):
        continue
    _, day, clock, rest = line.rstrip("\n").split(" ", 3)
    at = datetime.datetime.strptime(day + " " + clock, "%Y-%m-%d %H:%M:%S.%f").replace(tzinfo=datetime.timezone.utc)
    print("%7.0f ms  %s" % (at.timestamp() * 1000 - start, rest))
' "$start"
}

summary() { # name times...
  local name=$1; shift
  printf '%s\n' "$@" | sort -n | awk -v name="$name" '
    { t[NR] = $1; sum += $1 }
    END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2;
          printf "%-6s runs %d  median %.0f ms  mean %.0f ms  min %d ms  max %d ms\n", name, NR, m, sum / NR, t[1], t[NR];
          print m > "/dev/stderr" }'
}

# Warm the page cache once for each.
measure "$movra" > /dev/null
measure "$floor" > /dev/null
if [[ -n ${MOVRA_STARTUP_TRACE:-} ]]; then
  trace "$movra"
  exit 0
fi
movra_times=() floor_times=()
for ((i = 0; i < runs; i++)); do
  movra_times+=("$(measure "$movra")")
  floor_times+=("$(measure "$floor")")
done
exec 3>&1
movra_median=$( { summary movra "${movra_times[@]}" 2>&1 1>&3; } )
floor_median=$( { summary floor "${floor_times[@]}" 2>&1 1>&3; } )
limit=${MOVRA_STARTUP_RATIO_LIMIT:-1.5}
awk -v a="$movra_median" -v b="$floor_median" -v limit="$limit" 'BEGIN {
  ratio = a / b
  printf "ratio  movra / floor = %.2f (medians), limit %.2f: %s\n", ratio, limit, ratio <= limit ? "ok" : "over"
  exit ratio <= limit ? 0 : 1 }'
