#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs them.
#   fuzz.sh [SECONDS] [TARGET...]     explores for SECONDS (default 60) each from its seed corpus (fuzz/corpus/TARGET)
#                                     and what earlier runs found (build-fuzz/corpus/TARGET, where new entries go)
#   fuzz.sh --replay [TARGET...]      the tests' regression run: every seed input once, then a short exploration
#                                     with a fixed seed and a fixed number of runs, so one tree gives one verdict
# A crash, hang or broken property is minimised and shown, and the script fails. All targets when none is named.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
replay=0
if [ "${1:-}" = --replay ]; then
    replay=1
    shift
    seconds=0
else
    seconds=${1:-60}
    shift || true
fi
# Inputs a replay explores from its seeds, with this libFuzzer seed: enough to shake each reader's branches,
# little enough to stay within a few seconds a target.
replay_runs=10000
replay_seed=1
# Qt seeds its hashes afresh in every process; a fixed seed keeps a replay's course the same from run to run.
((replay)) && export QT_HASH_SEED=0
fixed_layout=()
setarch "$(uname -m)" -R true 2>/dev/null && fixed_layout=(setarch "$(uname -m)" -R)
dir="$top/build-fuzz"
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
    echo "fuzz.sh: clang++ is missing; scripts/install-deps.sh installs it" >&2
    exit 2
fi

gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
# Optimised, with assertions and line tables for readable stacks.
args=(-DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only"
      -DSORVAT_FUZZ=ON -DSORVAT_TESTS=OFF -DSORVAT_BENCH=OFF)
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$dir" "${gen[@]}" "${args[@]}" >/dev/null
else
    cmake -S "$top" -B "$dir" "${args[@]}" >/dev/null
fi
cmake --build "$dir" --parallel "$(nproc)" --target sorvat_fuzzers

targets=("$@")
if ((${#targets[@]} == 0)); then
    for source in "$top"/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer"
export UBSAN_OPTIONS=print_stacktrace=1
# Targets that go through files keep them in a scratch folder there; memory is quicker than the disk.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

# Replays every seed input once, then explores from the seeds into a scratch folder that is thrown away, so that
# nothing a run finds changes the next run's verdict.
replay_target() {
    local name=$1 binary=$2 seeds=$3 log=$4
    shift 4
    local inputs=()
    mapfile -d '' -t inputs < <(find "$seeds" -type f -print0 | sort -z)
    echo "== $name: replaying ${#inputs[@]} inputs, then exploring $replay_runs runs with -seed=$replay_seed"
    if ((${#inputs[@]})) && ! "$binary" "$@" "${inputs[@]}" >"$log" 2>&1; then
        return 1
    fi
    local explored
    explored=$(mktemp -d)
    # Without address randomisation, as addresses reach the values the fuzzer sees compared.
    if ! "${fixed_layout[@]}" "$binary" "$@" -seed="$replay_seed" -runs="$replay_runs" "$explored" "$seeds" >>"$log" 2>&1; then
        rm -rf "$explored"
        return 1
    fi
    rm -rf "$explored"
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || tail -n 3 "$log"
}

failed=0
for target in "${targets[@]}"; do
    binary="$dir/fuzz/$target"
    found="$dir/corpus/$target"
    crashes="$dir/crashes/$target"
    log="$dir/logs/$target.log"
    mkdir -p "$found" "$crashes" "$dir/logs"
    options=(-timeout=20 -rss_limit_mb=2048 -artifact_prefix="$crashes/" -print_final_stats=1)
    [ -f "$top/fuzz/dict/$target.dict" ] && options+=(-dict="$top/fuzz/dict/$target.dict")
    touch "$crashes/.started"
    if ((replay)); then
        if replay_target "$target" "$binary" "$top/fuzz/corpus/$target" "$log" "${options[@]}"; then
            continue
        fi
    else
        echo "== $target: $seconds s"
        if "$binary" "${options[@]}" -max_total_time="$seconds" "$found" "$top/fuzz/corpus/$target" >"$log" 2>&1; then
            grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || tail -n 3 "$log"
            continue
        fi
    fi
    failed=1
    echo "== $target FAILED (log: $log)"
    grep -E 'property broken|ERROR|SUMMARY' "$log" | head -n 5 || tail -n 20 "$log"
    # What this run found; earlier finds stay in the folder.
    find "$crashes" -type f -newer "$crashes/.started" ! -name '*.min' ! -name '.started' | while read -r artifact; do
        minimised="$artifact.min"
        "$binary" -minimize_crash=1 -max_total_time=60 -timeout=20 -exact_artifact_path="$minimised" \
            "$artifact" >/dev/null 2>&1 || true
        [ -f "$minimised" ] || minimised="$artifact"
        echo "-- input $minimised ($(wc -c <"$minimised") bytes):"
        od -A d -c "$minimised" | head -n 40
        echo "-- what it does:"
        "$binary" "$minimised" 2>&1 | grep -v '^INFO:' | head -n 60 || true
    done
done
exit "$failed"
