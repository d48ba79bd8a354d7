#!/usr/bin/env bash
# Configures and builds the project into build/ (Ninja, ccache).
# Extra arguments go to CMake's configure step, e.g. -DMOVRA_ENV=develop.
# MOVRA_BUILD_TARGETS names the targets to build (default: everything).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MOVRA_BUILD_DIR:-$root/build}
jobs=${MOVRA_JOBS:-$(nproc)}
# A full build takes about a gigabyte of cache; the limit holds a few of them.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
cmake -S "$root" -B "$build" -G Ninja -DMOVRA_BUILD_TESTS=ON -DMOVRA_BUILD_BENCH=ON "$@" >/dev/null
targets=()
for target in ${MOVRA_BUILD_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "$jobs" "${targets[@]}"
