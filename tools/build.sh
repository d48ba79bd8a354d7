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
# A configured folder is configured again only when asked for (arguments), or
# when a folder of the tree gained or lost an entry since (a file that a
# glob may list); Ninja runs CMake again itself when a CMake file changed.
stamp=$build/CMakeFiles/movra-configured.stamp
configure=1
if [[ $# -eq 0 && -f $build/build.ninja && -f $stamp ]] \
  && grep -qx 'MOVRA_BUILD_TESTS:BOOL=ON' "$build/CMakeCache.txt" \
  && grep -qx 'MOVRA_BUILD_BENCH:BOOL=ON' "$build/CMakeCache.txt"; then
  changed=$(find "$root" \( -name .git -o -path "$build" -o -path "$root/build" -o -path "$root/build-*" -o -name __pycache__ \) -prune \
    -o -type d -newer "$stamp" -print -quit) || changed=unknown
  [[ -n $changed ]] || configure=0
fi
if [[ $configure -eq 1 ]]; then
  mkdir -p "$build/CMakeFiles"
  touch "$stamp.new"
  cmake -S "$root" -B "$build" -G Ninja -DMOVRA_BUILD_TESTS=ON -DMOVRA_BUILD_BENCH=ON "$@" >/dev/null
  mv "$stamp.new" "$stamp"
fi
targets=()
for target in ${MOVRA_BUILD_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "$jobs" "${targets[@]}"
