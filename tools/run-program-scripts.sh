#!/usr/bin/env bash
# Runs the program scripts of a build (CTest label "program_e2e") inside the
# session tools/run-tests-in-session.sh made, and says how they went.
# Usage: run-program-scripts.sh <build folder> <log folder> [report file].
#
# A develop program talks to its stand-in on one port, so each script runs
# in a network namespace of its own (its own loopback, where its stand-in
# takes the port) and with an X server of its own (tools/with-display.sh).
# The scripts are dealt to groups that run side by side, each group's
# scripts one at a time: one group per two cores and per 2 GiB of free
# memory (MOVRA_PROGRAM_E2E_GROUPS sets the number), one group without
# namespaces (not root). Longest first, by the times of the last run kept
# in the build folder (program-script-times.tsv), else by the checked-in
# table beside this file, so that the groups end together. A script that
# fails runs once more, unless it measures (label "program_e2e_measures"):
# those run once, alone, after the groups, so that no other script's load
# moves what they measure.
# MOVRA_PROGRAM_E2E_ONLY (a regular expression) picks some of the scripts.
# The report file gets the five slowest scripts and which passed at the
# first try; the exit status is 0 when every script passed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:?usage: run-program-scripts.sh <build folder> <log folder> [report file]}
logs=${2:?usage: run-program-scripts.sh <build folder> <log folder> [report file]}
report=${3:-/dev/stdout}
kept=$dir/program-script-times.tsv
table=$here/program-script-times.tsv
mkdir -p "$logs"

listed() { # label regex
  ctest --test-dir "$dir" -N -L "$1" | sed -n 's/^ *Test *#[0-9]*: //p'
}
mapfile -t names < <(listed '^program_e2e$' | grep -E -- "${MOVRA_PROGRAM_E2E_ONLY:-.}" || true)
if [ "${#names[@]}" = 0 ]; then
  echo "error: the build in $dir registered no program scripts" >&2
  exit 1
fi
mapfile -t measuring < <(listed '^program_e2e_measures$')
measures() { local m; for m in "${measuring[@]}"; do [ "$m" = "$1" ] && return 0; done; return 1; }
shared=()
alone=()
for name in "${names[@]}"; do
  if measures "$name"; then alone+=("$name"); else shared+=("$name"); fi
done

isolated=()
if unshare --net -- sh -c 'ip link set lo up' 2>/dev/null; then
  isolated=(unshare --net -- sh -c 'ip link set lo up && exec "$@"' sh)
  cores=$(nproc)
  free_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
  groups=$(( cores / 2 ))
  by_memory=$(( free_kib / (2 * 1024 * 1024) ))
  (( by_memory < groups )) && groups=$by_memory
  groups=${MOVRA_PROGRAM_E2E_GROUPS:-$groups}
  (( groups < 1 )) && groups=1
else
  echo "warning: no network namespaces here; the program scripts run one at a time" >&2
  groups=1
fi
(( groups > ${#shared[@]} )) && groups=${#shared[@]}

# Longest first, each to the group with the least time so far; a script
# with no time yet counts as the longest.
if [ -s "$kept" ]; then times=$kept; else times=$table; fi
mapfile -t dealt < <(
  [ "${#shared[@]}" = 0 ] || printf '%s\n' "${shared[@]}" | awk -F '\t' -v times="$times" '
    BEGIN { while ((getline line < times) > 0) { split(line, f, "\t"); known[f[1]] = f[2]
                                                 if (f[2] > longest) longest = f[2] } }
    { seconds = ($0 in known) ? known[$0] : longest + 1; print seconds "\t" $0 }' |
  sort -t $'\t' -k1,1nr -k2,2 |
  awk -F '\t' -v groups="$groups" '
    { best = 0
      for (g = 1; g < groups; g++) if (load[g] < load[best]) best = g
      load[best] += $1; print best "\t" $2 }')

# One group: its scripts one at a time; a line "<name> <run> <status> <s>"
# per run into its results file.
run_group() { # group number
  local k=$1 entry name run status started
  for entry in "${dealt[@]}"; do
    [ "${entry%%$'\t'*}" = "$k" ] || continue
    name=${entry#*$'\t'}
    for run in 1 2; do
      started=$(date +%s)
      status=0
      "${isolated[@]}" ctest --test-dir "$dir" --output-on-failure -L '^program_e2e$' -R "^${name//./\\.}\$" \
        > "$logs/$name.$run.log" 2>&1 || status=$?
      printf '%s %s %s %s\n' "$name" "$run" "$status" "$(( $(date +%s) - started ))" >> "$logs/group-$k.results"
      { [ "$status" = 0 ] || measures "$name"; } && break
    done
  done
}

start=$(date +%s)
pids=()
for (( k = 0; k < groups; k++ )); do
  : > "$logs/group-$k.results"
  run_group "$k" &
  pids+=("$!")
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
# The measuring scripts, one at a time on a machine the groups left.
: > "$logs/group-alone.results"
for name in "${alone[@]}"; do
  dealt+=("alone"$'\t'"$name")
done
run_group alone

cat "$logs"/group-*.results > "$logs/results"
# Every run's output, in the order the scripts were dealt.
for entry in "${dealt[@]}"; do
  name=${entry#*$'\t'}
  for run in 1 2; do
    [ -f "$logs/$name.$run.log" ] || continue
    echo "--- $name (run $run, group ${entry%%$'\t'*})"
    cat "$logs/$name.$run.log"
  done
done

# The times of this run's first tries, for the next run's dealing; those
# of scripts this run left out stay.
{ awk '$2 == 1 { print $1 "\t" $4 }' "$logs/results"; cat "$kept" 2>/dev/null || true; } |
  awk -F '\t' '!seen[$1]++' > "$kept.new" && mv -f "$kept.new" "$kept"

first=$(awk '$2 == 1 && $3 == 0 { n++ } END { print n + 0 }' "$logs/results")
second=$(awk '$2 == 2 && $3 == 0 { printf "%s%s", sep, $1; sep = ", " }' "$logs/results")
failed=$(awk '{ last[$1] = $3 } END { for (n in last) if (last[n] != 0) { printf "%s%s", sep, n; sep = ", " } }' \
  "$logs/results")
{
  echo "five slowest program scripts (first run, s):"
  awk '$2 == 1 { print $4 "\t" $1 }' "$logs/results" | sort -k1,1nr | awk 'NR <= 5 { print "  " $0 }'
  echo "program scripts: $groups group(s), $(( $(date +%s) - start )) s"
  echo "program scripts passed at the first try: $first of ${#names[@]}"
  echo "program scripts that needed a second run: ${second:-none}"
  [ -z "$failed" ] || echo "program scripts that failed: $failed"
} >> "$report"
[ -z "$failed" ]
