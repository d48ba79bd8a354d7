#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# Tests run inside a private D-Bus session with an unlocked keyring, so the
# secure-store tests talk to a real Secret Service.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MOVRA_BUILD_DIR:-$root/build}

"$root/tools/install-deps.sh"
start=$(date +%s)
"$root/tools/build.sh"
echo "build took $(( $(date +%s) - start )) s"

export MOVRA_BUILD_DIR="$build"
exec dbus-run-session -- "$root/tools/run-tests-in-session.sh" "$@"
