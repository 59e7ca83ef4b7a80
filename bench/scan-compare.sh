#!/usr/bin/env bash
# Scans TREE with vorsetta-cli and with du -sx (and ncdu, gdu when installed), hot cache,
# RUNS times each in turn, and prints the median wall time, the ratio to du and the peak
# memory of each.   Usage: bench/scan-compare.sh TREE [RUNS]   (build first: build/)
set -euo pipefail
tree="$1"
runs="${2:-5}"
cli="$(dirname "$0")/../build/src/cli/vorsetta-cli"
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (apt-get install time)"; exit 2; }

declare -A commands=(
    [vorsetta]="$cli scan $tree"
    [du]="du -sx $tree"
)
command -v ncdu >/dev/null && commands[ncdu]="ncdu -0 -x -o /dev/null $tree"
command -v gdu >/dev/null && commands[gdu]="gdu -n -x $tree"

for name in "${!commands[@]}"; do ${commands[$name]} >/dev/null 2>&1 || true; done # warm the cache

stats="$(mktemp)"
trap 'rm -f "$stats"' EXIT
declare -A walls peaks
for ((i = 0; i < runs; i++)); do
    for name in "${!commands[@]}"; do
        /usr/bin/time -o "$stats" -f '%e %M' ${commands[$name]} >/dev/null 2>&1 || true
        out=$(tail -n 1 "$stats")
        walls[$name]+="${out% *} "
        peaks[$name]+="${out#* } "
    done
done
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
du_wall=$(echo "${walls[du]}" | median)
printf '%-10s %10s %10s %12s\n' tool "wall s" "ratio/du" "peak MiB"
for name in vorsetta du ncdu gdu; do
    [ -n "${walls[$name]:-}" ] || continue
    wall=$(echo "${walls[$name]}" | median)
    peak=$(echo "${peaks[$name]}" | median)
    awk -v n="$name" -v w="$wall" -v d="$du_wall" -v p="$peak" \
        'BEGIN { printf "%-10s %10.3f %10.2f %12.1f\n", n, w, (d > 0 ? w / d : 0), p / 1024 }'
done
