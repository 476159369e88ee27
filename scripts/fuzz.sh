#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for SECONDS (default 60) on its seed corpus
# (fuzz/corpus/TARGET) together with what earlier runs found (build-fuzz/corpus/TARGET, where new entries go).
# A crash, hang or broken property is minimised and shown, and the script fails.
#   fuzz.sh [SECONDS] [TARGET...]        all targets when none is named
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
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

failed=0
for target in "${targets[@]}"; do
    binary="$dir/fuzz/$target"
    found="$dir/corpus/$target"
    crashes="$dir/crashes/$target"
    log="$dir/logs/$target.log"
    mkdir -p "$found" "$crashes" "$dir/logs"
    options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -artifact_prefix="$crashes/"
             -print_final_stats=1)
    [ -f "$top/fuzz/dict/$target.dict" ] && options+=(-dict="$top/fuzz/dict/$target.dict")
    echo "== $target: $seconds s"
    touch "$crashes/.started"
    if "$binary" "${options[@]}" "$found" "$top/fuzz/corpus/$target" >"$log" 2>&1; then
        grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || tail -n 3 "$log"
        continue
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
