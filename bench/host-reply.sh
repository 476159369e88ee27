#!/usr/bin/env bash
# Times sorvat-host from its start to its reply for one request, as a browser's sendNativeMessage runs it: a
# request for a site of the database and one with the page's own rules, beside `sorvatgen --site apple.com -n 1`
# (and `pwgen -s 16 1` where installed), in turns so that the machine's noise falls on all alike; best and median
# of RUNS. Uses the optimised benchmark build (bench/build.sh); SORVAT_HOST and SORVATGEN name other builds.
#   bench/host-reply.sh [RUNS]      default 200
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-200}
if [ -z "${SORVAT_HOST:-}" ] || [ -z "${SORVATGEN:-}" ]; then
    dir=$(bash "$top/bench/build.sh" sorvat-host sorvatgen)
fi
host=${SORVAT_HOST:-$dir/host/sorvat-host}
gen=${SORVATGEN:-$dir/cli/sorvatgen}
origin=chrome-extension://ddibehebffjccjoaajnpjbnkjilchhgb/

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$top/bench/timing.sh"

# One native-messaging frame: the length in the machine's byte order (little-endian here), then the message.
frame() {
    python3 -c 'import struct, sys; m = sys.argv[1].encode(); sys.stdout.buffer.write(struct.pack("=I", len(m)) + m)' "$1"
}
frame '{"action":"generate","host":"accounts.apple.com"}' >"$work/site"
frame '{"action":"generate","host":"example.com","passwordrules":"minlength: 12; required: upper; required: digit; allowed: lower;"}' >"$work/page"

site() { "$host" "$origin" <"$work/site"; }
page() { "$host" "$origin" <"$work/page"; }
sorvatgen() { "$gen" --site apple.com -n 1; }
pwgen16() { pwgen -s 16 1; }
names=(site page sorvatgen)
command -v pwgen >/dev/null && names+=(pwgen16)

# A reply must come before anything is timed.
[ "$(site | wc -c)" -gt 4 ] || { echo "sorvat-host gave no reply" >&2; exit 1; }
for ((i = 0; i < runs; i++)); do
    for name in "${names[@]}"; do
        elapsed "$name" >>"$work/$name.times"
        echo >>"$work/$name.times"
    done
done

printf '%d runs each, interleaved\n' "$runs"
for name in "${names[@]}"; do
    sort -n "$work/$name.times" | awk -v name="$name" '{ t[NR] = $1 } END {
        printf "%-10s best %7.2f ms   median %7.2f ms\n", name, t[1] * 1000, t[int((NR + 1) / 2)] * 1000 }'
done
