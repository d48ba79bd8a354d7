#!/usr/bin/env bash
# Installs what is missing, builds the application and opens it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MOVRA_BUILD_DIR:-$root/build}

"$root/tools/install-deps.sh"
"$root/tools/build.sh" -DMOVRA_BUILD_TESTS=OFF -DMOVRA_BUILD_BENCH=OFF

if [ -x "$build/runner/movra" ]; then
  exec "$build/runner/movra" "$@"
fi
echo "The application program is not built yet; it will be $build/runner/movra."
