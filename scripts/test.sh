#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh" test
export QT_QPA_PLATFORM=offscreen
cd "$top/build-test"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

# File permissions do not stop root, so as root the tests of unreadable and read-only files skip. Run the binaries
# that hold them again as an unprivileged user, where the build folder lets one in.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
    scratch=$(mktemp -d)
    chown nobody "$scratch"
    trap 'rm -rf "$scratch"' EXIT
    as_nobody=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups
               env HOME="$scratch" TMPDIR="$scratch" XDG_CONFIG_HOME="$scratch/config")
    for binary in tests/persist/sorvat_persist_tests tests/cli/cli_tests tests/common/common_tests; do
        if "${as_nobody[@]}" test -x "$PWD/$binary"; then
            echo "== $binary as nobody"
            "${as_nobody[@]}" "$PWD/$binary" --gtest_brief=1
        else
            echo "== $binary: not reachable by nobody here; its permission tests stay skipped"
        fi
    done
    # The batch dialog's test too: its read-only folder refuses a file only to a user who is not root. Leak checks
    # stay off as for every window test under ctest.
    for binary in tests/app/app_qtest_fileout; do
        if "${as_nobody[@]}" test -x "$PWD/$binary"; then
            echo "== $binary as nobody"
            "${as_nobody[@]}" ASAN_OPTIONS=detect_leaks=0 "$PWD/$binary" -silent
        else
            echo "== $binary: not reachable by nobody here; its read-only folder case runs as root only"
        fi
    done
fi

# Every fuzz target replays its seed corpus and explores a fixed number of runs from it, so that a fault the seeds
# reach fails the tests, and the same tree always gives the same verdict.
bash "$top/scripts/fuzz.sh" --replay

# The Windows programs, cross-built, and their tests under wine (scripts/windows.sh).
bash "$top/scripts/windows.sh" test
