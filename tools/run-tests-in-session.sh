#!/usr/bin/env bash
# Runs CTest inside a D-Bus session (started by tools/test.sh) after
# starting the services the tests need: an unlocked keyring, a PulseAudio
# server with a null sink and an X server.
set -euo pipefail
build=${MOVRA_BUILD_DIR:?}

sandbox=$(mktemp -d /tmp/movra-test-home.XXXXXX)
cleanup() {
  [ -n "${keyring_pid:-}" ] && kill "$keyring_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${MOVRA_TEST_PULSEAUDIO:-}" ] && pulseaudio --kill 2>/dev/null || true
  rm -rf "$sandbox"
}
trap cleanup EXIT

export HOME=$sandbox
export XDG_DATA_HOME=$sandbox/data
export XDG_CONFIG_HOME=$sandbox/config
export XDG_CACHE_HOME=$sandbox/cache
export XDG_RUNTIME_DIR=$sandbox/run
mkdir -p "$XDG_DATA_HOME/keyrings" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'login' > "$XDG_DATA_HOME/keyrings/default"
eval "$(echo -n test | gnome-keyring-daemon --unlock --components=secrets)"
keyring_pid=${GNOME_KEYRING_PID:-}

# Sound: a per-user PulseAudio of this session (it only warns when run as
# root) with one null sink whose monitor is the default source, so a test
# records what it plays. Qt lists no monitor sources, so the monitor is
# offered through a remapped source. Without it the recording tests fail
# and say why.
if pulseaudio --daemonize=yes --system=false --exit-idle-time=-1 -n \
     --load=module-native-protocol-unix --load="module-null-sink sink_name=movra_null" \
     --load="module-remap-source source_name=movra_null_input master=movra_null.monitor" \
     --log-target=file:"$sandbox/pulseaudio.log" >>"$sandbox/pulseaudio.log" 2>&1 &&
   pactl set-default-sink movra_null && pactl set-default-source movra_null_input; then
  export MOVRA_TEST_PULSEAUDIO=1
else
  echo "warning: PulseAudio did not start, the recording tests will fail; its output:" >&2
  cat "$sandbox/pulseaudio.log" >&2 || true
fi

# A display for the tests that need a real window.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/xvfb-display.bash
. "$here/xvfb-display.bash"
start_xvfb 1920x1080x24 "$sandbox"
export MOVRA_TEST_DISPLAY=$xvfb_display

# Where the time went: one line per phase, then the five slowest tests
# and scripts, into MOVRA_CI_REPORT when tools/test.sh names one (it prints
# it at the end), else printed here at the end.
report=${MOVRA_CI_REPORT:-$sandbox/report}

cd "$build"
echo "tests start $(date +%T)"
status=0
start=$(date +%s)
# The program scripts are not run here, even where this build has them.
ctest --output-on-failure --timeout 300 -j "$(nproc)" -LE '^program_e2e$' "$@" 2>&1 | tee "$sandbox/ctest.log" ||
  status=1
echo "phase unit tests: $(( $(date +%s) - start )) s" >> "$report"
{
  echo "five slowest tests (s):"
  sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2\t\1/p' "$sandbox/ctest.log" |
    sort -k1,1nr | awk 'NR <= 5 { print "  " $0 }'
} >> "$sandbox/slowest"

# The program scripts, on the develop program of MOVRA_PROGRAM_BUILD_DIR
# (tools/run-program-scripts.sh; MOVRA_PROGRAM_E2E_ONLY, a regular
# expression, picks some of them).
if [ -n "${MOVRA_PROGRAM_BUILD_DIR:-}" ]; then
  echo "program scripts start $(date +%T)"
  start=$(date +%s)
  "$here/run-program-scripts.sh" "$MOVRA_PROGRAM_BUILD_DIR" "$sandbox/program-scripts" "$sandbox/scripts" || status=1
  echo "phase program scripts: $(( $(date +%s) - start )) s" >> "$report"
fi
cat "$sandbox/slowest" >> "$report"
[ -f "$sandbox/scripts" ] && cat "$sandbox/scripts" >> "$report"
[ -n "${MOVRA_CI_REPORT:-}" ] || cat "$report"
exit "$status"
