#!/usr/bin/env bash
# Times sorvatgen writing passphrases against the same program writing passwords, per byte written: COUNT
# passphrases of six words of the built-in list and COUNT passwords of 40 characters, in turns, best of RUNS. Uses
# the optimised benchmark build (bench/build.sh); SORVATGEN names another build.
#   bench/words-vs-passwords.sh [COUNT [RUNS]]      defaults 999999 9
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-999999}
runs=${2:-9}
gen=${SORVATGEN:-$(bash "$top/bench/build.sh" sorvatgen)/cli/sorvatgen}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

source "$top/bench/timing.sh"

words=("$gen" --words 6 -n "$count" -o "$out/words")
passwords=("$gen" -n "$count" -l 40 -o "$out/passwords")
bestWords="" bestPasswords=""
for ((i = 0; i < runs; i++)); do
    bestWords=$(lesser "$(elapsed "${words[@]}")" "$bestWords")
    bestPasswords=$(lesser "$(elapsed "${passwords[@]}")" "$bestPasswords")
done
awk -v w="$bestWords" -v p="$bestPasswords" -v wb="$(stat -c %s "$out/words")" -v pb="$(stat -c %s "$out/passwords")" \
    -v n="$count" -v r="$runs" 'BEGIN {
    printf "best of %d runs, %d lines each\n", r, n
    printf "%-28s %8.4f s %11d bytes %7.2f ns/byte %7.1f MB/s\n", "--words 6", w, wb, w * 1e9 / wb, wb / w / 1e6
    printf "%-28s %8.4f s %11d bytes %7.2f ns/byte %7.1f MB/s\n", "-l 40", p, pb, p * 1e9 / pb, pb / p / 1e6
    printf "passphrases per byte take %.2f of the time of passwords per byte\n", (w / wb) / (p / pb) }'
