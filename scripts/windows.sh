#!/usr/bin/env bash
# Installs what is missing and makes the Windows programs in build-windows/: sorvatgen.exe, sorvat-host.exe with its
# browser manifests, and a portable zip of them. Cross-built with mingw-w64 over libsodium, libxcrypt and GoogleTest
# built from Debian's sources once and cached outside the clone (scripts/windows-libs.sh); the tests run under wine:
#   windows.sh          build
#   windows.sh test     build and run the Windows tests
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir="$top/build-windows"

bash "$top/scripts/windows-deps.sh"
prefixes=$(bash "$top/scripts/windows-libs.sh")

gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
# A compiler cache, where the machine has one, shared by every clone: paths inside the clone are hashed relative to it.
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=$top
    gen+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
args=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DCMAKE_FIND_ROOT_PATH="$prefixes"
      -DCMAKE_BUILD_TYPE=Release -DSORVAT_WERROR=ON -DSORVAT_TESTS=ON
      # Qt's code generators (moc, rcc, uic, lrelease) are the build machine's own, of the same version.
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake")
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$dir" "${gen[@]}" "${args[@]}"
else
    cmake -S "$top" -B "$dir" "${args[@]}" >/dev/null
fi
cmake --build "$dir" --parallel "$(nproc)"
cmake --build "$dir" --target portable installer

if [ "${1:-}" = test ]; then
    cd "$dir"
    ctest --output-on-failure --parallel "$(nproc)" --timeout 600
fi
