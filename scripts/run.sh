#!/usr/bin/env bash
# Installs what is missing, builds and starts Sorvat. Arguments go to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh" release
if [ -x "$top/build/app/sorvat" ]; then
    exec "$top/build/app/sorvat" "$@"
fi
# Until the window exists: ten example passwords from the command-line generator.
exec "$top/build/cli/sorvatgen" -n 10 -l 12-16 --symbols on --require letter,digit "$@"
