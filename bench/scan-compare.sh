#!/usr/bin/env bash
# Scans TREE with vorsetta-cli and with du -sx (and ncdu, gdu when installed), hot cache,
# RUNS times each in turn, and prints the median wall time, the ratio to du and the peak
# memory of each.   Usage: bench/scan-compare.sh TREE [RUNS]   (build first: build/)
set -euo pipefail
tree="$(realpath "$1")"
runs="${2:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
cli="$here/../build/bin/vorsetta-cli"
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (apt-get install time)"; exit 2; }
source "$here/timing.sh"

declare -A commands=(
    [vorsetta]="$cli scan $tree"
    [du]="du -sx $tree"
)
order=(vorsetta du)
command -v ncdu >/dev/null && commands[ncdu]="ncdu -0 -x -o /dev/null $tree" && order+=(ncdu)
command -v gdu >/dev/null && commands[gdu]="gdu -n -x $tree" && order+=(gdu)

for name in "${order[@]}"; do ${commands[$name]} >/dev/null 2>&1 || true; done # warm the cache

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
time_runs "$work" "$runs"
du_wall=$(echo "${walls[du]}" | median)
printf '%-10s %10s %10s %12s\n' tool "wall s" "ratio/du" "peak MiB"
for name in "${order[@]}"; do
    print_row "$name" "$du_wall" 10
done
