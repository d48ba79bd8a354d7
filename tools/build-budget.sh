#!/usr/bin/env bash
# Measures the build budget on a fresh clone, pinned to two cores:
#   1. clean configure and build with a cold, private ccache
#   2. the whole test run
#   3. the build folder's size and the ccache size after the full build
#   4. with the cache warm: touch one feature source, rebuild, run its tests
# Usage: tools/build-budget.sh [commit] (default HEAD). Needs the packages
# of tools/install-deps.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-HEAD}
cores=${MOVRA_BUDGET_CORES:-0,1}
touched=${MOVRA_BUDGET_TOUCH:-features/account/login/login_page_controller.cpp}
label=${MOVRA_BUDGET_LABEL:-features/account/login}

work=$(mktemp -d /tmp/movra-budget.XXXXXX)
trap 'rm -rf "$work"' EXIT
git clone -q --no-hardlinks "$root" "$work/src"
git -C "$work/src" checkout -q "$commit"
src=$work/src
build=$src/build

export CCACHE_DIR=$work/ccache
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
mkdir -p "$CCACHE_DIR"
pin() { taskset -c "$cores" "$@"; }

t0=$(date +%s)
pin env MOVRA_JOBS=2 MOVRA_BUILD_DIR="$build" "$src/tools/build.sh" >"$work/build.log" 2>&1 \
  || { tail -50 "$work/build.log"; exit 1; }
t_build=$(( $(date +%s) - t0 ))

t0=$(date +%s)
pin env MOVRA_BUILD_DIR="$build" dbus-run-session -- "$src/tools/run-tests-in-session.sh" \
  >"$work/test.log" 2>&1 || { tail -50 "$work/test.log"; echo "tests failed"; }
t_test=$(( $(date +%s) - t0 ))
tests=$(grep -Eo '[0-9]+% tests passed.*' "$work/test.log" | tail -1)

size_build=$(du -sh "$build" | cut -f1)
size_cache=$(du -sh "$CCACHE_DIR" | cut -f1)

touch "$src/$touched"
t0=$(date +%s)
pin cmake --build "$build" --parallel 2 >"$work/rebuild.log" 2>&1 \
  || { tail -50 "$work/rebuild.log"; exit 1; }
(cd "$build" && pin ctest -L "^${label}\$" -j 2 >"$work/retest.log" 2>&1) \
  || { tail -30 "$work/retest.log"; echo "folder tests failed"; }
t_touch=$(( $(date +%s) - t0 ))

steps=$(grep -Eo '^\[[0-9]+/[0-9]+\]' "$work/build.log" | tail -1 | tr -d '[]' | cut -d/ -f2)
printf '\n| figure (%s, cores %s) | value |\n|---|---|\n' "$(git -C "$src" rev-parse --short HEAD)" "$cores"
printf '| clean configure + build (%s steps) | %d min %02d s |\n' "$steps" $((t_build / 60)) $((t_build % 60))
printf '| whole test run (%s) | %d min %02d s |\n' "$tests" $((t_test / 60)) $((t_test % 60))
printf '| clean build + tests | %d min %02d s |\n' $(((t_build + t_test) / 60)) $(((t_build + t_test) % 60))
printf '| build folder | %s |\n' "$size_build"
printf '| ccache after one full build | %s |\n' "$size_cache"
printf '| touch %s, rebuild, run its tests | %d s |\n' "$touched" "$t_touch"
