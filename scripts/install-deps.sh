#!/usr/bin/env bash
# Installs what Sorvat needs to build, run and test on Debian 12, and the packages named as arguments; skips what
# is present.
set -euo pipefail
pkgs=(
    build-essential cmake ninja-build pkg-config
    lld # links sorvatgen and the host without the maths library they do not use (CMakeLists.txt)
    qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-svg-dev qt6-qpa-plugins
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev
    libcrypt-dev openssl apache2-utils argon2 passwd
    xvfb xauth x11-apps imagemagick fonts-ipafont-gothic fonts-dejavu-core
    desktop-file-utils xdg-utils shared-mime-info time libglib2.0-bin
    bash-completion groff-base man-db appstream
    clang-14 libclang-rt-14-dev llvm-14
    chromium firefox-esr xdotool
)
# The browser extension's tests run under node; a newer node from elsewhere, with its own npm, is kept.
command -v node >/dev/null || pkgs+=(nodejs)
command -v npm >/dev/null || pkgs+=(npm)
# Further packages a script needs for its own job, named as arguments.
pkgs+=("$@")
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
