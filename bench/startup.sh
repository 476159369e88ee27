#!/usr/bin/env bash
# How quickly sorvatgen starts, beside pwgen: one password, one password by a site's rules, one passphrase, each run
# in turns with the others (bench/StartupTimes.cpp), with the peak resident memory of each; then the batches against
# the floor program as bench/compare-limit.sh times them. From the optimised benchmark build (bench/build.sh).
#   bench/startup.sh [rounds]    (default 300)
# Targets: sorvatgen -n 1 within 1.15x pwgen -s 16 1; --site apple.com and --words 6 each within 1.35x of -n 1;
# --words 6 --list ja within 1.1x of --words 6. Judged on the wall times' medians; the processor times' ratios follow
# for a loaded machine, whose waits for a core blur the wall times.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-300}
bash "$top/scripts/install-deps.sh" pwgen >/dev/null
dir=$(bash "$top/bench/build.sh" sorvatgen startup_times)
sorvatgen="$dir/cli/sorvatgen"

echo "sorvatgen loads: $(ldd "$sorvatgen" | awk '{print $1}' | tr '\n' ' ')"
table=$("$dir/bench/startup_times" "$rounds" \
    "pwgen -s 16 1" pwgen -s 16 1 -- \
    "sorvatgen -n 1" "$sorvatgen" -n 1 -- \
    "sorvatgen --site apple.com" "$sorvatgen" --site apple.com -n 1 -- \
    "sorvatgen --words 6" "$sorvatgen" --words 6 -n 1 -- \
    "sorvatgen --list ja --words 6" "$sorvatgen" --list ja --words 6 -n 1)
echo "$table"

# The medians' ratios against the targets: the wall times', then the processor times' (counted in fields from
# the table's right end, as the command names hold blanks).
median() { awk -v name="$1" -v from_right="$2" 'index($0, name) == 1 { print $(NF - from_right) }' <<<"$table"; }
check() {
    local what=$1 ours=$2 base=$3 limit=$4
    awk -v w="$what" -v a="$ours" -v b="$base" -v l="$limit" \
        'BEGIN { r = a / b; printf "%-44s %5.2fx (target %.2fx): %s\n", w, r, l, r <= l ? "met" : "NOT MET" }'
}
checks() {
    local column=$1
    local n1
    n1=$(median "sorvatgen -n 1" "$column")
    check "sorvatgen -n 1 against pwgen -s 16 1" "$n1" "$(median "pwgen -s 16 1" "$column")" 1.15
    check "--site apple.com against -n 1" "$(median "sorvatgen --site apple.com" "$column")" "$n1" 1.35
    check "--words 6 against -n 1" "$(median "sorvatgen --words 6" "$column")" "$n1" 1.35
    check "--list ja --words 6 against --words 6" "$(median "sorvatgen --list ja --words 6" "$column")" \
        "$(median "sorvatgen --words 6" "$column")" 1.1
}
checks 6
echo "processor time:"
checks 2

echo
echo "== batches against the floor program"
bash "$top/bench/compare-limit.sh"
