#!/usr/bin/env bash
# Measures what CI runs: the README's test command (tools/test.sh) on a
# fresh clone, pinned to two cores (taskset, MOVRA_JOBS=2), once with a
# cold private compiler cache and once more on another fresh clone with that
# cache warm. Prints one table: packages, tests' build, develop build, unit
# tests, program scripts (each script's own time) and the total.
# Usage: tools/ci-budget.sh [commit] (default HEAD). MOVRA_BUDGET_CORES
# names the cores (default 0,1; "all" for every core of the machine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$root" rev-parse --short "${1:-HEAD}")
cores=${MOVRA_BUDGET_CORES:-0,1}

work=$(mktemp -d /tmp/movra-ci-budget.XXXXXX)
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR=$work/ccache
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
mkdir -p "$CCACHE_DIR"
if [ "$cores" = all ]; then
  pin=()
  jobs=$(nproc)
else
  pin=(taskset -c "$cores")
  jobs=$(( $(echo "$cores" | tr ',' '\n' | wc -l) ))
fi

run() { # cold or warm
  local src=$work/$1
  git clone -q --no-hardlinks "$root" "$src"
  git -C "$src" checkout -q "$commit"
  local start status=0
  start=$(date +%s)
  "${pin[@]}" env MOVRA_JOBS="$jobs" "$src/tools/test.sh" > "$work/$1.log" 2>&1 || status=$?
  echo "total: $(( $(date +%s) - start )) s" >> "$work/$1.log"
  [ "$status" = 0 ] || { tail -40 "$work/$1.log"; echo "tools/test.sh failed ($1 cache)"; }
  cp "$src/build/program-script-times.tsv" "$work/$1.times" 2>/dev/null || : > "$work/$1.times"
  rm -rf "$src"
}
run cold
run warm

seconds() { # log, line prefix
  sed -n "s/^$2: \([0-9]*\) s$/\1/p" "$1" | tail -1
}
minutes() { [ -n "$1" ] && printf '%d min %02d s' $(( $1 / 60 )) $(( $1 % 60 )) || printf -- '-'; }
row() { # label, line prefix
  printf '| %s | %s | %s |\n' "$1" "$(minutes "$(seconds "$work/cold.log" "$2")")" \
    "$(minutes "$(seconds "$work/warm.log" "$2")")"
}
printf '\n| phase (%s, cores %s) | cold cache | warm cache |\n|---|---|---|\n' "$commit" "$cores"
row packages "phase packages"
row "tests' build" "phase tests' build"
row "develop build" "phase develop build"
row "unit tests" "phase unit tests"
row "program scripts" "phase program scripts"
sort "$work/cold.times" | while IFS=$'\t' read -r name cold; do
  warm=$(awk -F '\t' -v n="$name" '$1 == n { print $2 }' "$work/warm.times")
  printf '| &nbsp;&nbsp;%s | %s s | %s s |\n' "$name" "$cold" "${warm:--}"
done
row total total
