#!/usr/bin/env bash
# Installs what the Windows build needs on Debian 12 and skips what is present: the mingw-w64 compilers, wine to run
# the tests, the tools that build the third-party libraries from Debian's source packages (Qt's code generators
# among them), the installer's makensis, the packages whose copyright files the programs ship, and a deb-src entry
# beside the machine's deb entries when there is none.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# apt-get source needs a deb-src entry: the same mirrors and suites as the deb entries.
if ! apt-get source --print-uris -qq libsodium >/dev/null 2>&1; then
    sources=/etc/apt/sources.list.d/sorvat-deb-src.sources
    main=/etc/apt/sources.list.d/debian.sources
    if [ -f "$main" ]; then
        awk 'BEGIN { RS=""; ORS="\n\n" } /Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            "$main" | $sudo tee "$sources" >/dev/null
    else
        grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            $sudo tee /etc/apt/sources.list.d/sorvat-deb-src.list >/dev/null
    fi
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
fi

bash "$top/scripts/install-deps.sh" \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 \
    dpkg-dev autoconf automake libtool make googletest zip ninja-build perl \
    qt6-base-dev-tools qt6-tools-dev-tools nsis xvfb xauth fonts-ipafont-gothic \
    libsodium23 libcrypt-dev libqt6core6
