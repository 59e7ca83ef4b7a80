#!/usr/bin/env bash
# Peak memory of vorsetta-cli on a chain of DEPTH nested folders (default 20000), one file
# in each: a scan, and a hunt of every phase (there are no copies in the chain). Prints the
# wall seconds and the peak resident MiB of each.   Usage: bench/deep-chain.sh [DEPTH]
# (build first with -DVORSETTA_BENCH=ON; BUILD names the build folder, default build/)
set -euo pipefail
depth="${1:-20000}"
here="$(cd "$(dirname "$0")" && pwd)"
build="${BUILD:-$here/../build}"
source "$here/timing.sh"
use_cli "$build"
work="$(mktemp -d)"
# The chain is deeper than rm -rf walks comfortably; find -delete goes bottom up.
trap 'find "$work" -depth -delete 2>/dev/null || true' EXIT
"$build/bin/make_chain" "$work/chain" "$depth"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" VORSETTA_CONFIG="$work/V.ini"
printf '%-6s %10s %12s\n' run "wall s" "peak MiB"
for command in scan hunt; do
    /usr/bin/time -o "$work/stats" -f '%e %M' "$cli" "$command" "$work/chain" >/dev/null 2>&1 ||
        echo "$command failed" >&2
    read -r wall peak <"$work/stats"
    awk -v n="$command" -v w="$wall" -v p="$peak" 'BEGIN { printf "%-6s %10.2f %12.1f\n", n, w, p / 1024 }'
done
