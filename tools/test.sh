#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# The tests' build is a develop build pointed at the stand-in on a loopback
# port, so the scripts that drive the real program against the stand-in
# program run too (a product build differs only in core/config's generated
# settings). Tests run inside a private D-Bus session with an unlocked
# keyring, so the secure-store tests talk to a real Secret Service.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MOVRA_BUILD_DIR:-$root/build}
# The stand-in port of the program scripts (one at a time, see
# movra_add_program_e2e); not the port tools/run.sh uses.
port=${MOVRA_TEST_STAND_IN_PORT:-38765}

"$root/tools/install-deps.sh"
start=$(date +%s)
"$root/tools/build.sh" -DMOVRA_ENV=develop -DMOVRA_API_BASE_URL="http://127.0.0.1:$port/"
echo "build took $(( $(date +%s) - start )) s"

export MOVRA_BUILD_DIR="$build"
exec dbus-run-session -- "$root/tools/run-tests-in-session.sh" "$@"
