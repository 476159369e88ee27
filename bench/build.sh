#!/usr/bin/env bash
# Builds the given targets in the optimised benchmark build, build-bench/, which the bench scripts share, and
# prints its folder.
#   bench/build.sh TARGET...
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir="$top/build-bench"
gen=()
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    gen=(-G Ninja)
fi
cmake -S "$top" -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DSORVAT_TESTS=OFF -DSORVAT_BENCH=ON >/dev/null
cmake --build "$dir" --target "$@" --parallel "$(nproc)" >/dev/null
echo "$dir"
