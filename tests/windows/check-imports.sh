#!/usr/bin/env bash
# The Windows programs need no DLL but Windows' own: each one they import must be a system DLL.
#   check-imports.sh OBJDUMP PROGRAM...
set -euo pipefail
objdump=$1
shift
# Windows' own DLLs, present on every Windows 10, which Qt 6 and so the window need; msvcrt is the system's C
# runtime. The window's share is what Qt's Windows platform calls: drawing, fonts, input methods, themes, the shell.
system='^(kernel32|advapi32|bcrypt|msvcrt|user32|shell32|ole32|ws2_32|ntdll|api-ms-win-.*|authz|comdlg32|d3d9|d3d11|'\
'dwmapi|dwrite|dxgi|gdi32|imm32|netapi32|oleaut32|shcore|shlwapi|userenv|uxtheme|version|winmm|wtsapi32)\.dll$'
status=0
for program in "$@"; do
    imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
    if [ -z "$imports" ]; then
        # A resource-only library imports nothing; a program always does.
        case "$program" in *.dll) echo "$(basename "$program"): no imports"; continue ;; esac
        echo "$program: no imports read" >&2
        status=1
        continue
    fi
    while read -r dll; do
        if ! echo "$dll" | tr '[:upper:]' '[:lower:]' | grep -Eq "$system"; then
            echo "$program imports $dll, which Windows does not have" >&2
            status=1
        fi
    done <<<"$imports"
    echo "$(basename "$program"): $(echo $imports)"
done
exit $status
