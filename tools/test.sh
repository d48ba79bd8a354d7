#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# Tests run inside a private D-Bus session with an unlocked keyring, so the
# secure-store tests talk to a real Secret Service. Then the scripts that
# drive the real program against the stand-in program run, one at a time,
# on a develop build of the application pointed at the stand-in (build-e2e:
# the program, the application library and the stand-in; no tests, no
# benchmarks; the compiler cache is shared with the tests' build, so only
# the one source of the build settings compiles apart). Arguments go to the
# tests' CTest call. MOVRA_PROGRAM_E2E=0 leaves the program scripts out.
# The scripts run in MOVRA_PROGRAM_E2E_SHARDS (2) groups side by side, each
# group on a develop build of its own (build-e2e, build-e2e-2, ...), since a
# build talks to the stand-in on one port only: MOVRA_PROGRAM_E2E_PORT
# (38765) for the first, the next ports for the others. The second build
# takes its objects from the compiler cache.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MOVRA_BUILD_DIR:-$root/build}
program_build=${MOVRA_PROGRAM_BUILD_DIR:-$root/build-e2e}

"$root/tools/install-deps.sh"
start=$(date +%s)
"$root/tools/build.sh"
echo "build took $(( $(date +%s) - start )) s"

if [ "${MOVRA_PROGRAM_E2E:-1}" != 0 ]; then
  shards=${MOVRA_PROGRAM_E2E_SHARDS:-2}
  port=${MOVRA_PROGRAM_E2E_PORT:-38765}
  dirs=()
  for (( k = 0; k < shards; k++ )); do
    dir=$program_build
    [ "$k" = 0 ] || dir=$program_build-$(( k + 1 ))
    start=$(date +%s)
    MOVRA_BUILD_DIR="$dir" MOVRA_BUILD_TARGETS=movra_program_e2e "$root/tools/build.sh" \
      -DMOVRA_BUILD_BENCH=OFF -DMOVRA_ENV=develop \
      -DMOVRA_API_BASE_URL="http://127.0.0.1:$(( port + k ))/"
    echo "develop build of the program in $dir took $(( $(date +%s) - start )) s"
    dirs+=("$dir")
  done
  export MOVRA_PROGRAM_BUILD_DIRS="${dirs[*]}"
else
  unset MOVRA_PROGRAM_BUILD_DIRS
fi

export MOVRA_BUILD_DIR="$build"
exec dbus-run-session -- "$root/tools/run-tests-in-session.sh" "$@"
