#!/usr/bin/env bash
# Finds the duplicate files of TREE with vorsetta-cli (scan and duplicate phase, the way
# jdupes also walks and compares) and with jdupes -r -q, fdupes -r -q and rmlint, hot cache,
# RUNS times each in turn. Prints the median wall time, the ratio to jdupes and the peak
# memory of each, the time of vorsetta-cli's scan alone and so of the duplicate phase alone
# (the difference: the scan does not dominate, so no separate driver is needed), then
# checks that the duplicate sets agree (bench/dupe_sets.py says what differs by design).
#   Usage: bench/dupes-compare.sh TREE [RUNS]   (build first: build/)
# BASELINE=/path/to/vorsetta-cli (another build, such as main's) runs that one too, in turn
# with the others, and prints its duplicate phase alone beside this build's.
# PEERS="jdupes" keeps the other tools out (jdupes is the yardstick; the slower two make a
# locked run long, most of all under taskset -c 0).
# Missing tools are installed with apt-get when we may, and left out with a message if not.
set -euo pipefail
peers="${PEERS:-jdupes fdupes rmlint}"
tree="$(realpath "$1")"
runs="${2:-3}"
here="$(cd "$(dirname "$0")" && pwd)"

for tool in $peers time; do
    [ -x "/usr/bin/$tool" ] && continue
    if [ "$(id -u)" = 0 ] && apt-get install -y "$tool" >/dev/null 2>&1; then
        echo "installed $tool"
    else
        echo "$tool is missing and could not be installed: left out"
    fi
done
source "$here/timing.sh"
use_cli

private_work

declare -A commands=(
    [vorsetta]="$cli hunt --phases dupes --dupes-by crc --json $tree"
    [scan-only]="$cli scan $tree"
)
order=(vorsetta scan-only)
if [ -n "${BASELINE:-}" ]; then
    commands[baseline]="$BASELINE hunt --phases dupes --dupes-by crc --json $tree"
    commands[base-scan]="$BASELINE scan $tree"
    order+=(baseline base-scan)
fi
# -r of rmlint takes hidden files in, as the others do; -T df keeps it to duplicate files.
wanted() { [[ " $peers " == *" $1 "* ]] && [ -x "/usr/bin/$1" ]; }
wanted jdupes && commands[jdupes]="jdupes -r -q $tree" && order+=(jdupes)
wanted fdupes && commands[fdupes]="fdupes -r -q $tree" && order+=(fdupes)
wanted rmlint && commands[rmlint]="rmlint -T df -r -o fdupes:stdout $tree" &&
    order+=(rmlint)

for name in "${order[@]}"; do # warm the cache and keep each tool's list
    (cd "$work" && ${commands[$name]} >"$work/$name.out" 2>/dev/null) || true
done

time_runs "$work" "$runs"
base=$(echo "${walls[jdupes]:-${walls[vorsetta]}}" | median)
echo "tree $tree: $(find "$tree" -xdev -type f | wc -l) files," \
    "$(du -sxb "$tree" | cut -f1) bytes; median of $runs hot runs"
printf '%-10s %10s %12s %12s\n' tool "wall s" "ratio/jdupes" "peak MiB"
for name in "${order[@]}"; do
    print_row "$name" "$base" 12
done
phase_alone() { # NAME HUNT SCAN
    local hunt scan
    hunt=$(echo "${walls[$2]}" | median)
    scan=$(echo "${walls[$3]}" | median)
    awk -v n="$1" -v h="$hunt" -v s="$scan" -v d="$base" -v c="$2 - $3" 'BEGIN { printf \
        "%s duplicate phase alone (%s): %.3f s, ratio/jdupes %.2f\n", n, c, h - s,
        (d > 0 ? (h - s) / d : 0) }'
}
phase_alone vorsetta vorsetta scan-only
[ -n "${BASELINE:-}" ] && phase_alone baseline baseline base-scan

lists=()
for name in $peers; do
    [ -n "${commands[$name]:-}" ] && lists+=("$name=$work/$name.out")
done
if [ -n "${BASELINE:-}" ]; then
    if cmp -s "$work/vorsetta.out" "$work/baseline.out"; then
        echo "baseline: the same JSON, byte for byte"
    else
        echo "baseline: the JSON DIFFERS"
    fi
fi
python3 "$here/dupe_sets.py" "$work/vorsetta.out" "${lists[@]}"
