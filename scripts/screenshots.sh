#!/usr/bin/env bash
# The README's pictures: the main window, the site dialog with 163.com and the passphrase dialog (English words, and
# Japanese ones with their kana), each with what 生成 made, in Japanese and in English, saved as
# docs/{main,site,passphrase,passphrase-japanese}-{ja,en}.png. The windows run under Xvfb with scratch XDG folders,
# so the user's preferences are neither read nor touched. Not a test; rerun it after any change to the layout.
#   scripts/screenshots.sh [BUILD_DIR]     default: the test tree, build-test/, where the gallery is built
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build-test}
[ -f "$dir/CMakeCache.txt" ] || bash "$top/scripts/build.sh" test >/dev/null
cmake --build "$dir" --target sorvat_screenshots >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$top/docs"
for lang in ja en; do
    # A fresh configuration for each language: the same first start that a new user sees.
    rm -rf "${scratch:?}"/*
    mkdir -m 700 "$scratch/runtime"
    env -u LC_ALL -u LC_MESSAGES LANGUAGE="$lang" LANG=C.UTF-8 \
        XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache" \
        XDG_STATE_HOME="$scratch/state" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb \
        ASAN_OPTIONS=detect_leaks=0 \
        xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$dir/tests/controls/gallery/sorvat_screenshots" "$top/docs"
done
