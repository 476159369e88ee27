#!/usr/bin/env bash
# Configures and builds one flavour: build.sh release|test [cmake args...]
#   release -> build/        optimised, what the run command starts
#   test    -> build-test/   AddressSanitizer + UndefinedBehaviorSanitizer, warnings fatal
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
shift || true
case "$flavour" in
    release) dir="$top/build"; args=(-DCMAKE_BUILD_TYPE=Release -DSORVAT_TESTS=OFF -DSORVAT_BENCH=OFF) ;;
    test) dir="$top/build-test"; args=(-DCMAKE_BUILD_TYPE=Debug -DSORVAT_SANITIZE=ON -DSORVAT_WERROR=ON -DSORVAT_BENCH=OFF) ;;
    *) echo "usage: $0 release|test" >&2; exit 2 ;;
esac
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
# A compiler cache, where the machine has one, shared by every clone: paths inside the clone are hashed relative to it.
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=$top
    gen+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$dir" "${gen[@]}" "${args[@]}" "$@"
else
    cmake -S "$top" -B "$dir" "${args[@]}" "$@" >/dev/null
fi
cmake --build "$dir" --parallel "$(nproc)"
