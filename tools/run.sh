#!/usr/bin/env bash
# Installs what is missing, builds the application as a develop build pointed
# at the local API stand-in (also its static host), starts the stand-in and
# opens the application.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# A build folder of its own, so its develop settings never mix with the
# product build that the tests use.
export MOVRA_BUILD_DIR=${MOVRA_RUN_BUILD_DIR:-$root/build-run}
build=$MOVRA_BUILD_DIR
port=${MOVRA_STAND_IN_PORT:-8765}

"$root/tools/install-deps.sh"
"$root/tools/build.sh" -DMOVRA_BUILD_TESTS=OFF -DMOVRA_BUILD_BENCH=OFF -DMOVRA_ENV=develop -DMOVRA_API_BASE_URL="http://127.0.0.1:$port/" \
  -DMOVRA_STATIC_RESOURCE_BASE_URL="http://127.0.0.1:$port"

"$build/tools/api_stand_in/movra_api_stand_in" --port "$port" > /dev/null &
stand_in=$!
trap 'kill $stand_in 2>/dev/null || true' EXIT

"$build/runner/movra" "$@"
