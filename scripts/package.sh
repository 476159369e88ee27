#!/usr/bin/env bash
# Builds the three Debian packages (sorvatgen, sorvat, webext-sorvat) from one fresh optimised build with Debian's
# hardening flags in build-package/, `cpack -G DEB` there, and lintian on each (no error, no warning). Installs the
# packaging tools it lacks.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# dpkg-dev: dpkg-buildflags and dpkg-shlibdeps (the package's library dependencies); file: how CPack finds binaries.
bash "$top/scripts/install-deps.sh" dpkg-dev file lintian
dir="$top/build-package"
cd "$top"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# A package comes from a fresh tree, never from what an earlier build left.
rm -rf "$dir"
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
cmake -S "$top" -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DSORVAT_TESTS=OFF -DSORVAT_BENCH=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
rm -f "$dir"/*.deb
(cd "$dir" && cpack -G DEB)
for package in sorvatgen sorvat webext-sorvat; do
    deb=$(ls "$dir/${package}_"*.deb)
    echo "== lintian $deb"
    if ! lintian --info --display-info --fail-on error,warning "$deb"; then
        echo "lintian reports errors or warnings on $deb" >&2
        exit 1
    fi
    echo "lintian: no errors, no warnings"
done
ls "$dir"/*.deb
