#!/usr/bin/env bash
# Times what the JSON output costs beside the plain output of TREE, hot cache, RUNS times
# each in turn: the scan, the scan with its folders as JSON (scan --json), with every file too
# (scan --json --files), and the hunt's file phases (all but the duplicate phase, which reads
# the files) quiet and as JSON. Prints the median wall time, the ratio to the plain scan and
# the peak memory of each.
#   Usage: bench/json-compare.sh TREE [RUNS]              (build first: build/)
#   BASELINE=OTHER/vorsetta-cli bench/json-compare.sh TREE   also times another build (say,
#                                                          one of main) in the same turns,
#                                                          its rows marked "base-"
set -euo pipefail
tree="$(realpath "$1")"
runs="${2:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/timing.sh"
use_cli

private_work

phases=temporary,zero-size,same-name,links,oldest,greatest
declare -A commands
order=()
# Adds the commands of the vorsetta-cli PROGRAM, their names starting with PREFIX.
add_commands() {
    local prefix="$1" program="$2"
    commands[${prefix}scan]="$program scan $tree"
    commands[${prefix}scan-json]="$program scan --json $tree"
    commands[${prefix}scan-files]="$program scan --json --files $tree"
    commands[${prefix}hunt]="$program hunt --quiet --phases $phases $tree"
    commands[${prefix}hunt-json]="$program hunt --json --phases $phases $tree"
    order+=("${prefix}scan" "${prefix}scan-json" "${prefix}scan-files" "${prefix}hunt"
        "${prefix}hunt-json")
}
add_commands "" "$cli"
[[ -n "${BASELINE:-}" ]] && add_commands base- "$(realpath "$BASELINE")"

for name in "${order[@]}"; do ${commands[$name]} >/dev/null 2>&1 || true; done # warm the cache

time_runs "$work" "$runs"
scan=$(echo "${walls[scan]}" | median)
echo "tree $tree: median of $runs hot runs, in turn"
printf '%-16s %10s %10s %12s\n' command "wall s" "ratio/scan" "peak MiB"
for name in "${order[@]}"; do
    wall=$(echo "${walls[$name]}" | median)
    peak=$(echo "${peaks[$name]}" | median)
    awk -v n="$name" -v w="$wall" -v d="$scan" -v p="$peak" \
        'BEGIN { printf "%-16s %10.3f %10.2f %12.1f\n", n, w, (d > 0 ? w / d : 0), p / 1024 }'
done
