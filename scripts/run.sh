#!/usr/bin/env bash
# Installs what is missing, builds and starts Sorvat. Arguments go to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh" release
exec "$top/build/app/sorvat" "$@"
