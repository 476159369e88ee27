#!/usr/bin/env bash
# The Windows programs need no DLL but Windows' own: each one they import must be a system DLL.
#   check-imports.sh OBJDUMP PROGRAM...
set -euo pipefail
objdump=$1
shift
# Windows' own DLLs, present on every Windows since 7; msvcrt is the system's C runtime.
system='^(kernel32|advapi32|bcrypt|msvcrt|user32|shell32|ole32|ws2_32|ntdll|api-ms-win-.*)\.dll$'
status=0
for program in "$@"; do
    imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
    [ -n "$imports" ] || { echo "$program: no imports read" >&2; status=1; continue; }
    while read -r dll; do
        if ! echo "$dll" | tr '[:upper:]' '[:lower:]' | grep -Eq "$system"; then
            echo "$program imports $dll, which Windows does not have" >&2
            status=1
        fi
    done <<<"$imports"
    echo "$(basename "$program"): $(echo $imports)"
done
exit $status
