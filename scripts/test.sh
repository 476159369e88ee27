#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh" test
export QT_QPA_PLATFORM=offscreen
cd "$top/build-test"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
