#!/usr/bin/env bash
# The README's pictures of the window on Windows: build-windows/sorvat.exe under wine on an Xvfb display, in Japanese
# and in English, after a real Enter key pressed 生成; saved as docs/windows-main-{ja,en}.png. Wine draws the window's
# own frame and title bar, as Windows does. Each language starts with a fresh scratch prefix, so nothing of the user's
# is read or touched. Not a test; rerun it after a change to the layout.
#   scripts/windows-screenshots.sh [BUILD_DIR]     default: build-windows/
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build-windows}
[ -f "$dir/sorvat.exe" ] || bash "$top/scripts/windows.sh" >/dev/null
# The rest runs on an Xvfb display of its own.
if [ -z "${SORVAT_ON_XVFB:-}" ]; then
    SORVAT_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash "$0" "$dir"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$top/docs"

shoot() {
    local lang=$1 locale=$2
    export WINEPREFIX=$scratch/$lang WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" LANG=$locale
    wine wineboot -i >/dev/null 2>&1
    # No window manager here: wine draws the frame itself.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    # A copy of its own, so that the preferences it writes beside itself are scratch too.
    mkdir -p "$scratch/$lang-program"
    cp "$dir/sorvat.exe" "$dir/sorvicon.dll" "$dir"/sorvat*.HLP "$scratch/$lang-program/"
    wine "$scratch/$lang-program/sorvat.exe" &
    local window=""
    for _ in $(seq 60); do
        window=$(xdotool search --name ' - Sorvat$' 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 1
    done
    [ -n "$window" ] || { echo "windows-screenshots: the window did not appear ($lang)" >&2; exit 1; }
    sleep 2
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    # Enter presses 生成, the window's default command.
    xdotool key --delay 200 Return
    sleep 2
    import -window "$window" "$top/docs/windows-main-$lang.png"
    xdotool key --delay 200 alt+f x
    wineserver -w
}

shoot ja ja_JP.UTF-8
shoot en en_US.UTF-8
echo "docs/windows-main-ja.png docs/windows-main-en.png"
