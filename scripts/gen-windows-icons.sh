#!/usr/bin/env bash
# Draws the Windows icons from the program's own pictures (render-svg.sh):
# sorvat.ico for the programs and sorvat-document.ico for settings documents, each an .ico of PNG images, and the
# window's toolbar and program icons as PNG files at the sizes a toolbar and a title bar take (resources/windows/icons),
# since the Windows build has no Qt SVG. Run once after a picture changes and commit the result: the build needs no
# image tools.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sizes=(16 24 32 48 256)

render() {
    bash "$top/scripts/render-svg.sh" "$@"
}

draw() {
    local svg=$1 ico=$2
    local pngs=()
    for size in "${sizes[@]}"; do
        render "$svg" "$size" "$scratch/$size.png"
        pngs+=("$scratch/$size.png")
    done
    # An icon directory whose images are PNG files, which Windows reads since Vista.
    python3 - "$ico" "${pngs[@]}" <<'PY'
import struct, sys
out, files = sys.argv[1], sys.argv[2:]
images = [open(f, "rb").read() for f in files]
head = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
entries = b""
for data in images:
    width, height = struct.unpack(">II", data[16:24])
    entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
open(out, "wb").write(head + entries + b"".join(images))
PY
}

draw "$top/resources/desktop/sorvat.svg" "$top/resources/windows/sorvat.ico"
draw "$top/resources/desktop/application-x-sorvat-settings.svg" "$top/resources/windows/sorvat-document.ico"

mkdir -p "$top/resources/windows/icons"
for svg in "$top"/resources/icons/*.svg "$top/resources/desktop/sorvat.svg"; do
    name=$(basename "$svg" .svg)
    for size in 16 24 32 48; do
        render "$svg" "$size" "$top/resources/windows/icons/$name-$size.png"
    done
done
