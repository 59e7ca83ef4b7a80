#!/usr/bin/env bash
# Scans each TREE with vorsetta-cli on one thread and on the default threads and prints the
# peak memory of each run beside the budget of 16 MiB and 100 bytes per file, and the bytes
# per file the scan took beyond the 16 MiB.
#   Usage: bench/scan-memory.sh TREE...      (build first: build-bench/, see scan-compare.sh)
# bench/make_tree makes trees of any size: build-bench/bin/make_tree DIR FILES
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${BUILD:-$here/../build-bench}"
source "$here/timing.sh"
use_cli "$build"
private_work
printf '%-24s %8s %10s %10s %10s %12s\n' tree threads files "peak MiB" "budget" "B/file>16M"
for tree in "$@"; do
    for threads in 1 default; do
        option=()
        [[ "$threads" == 1 ]] && option=(--threads 1)
        /usr/bin/time -o "$work/stats" -f '%M' "$cli" scan "${option[@]}" "$tree" \
            >"$work/out" 2>/dev/null
        peak=$(tail -n 1 "$work/stats")
        files=$(grep -o '[0-9]* files' "$work/out" | awk '{n += $1} END {print n}')
        awk -v t="$(basename "$tree")" -v th="$threads" -v f="$files" -v p="$peak" 'BEGIN {
            printf "%-24s %8s %10d %10.1f %10.1f %12.1f\n", t, th, f, p / 1024,
                16 + 100 * f / 1048576, (p * 1024 - 16 * 1048576) / (f > 0 ? f : 1) }'
    done
done
