# Shared by the bench scripts: finds vorsetta-cli, makes a private work folder, and times
# whole commands, hot cache, from `commands` (a tool's name to its command line) and `order`
# (the names, in the order they run), which a script fills after sourcing this; then prints
# their medians.

declare -A walls peaks cpus

# Sets cli to the vorsetta-cli of the build folder BUILD (build/ when not given), and makes
# sure it and /usr/bin/time are there.
use_cli() {
    local build="${1:-$here/../build}"
    cli="$build/bin/vorsetta-cli"
    [ -x "$cli" ] || { echo "build vorsetta-cli first (cmake --build $build)"; exit 2; }
    command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (apt-get install time)"; exit 2; }
}

# Makes the folder $work, removed at exit, and points vorsetta-cli at a settings file in it,
# so that the user's is neither read nor written.
private_work() {
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    export VORSETTA_CONFIG="$work/Vorsetta.ini"
}

# Runs every command of `order` RUNS times in turn in the folder DIR under /usr/bin/time, and
# adds each run's wall seconds to walls[NAME], its peak memory in KiB to peaks[NAME] and its
# CPU seconds (user and system) to cpus[NAME].
time_runs() {
    local dir="$1" runs="$2" i name start wall peak user system
    for ((i = 0; i < runs; i++)); do
        for name in "${order[@]}"; do
            # The wall time to the microsecond (time's own has two decimals), with the small
            # cost of starting time itself.
            start=$EPOCHREALTIME
            (cd "$dir" && /usr/bin/time -o "$dir/stats" -f '%M %U %S' ${commands[$name]} \
                >/dev/null 2>&1) || true
            wall=$(awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { print e - s }')
            read -r peak user system < <(tail -n 1 "$dir/stats")
            walls[$name]+="$wall "
            peaks[$name]+="$peak "
            cpus[$name]+="$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }') "
        done
    done
}

# The median of the numbers on stdin.
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# One row of the table: NAME, its median wall time, the ratio of that to BASE seconds in a
# column RATIO_WIDTH wide, and its median peak memory in MiB.
print_row() {
    local name="$1" base="$2" width="$3" wall peak
    wall=$(echo "${walls[$name]}" | median)
    peak=$(echo "${peaks[$name]}" | median)
    awk -v n="$name" -v w="$wall" -v d="$base" -v p="$peak" -v r="$width" \
        'BEGIN { printf "%-10s %10.3f %*.2f %12.1f\n", n, w, r, (d > 0 ? w / d : 0), p / 1024 }'
}
