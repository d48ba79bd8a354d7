#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# Tests run inside a private D-Bus session with an unlocked keyring, so the
# secure-store tests talk to a real Secret Service. Then the scripts that
# drive the real program against the stand-in program run on the develop
# program that the same build makes from its own objects (target
# movra_program_e2e: build/develop, talking to the stand-in on
# MOVRA_PROGRAM_E2E_PORT, 38765), in groups sized to the machine
# (tools/run-program-scripts.sh). Arguments go to the tests' CTest call.
# MOVRA_PROGRAM_E2E=0 leaves the program scripts out. At the end it prints
# where the time went: one line per phase with its seconds, the five
# slowest tests and scripts, and which scripts passed at the first try.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MOVRA_BUILD_DIR:-$root/build}
report=$(mktemp /tmp/movra-ci-report.XXXXXX)
trap 'rm -f "$report"' EXIT
began=$(date +%s)

phase() { # name, then the command
  local name=$1 start
  shift
  start=$(date +%s)
  "$@"
  echo "phase $name: $(( $(date +%s) - start )) s" >> "$report"
}

phase packages "$root/tools/install-deps.sh"
phase "tests' build" env MOVRA_BUILD_DIR="$build" "$root/tools/build.sh"
if [ "${MOVRA_PROGRAM_E2E:-1}" != 0 ]; then
  phase "develop build" cmake --build "$build" --parallel "${MOVRA_JOBS:-$(nproc)}" --target movra_program_e2e
  export MOVRA_PROGRAM_BUILD_DIR="$build"
else
  unset MOVRA_PROGRAM_BUILD_DIR
fi

export MOVRA_BUILD_DIR="$build" MOVRA_CI_REPORT="$report"
status=0
dbus-run-session -- "$root/tools/run-tests-in-session.sh" "$@" || status=$?
echo
echo "where the time went ($(( $(date +%s) - began )) s in all):"
cat "$report"
exit "$status"
