#!/usr/bin/env bash
# Draws the browser extension's toolbar and store icons from the program's own icon with headless Chromium (this
# ImageMagick reads no SVG). Run once after the icon changes and commit the result: Chromium cannot show an SVG
# there, and the build needs no image tools.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
for size in 16 32 48 128; do
    bash "$top/scripts/render-svg.sh" "$top/resources/desktop/sorvat.svg" "$size" "$top/webext/src/icons/sorvat-$size.png"
done
