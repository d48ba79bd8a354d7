#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# Tests run inside a private D-Bus session with an unlocked keyring, so the
# secure-store tests talk to a real Secret Service. Then the scripts that
# drive the real program against the stand-in program run on a develop
# build of the application pointed at the stand-in (build-e2e: the program,
# the application library and the stand-in; no tests, no benchmarks; the
# compiler cache is shared with the tests' build). Arguments go to the
# tests' CTest call. MOVRA_PROGRAM_E2E=0 leaves the program scripts out.
# The develop build talks to the stand-in on MOVRA_PROGRAM_E2E_PORT (38765);
# the scripts run in MOVRA_PROGRAM_E2E_SHARDS (3) groups side by side, each
# in a network namespace of its own (tools/run-tests-in-session.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MOVRA_BUILD_DIR:-$root/build}
program_build=${MOVRA_PROGRAM_BUILD_DIR:-$root/build-e2e}

"$root/tools/install-deps.sh"
start=$(date +%s)
"$root/tools/build.sh"
echo "build took $(( $(date +%s) - start )) s"

if [ "${MOVRA_PROGRAM_E2E:-1}" != 0 ]; then
  start=$(date +%s)
  MOVRA_BUILD_DIR="$program_build" MOVRA_BUILD_TARGETS=movra_program_e2e "$root/tools/build.sh" \
    -DMOVRA_BUILD_BENCH=OFF -DMOVRA_ENV=develop \
    -DMOVRA_API_BASE_URL="http://127.0.0.1:${MOVRA_PROGRAM_E2E_PORT:-38765}/"
  echo "develop build of the program took $(( $(date +%s) - start )) s"
  export MOVRA_PROGRAM_BUILD_DIR="$program_build"
else
  unset MOVRA_PROGRAM_BUILD_DIR
fi

export MOVRA_BUILD_DIR="$build"
exec dbus-run-session -- "$root/tools/run-tests-in-session.sh" "$@"
