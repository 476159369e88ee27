#!/usr/bin/env bash
# Hashed batches: sorvatgen --hash yescrypt at its default cost, 1,000 passwords, on every core and on one thread,
# against the floor program (bench/HashFloor.cpp: one crypt_rn a password on one thread; beside it, the same with a
# second call that checks each hash), run in turns so that all meet the same load; the median of each counts. Then
# hashes per second and peak memory for every scheme. From the optimised benchmark build (bench/build.sh).
#   bench/hash-batch.sh [rounds] [count]    (default 5 rounds of 1000)
# Targets: every core (2 here) at most 0.55x the floor; --jobs 1 within 1.05x of it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
count=${2:-1000}
dir=$(bash "$top/bench/build.sh" sorvatgen hash_floor)
sorvatgen="$dir/cli/sorvatgen"
floor="$dir/bench/hash_floor"
[ -x /usr/bin/time ] || { echo "GNU time is missing: bash scripts/install-deps.sh" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
source "$top/bench/timing.sh"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
peak() { /usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -1; }
# Elapsed and processor seconds (user and system) of one run: the processor time is the work done, which other
# programs on the machine lengthen far less than they lengthen the elapsed time.
measured() {
    /usr/bin/time -f "%e %U %S" -o "$out/time" "$@" >/dev/null
    awk '{ printf "%.2f %.2f", $1, $2 + $3 }' "$out/time"
}

# The floor run as one process per core, each with its share: what this machine's cores give at best, with no
# memory or lock shared between the hashers.
cores=$(nproc)
floor_split() {
    for ((i = 0; i < cores; i++)); do "$floor" '$y$' $(((count + cores - 1) / cores)) "$out/split.$i" & done
    wait
}

names=(floor floor-checked floor-split all-cores one-thread)
commands=(
    "$floor \$y\$ $count $out/floor"
    "$floor \$y\$ $count $out/floor --check"
    "floor_split"
    "$sorvatgen -n $count -l 16 --hash yescrypt --quiet -o $out/ours"
    "$sorvatgen -n $count -l 16 --hash yescrypt --jobs 1 --quiet -o $out/ours"
)
declare -A times cpus
echo "yescrypt (default cost), $count passwords, $rounds rounds in turns, $(nproc) cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((r = 0; r < rounds; r++)); do
    for i in "${!names[@]}"; do
        if [ "${names[i]}" = floor-split ]; then
            times[${names[i]}]+="$(elapsed floor_split) "
            continue
        fi
        # shellcheck disable=SC2086
        read -r wall cpu <<<"$(measured ${commands[i]})"
        times[${names[i]}]+="$wall "
        cpus[${names[i]}]+="$cpu "
    done
done
[ "$(wc -l <"$out/ours")" = "$count" ] && [ "$(wc -l <"$out/floor")" = "$count" ] || { echo "wrong line counts" >&2; exit 1; }
declare -A med cpu
for name in "${names[@]}"; do
    med[$name]=$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)
    printf "%-16s median %8.3f s   runs: %s\n" "$name" "${med[$name]}" "${times[$name]}"
done
for name in "${!cpus[@]}"; do
    cpu[$name]=$(tr ' ' '\n' <<<"${cpus[$name]}" | grep . | median)
done
for name in "${names[@]}"; do
    [ -n "${cpu[$name]:-}" ] && printf "%-16s median %8.3f s of processor time   runs: %s\n" "$name" "${cpu[$name]}" "${cpus[$name]}"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
check() {
    awk -v w="$1" -v a="$2" -v b="$3" -v l="$4" \
        'BEGIN { r = a / b; printf "%-44s %5.2fx (target %.2fx): %s\n", w, r, l, r <= l ? "met" : "NOT MET" }'
}
check "every core against the floor" "${med[all-cores]}" "${med[floor]}" 0.55
awk -v a="${med[floor-split]}" -v b="${med[floor]}" -v c="$cores" -v o="${med[all-cores]}" 'BEGIN {
    printf "%-44s %5.2fx (no target: the bound of %d cores)\n", "the floor split over one process per core", a / b, c
    printf "%-44s %5.2fx (no target: 1 is the bound)\n", "every core against the floor split", o / a }'

check "--jobs 1 against the floor" "${med[one-thread]}" "${med[floor]}" 1.05
awk -v a="${cpu[one-thread]}" -v b="${cpu[floor]}" -v c="${cpu[all-cores]}" 'BEGIN {
    printf "%-44s %5.2fx (no target: the work done)\n", "--jobs 1 against the floor, processor time", a / b
    printf "%-44s %5.2fx (no target: the work done)\n", "every core against the floor, processor time", c / b }'

echo
echo "== every scheme at its default cost, every core: hashes per second and peak memory"
for scheme in yescrypt sha512crypt bcrypt argon2id; do
    n=$count
    [ "$scheme" = argon2id ] && n=$((count / 5))
    t=$(elapsed "$sorvatgen" -n "$n" -l 16 --hash "$scheme" --quiet -o "$out/s")
    rss=$(peak "$sorvatgen" -n "$n" -l 16 --hash "$scheme" --quiet -o "$out/s")
    awk -v s="$scheme" -v n="$n" -v t="$t" -v m="$rss" \
        'BEGIN { printf "%-12s %6d in %7.3f s  %8.1f hashes/s  peak RSS %7d KiB\n", s, n, t, n / t, m }'
done
