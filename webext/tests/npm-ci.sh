#!/usr/bin/env bash
# Installs the extension's test tools from the lock file, unless this lock file's set is installed already.
# Never downloads a browser: the tests drive Debian's.
set -euo pipefail
cd "$(dirname "$0")/.."
stamp=node_modules/.sorvat-installed-lock.json
if [ -f "$stamp" ] && cmp -s package-lock.json "$stamp"; then
    exit 0
fi
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json "$stamp"
