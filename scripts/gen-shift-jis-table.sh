#!/usr/bin/env bash
# Writes persist/ShiftJisTable.inc from this machine's Qt "Shift_JIS" converter (through ICU): builds
# gen-shift-jis-table.cpp against Qt Core, runs it, and replaces the table only when the run succeeds.
#   scripts/gen-shift-jis-table.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -fPIC "$top/scripts/gen-shift-jis-table.cpp" $(pkg-config --cflags --libs Qt6Core) \
    -o "$work/gen-shift-jis-table"
qt=$(pkg-config --modversion Qt6Core)
icu=$(ldd "$(pkg-config --variable=libdir Qt6Core)/libQt6Core.so.6" | grep -o 'libicuuc\.so\.[0-9]*' | head -n1)
"$work/gen-shift-jis-table" "Qt ${qt}'s \"Shift_JIS\" converter (ICU ${icu##*.})" >"$work/ShiftJisTable.inc"
mv "$work/ShiftJisTable.inc" "$top/persist/ShiftJisTable.inc"
