#!/usr/bin/env bash
# Draws the browser extension's toolbar and store icons from the program's own icon with headless Chromium (this
# ImageMagick reads no SVG). Run once after the icon changes and commit the result: Chromium cannot show an SVG
# there, and the build needs no image tools.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$top/resources/desktop/sorvat.svg" "$scratch/"
for size in 16 32 48 128; do
    printf '<!doctype html><body style="margin:0"><img src="sorvat.svg" width="%s" height="%s">' \
        "$size" "$size" >"$scratch/icon.html"
    /usr/lib/chromium/chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars \
        --user-data-dir="$scratch/profile" --default-background-color=00000000 --window-size=600,600 \
        --screenshot="$scratch/icon.png" "file://$scratch/icon.html" 2>/dev/null
    convert "$scratch/icon.png" -crop "${size}x${size}+0+0" -strip "PNG32:$top/webext/src/icons/sorvat-$size.png"
done
