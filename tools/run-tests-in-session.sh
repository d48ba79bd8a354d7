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

# A display for the tests that need a real window. Xvfb picks a free
# display number itself and writes it to the descriptor once it listens.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$sandbox/xvfb-display" >"$sandbox/xvfb.log" 2>&1 &
xvfb_pid=$!
xvfb_failed() {
  echo "error: Xvfb $1; its output:" >&2
  cat "$sandbox/xvfb.log" >&2 || true
  exit 1
}
number=
for _ in $(seq 300); do
  number=$(head -n 1 "$sandbox/xvfb-display" 2>/dev/null || true)
  [ -n "$number" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || xvfb_failed "ended before it had a display"
  sleep 0.1
done
[ -n "$number" ] || xvfb_failed "named no display within 30 s"
display=:$number
# Ready once a client gets through.
for _ in $(seq 300); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || xvfb_failed "ended before it accepted connections on $display"
  sleep 0.1
done
xdpyinfo -display "$display" >/dev/null 2>&1 || xvfb_failed "does not accept connections on $display within 30 s"
export MOVRA_TEST_DISPLAY=$display

cd "$build"
echo "tests start $(date +%T)"
status=0
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@" || status=$?

# The program scripts, on the develop build tools/test.sh names. A develop
# build talks to its stand-in on one port, so the scripts are dealt out in
# turn to MOVRA_PROGRAM_E2E_SHARDS (3) groups, each run in a network
# namespace of its own (its own loopback, where its stand-in takes the
# port), the groups side by side and each group's scripts one at a time.
# Without namespaces (not root) one group runs them all. A script that
# fails runs again, up to three runs (each output stays in the log): they
# drive the real program by what its window shows, on a loaded machine.
# The groups share the build's Testing/ log files, which are not read.
if [ -n "${MOVRA_PROGRAM_BUILD_DIR:-}" ]; then
  echo "program scripts start $(date +%T)"
  start=$(date +%s)
  program_dir=$MOVRA_PROGRAM_BUILD_DIR
  mapfile -t names < <(ctest --test-dir "$program_dir" -N -L '^program_e2e$' | sed -n 's/^ *Test *#[0-9]*: //p')
  scripts=0
  if [ "${#names[@]}" = 0 ]; then
    echo "error: the develop build in $program_dir registered no program scripts" >&2
    scripts=1
  fi
  shards=${MOVRA_PROGRAM_E2E_SHARDS:-3}
  isolated=()
  if unshare --net -- sh -c 'ip link set lo up' 2>/dev/null; then
    isolated=(unshare --net -- sh -c 'ip link set lo up && exec "$@"' sh)
  else
    echo "warning: no network namespaces here; the program scripts run one at a time" >&2
    shards=1
  fi
  pids=()
  for (( k = 0; k < shards; k++ )); do
    share=()
    for i in "${!names[@]}"; do
      if (( i % shards == k )); then share+=("${names[$i]}"); fi
    done
    [ "${#share[@]}" = 0 ] && continue
    pattern="^($(IFS='|'; echo "${share[*]}"))\$"
    "${isolated[@]}" ctest --test-dir "$program_dir" --output-on-failure --repeat until-pass:3 -L '^program_e2e$' \
      -R "$pattern" > "$sandbox/program-scripts-$k.log" 2>&1 &
    pids+=("$!:$k")
    # Apart by a few seconds, so that two displays are not picked at once.
    sleep 5
  done
  for entry in "${pids[@]}"; do
    wait "${entry%%:*}" || scripts=1
    cat "$sandbox/program-scripts-${entry##*:}.log"
  done
  echo "program scripts took $(( $(date +%s) - start )) s"
  [ "$scripts" = 0 ] || status=$scripts
fi
exit "$status"
