#!/usr/bin/env bash
# Scans TREE with vorsetta-cli, du -sx, ncdu and gdu (when installed) and the bare parallel
# walk (the scan's pool of threads listing every folder, nothing kept), hot cache, RUNS times
# each in turn, and prints the median wall time, its ratios to du, to gdu and to the bare
# walk, the median CPU time (user + system) and the median peak memory of each.
#   Usage: bench/scan-compare.sh TREE [RUNS]        (build first: build-bench/, see below)
#   PIN=0,1 bench/scan-compare.sh TREE               runs every command on those cores alone
# The benchmarks build with: cmake -B build-bench -DVORSETTA_BENCH=ON && cmake --build build-bench
set -euo pipefail
tree="$(realpath "$1")"
runs="${2:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
build="${BUILD:-$here/../build-bench}"
source "$here/timing.sh"
use_cli "$build"
bare="$build/bin/bare_walk"
pin=""
[[ -n "${PIN:-}" ]] && pin="taskset -c $PIN"

declare -A commands=(
    [vorsetta]="$pin $cli scan $tree"
    [bare]="$pin $bare $tree"
    [du]="$pin du -sx $tree"
)
order=(vorsetta bare du)
command -v ncdu >/dev/null && commands[ncdu]="$pin ncdu -0 -o /dev/null -x $tree" && order+=(ncdu)
command -v gdu >/dev/null && commands[gdu]="$pin gdu -n -p -x $tree" && order+=(gdu)

for name in "${order[@]}"; do ${commands[$name]} >/dev/null 2>&1 || true; done # warm the cache

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
time_runs "$work" "$runs"
base() { echo "${walls[$1]:-}" | median; }
du_wall=$(base du)
gdu_wall=$(base gdu)
bare_wall=$(base bare)
printf '%-10s %8s %8s %8s %8s %8s %10s\n' tool "wall s" "/du" "/gdu" "/bare" "cpu s" "peak MiB"
for name in "${order[@]}"; do
    wall=$(echo "${walls[$name]}" | median)
    cpu=$(echo "${cpus[$name]}" | median)
    peak=$(echo "${peaks[$name]}" | median)
    awk -v n="$name" -v w="$wall" -v d="$du_wall" -v g="${gdu_wall:-0}" -v b="$bare_wall" \
        -v c="$cpu" -v p="$peak" 'BEGIN {
            printf "%-10s %8.4f %8.3f %8.3f %8.3f %8.2f %10.1f\n", n, w, w / d,
                (g > 0 ? w / g : 0), w / b, c, p / 1024 }'
done
