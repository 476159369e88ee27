#!/usr/bin/env bash
# Runs a Windows program under wine: the emulator CTest and the build use for the Windows programs.
#   wine-run.sh PREFIX PROGRAM [ARGS...]
# PREFIX is the build's own scratch wine prefix, made on first use (wineboot, about 20 s) and shared by the tests that
# run side by side; nothing outside the build folder is touched. Wine hands no QT_* variable to a Windows program, so
# the prefix's own environment (HKEY_CURRENT_USER\Environment) carries what Qt programs need without a display: the
# offscreen platform, and a font folder it can read.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree=;mshtml="
wine=$(command -v wine)
if [ ! -f "$prefix/.ready" ]; then
    mkdir -p "$prefix"
    exec 9>"$prefix.lock"
    flock 9
    if [ ! -f "$prefix/.ready" ]; then
        "$wine" wineboot -i >/dev/null 2>&1
        "$wine" reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
        "$wine" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'Z:\usr\share\fonts\opentype\ipafont-gothic' /f \
            >/dev/null 2>&1
        wineserver -w
        touch "$prefix/.ready"
    fi
    exec 9>&-
fi
exec "$wine" "$@"
