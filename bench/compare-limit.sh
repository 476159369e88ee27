#!/usr/bin/env bash
# Times sorvatgen against the floor program (bench/FloorBatch.cpp: uniform passwords from a ChaCha20 stream, no pools
# or shuffles) in the same run, and prints the ratios and the peak memory of each. Both come from the optimised
# benchmark build (bench/build.sh).
#   bench/compare-limit.sh [runs]    (best of runs, default 9)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
dir=$(bash "$top/bench/build.sh" sorvatgen floor_batch)
sorvatgen="$dir/cli/sorvatgen"
limit="$dir/bench/floor_batch"
[ -x /usr/bin/time ] || { echo "GNU time is missing: bash scripts/install-deps.sh" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

source "$top/bench/timing.sh"

# Peak resident memory of one run, in KiB.
peak() { /usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -1; }

# The two programs run in turns, so that both meet the same load on a shared machine; the best time of each counts.
# The counts are the largest sorvatgen accepts (its limit is 999999), the same for both programs.
compare() {
    local name=$1 target=$2 len=$3 count=$4 alphabet=$5 eol=$6
    shift 6
    local ours=("$sorvatgen" -n "$count" -l "$len" --eol "$eol" "$@" -o "$out/ours")
    local floor=("$limit" "$len" "$count" "$alphabet" "$eol" "$out/floor")
    local bestOurs="" bestFloor=""
    for ((i = 0; i < runs; i++)); do
        bestOurs=$(lesser "$(elapsed "${ours[@]}")" "$bestOurs")
        bestFloor=$(lesser "$(elapsed "${floor[@]}")" "$bestFloor")
    done
    [ "$(stat -c %s "$out/ours")" = "$(stat -c %s "$out/floor")" ] || { echo "$name: output sizes differ" >&2; exit 1; }
    awk -v n="$name" -v o="$bestOurs" -v f="$bestFloor" -v t="$target" -v orss="$(peak "${ours[@]}")" \
        -v frss="$(peak "${floor[@]}")" 'BEGIN {
        printf "%-20s sorvatgen %7.4f s  floor %7.4f s  ratio %5.2f (target %s)  max RSS %d KiB / %d KiB\n",
               n, o, f, (f > 0) ? o / f : 0, t, orss, frss }'
}

echo "best of $runs runs on $(nproc) cores"
compare "16 chars x 999999" "<= 1.5" 16 999999 62 lf
compare "255 chars x 999999" "<= 1.2" 255 999999 95 crlf --symbols on
