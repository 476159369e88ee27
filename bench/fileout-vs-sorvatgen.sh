#!/usr/bin/env bash
# Times the window's batch command (its writing step, bench/fileout) against sorvatgen writing the same batch:
# COUNT passwords of LENGTH characters with CR LF, alternating the two for RUNS rounds, and prints each run, the
# best and the median of each, for the whole processes and for the window's writing step alone. Uses the optimised benchmark build (bench/build.sh, shared with compare-limit.sh);
# SORVATGEN and FILEOUT_BENCH name other builds of the two programs.
#
#   bench/fileout-vs-sorvatgen.sh [COUNT [LENGTH [RUNS]]]      defaults 999999 255 5
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-999999}
length=${2:-255}
runs=${3:-5}

build=""
if [ -z "${SORVATGEN:-}" ] || [ -z "${FILEOUT_BENCH:-}" ]; then
    build=$(bash "$top/bench/build.sh" sorvatgen fileout_batch_bench)
fi
gen=${SORVATGEN:-$build/cli/sorvatgen}
win=${FILEOUT_BENCH:-$build/bench/fileout/fileout_batch_bench}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
expected=$((count * (length + 2)))

now() { date +%s%N; }
# Runs a program that writes $work/NAME.txt; prints its elapsed milliseconds, then what it printed.
run() { # name command...
    local name=$1 out=$work/$1.txt start end size printed
    shift
    start=$(now)
    printed=$("$@" 2>"$work/stderr") || { cat "$work/stderr" >&2; exit 1; }
    end=$(now)
    size=$(stat -c %s "$out")
    if [ "$size" -ne "$expected" ]; then
        echo "$name wrote $size bytes, expected $expected" >&2
        exit 1
    fi
    rm -f "$out"
    echo "$(((end - start) / 1000000)) $printed"
}

# Whole processes, and the window's writing step alone as fileout_batch_bench times it: the process also starts a
# GUI application, which the command does not wait for once the window is up.
all_gen=()
all_win=()
all_step=()
printf '%-6s %12s %12s %14s\n' run sorvatgen fileout "fileout step"
for ((i = 1; i <= runs; i++)); do
    read -r g _ < <(run gen "$gen" -n "$count" -l "$length" --eol crlf -o "$work/gen.txt")
    read -r w step _ < <(run win "$win" "$work/win.txt" "$count" "$length" crlf)
    printf '%-6s %9s ms %9s ms %11s ms\n' "$i" "$g" "$w" "$step"
    all_gen+=("$g")
    all_win+=("$w")
    all_step+=("$step")
done
best() { printf '%s\n' "$@" | sort -n | head -1; }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
for stat in best median; do
    g=$($stat "${all_gen[@]}")
    w=$($stat "${all_win[@]}")
    s=$($stat "${all_step[@]}")
    printf '%-6s %9s ms %9s ms %11s ms   fileout/sorvatgen = %s, step/sorvatgen = %s\n' "$stat" "$g" "$w" "$s" \
        "$(ratio "$w" "$g")" "$(ratio "$s" "$g")"
done
