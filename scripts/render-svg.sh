#!/usr/bin/env bash
# Draws an SVG picture as a square PNG of the given size with headless Chromium (this ImageMagick reads no SVG), the
# transparent parts kept: what the icon generators share.
#   render-svg.sh SVG SIZE PNG
set -euo pipefail
svg=$1
size=$2
png=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$svg" "$scratch/picture.svg"
printf '<!doctype html><body style="margin:0"><img src="picture.svg" width="%s" height="%s">' \
    "$size" "$size" >"$scratch/icon.html"
/usr/lib/chromium/chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars \
    --user-data-dir="$scratch/profile" --default-background-color=00000000 --window-size=600,600 \
    --screenshot="$scratch/shot.png" "file://$scratch/icon.html" 2>/dev/null
convert "$scratch/shot.png" -crop "${size}x${size}+0+0" -strip "PNG32:$png"
