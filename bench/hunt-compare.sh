#!/usr/bin/env bash
# Times what a hunt and the JSON output cost beside the scan of TREE, hot cache, RUNS times
# each in turn: the scan alone, the scan with every file as JSON (scan --json --files), the
# hunt's file phases (all but the duplicate phase, whose cost is the reading of the files and
# which bench/dupes-compare.sh measures against jdupes), and the same-name phase alone; the
# hunts with --quiet, so that printing what they found is not counted.
# The temporary phase alone against the zero-size phase alone tells what the temporary list
# costs in memory (on a tree under $TMP every file is on it). Prints the median wall time, the
# ratio to the scan and the peak memory of each, the seconds the same-name phase adds to the
# scan and the bytes per file the temporary list adds.
#   Usage: bench/hunt-compare.sh TREE [RUNS]   (build first: build/)
# Trees: bench/make_tree (names repeat in every folder, so the same-name list holds every
# file; made under $TMP, every file is also on the temporary list), or a real one like /usr.
set -euo pipefail
tree="$(realpath "$1")"
runs="${2:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/timing.sh"
use_cli

private_work

declare -A commands=(
    [scan]="$cli scan $tree"
    [scan-json]="$cli scan --json --files $tree"
    [file-phases]="$cli hunt --quiet --phases temporary,zero-size,same-name,links,oldest,greatest $tree"
    [same-name]="$cli hunt --quiet --phases same-name $tree"
    [zero-size]="$cli hunt --quiet --phases zero-size $tree"
    [temporary]="$cli hunt --quiet --phases temporary $tree"
)
order=(scan scan-json file-phases same-name zero-size temporary)

for name in "${order[@]}"; do ${commands[$name]} >/dev/null 2>&1 || true; done # warm the cache

time_runs "$work" "$runs"
scan=$(echo "${walls[scan]}" | median)
echo "tree $tree: median of $runs hot runs, in turn"
printf '%-12s %10s %10s %12s\n' command "wall s" "ratio/scan" "peak MiB"
for name in "${order[@]}"; do
    print_row "$name" "$scan" 10
done
same=$(echo "${walls[same-name]}" | median)
awk -v h="$same" -v s="$scan" \
    'BEGIN { printf "same-name phase beyond the scan: %.3f s\n", h - s }'
files=$(find "$tree" -xdev -type f | wc -l)
temporary=$(echo "${peaks[temporary]}" | median)
zero=$(echo "${peaks[zero-size]}" | median)
awk -v t="$temporary" -v z="$zero" -v n="$files" \
    'BEGIN { printf "temporary list: %.1f bytes per file beyond the zero-size run\n", (t - z) * 1024 / n }'
