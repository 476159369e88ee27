#!/usr/bin/env bash
# Builds the third-party libraries of the Windows programs from Debian's own source packages, once per machine:
# libsodium, libxcrypt, GoogleTest and Qt (qtbase), static, for x86_64-w64-mingw32. Each lands in a cache outside the clone under a
# name made of its version and a digest of how it was built, so a second run, or another clone, reuses it.
#   windows-libs.sh          prints the prefix that holds them all (include/, lib/, lib/cmake/)
# SORVAT_WINDOWS_CACHE names the cache (default ~/.cache/sorvat-windows). The packages it needs come from
# windows-deps.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$top/cmake/mingw-w64-x86_64.cmake"
cache=${SORVAT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sorvat-windows}
host=x86_64-w64-mingw32
jobs=$(nproc)

# The versions Debian 12 ships, pinned: a library is rebuilt only when one of these changes.
sodium_version=1.0.18-1+deb12u1
xcrypt_version=1:4.4.33-2
gtest_version=1.12.1-0.2
qtbase_version=6.4.2+dfsg-10

compiler_id=$("$host-gcc-posix" --version | head -1)

# A digest of everything that decides a build's bytes: the recipe's own lines, the compiler, the toolchain file.
key_of() {
    { printf '%s\n' "$@" "$compiler_id"; cat "$toolchain"; } | sha256sum | cut -c1-12
}

# The source tree of a Debian source package at a pinned version, unpacked into the current folder.
debian_source() {
    local package=$1 version=$2
    apt-get source -qq "$package=$version" >/dev/null 2>&1 || {
        echo "windows-libs: cannot fetch the source of $package $version (is a deb-src entry there?)" >&2
        exit 1
    }
    local folder
    folder=$(find . -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -1)
    [ -n "$folder" ] || { echo "windows-libs: $package's source did not unpack" >&2; exit 1; }
    echo "$folder"
}

# Builds into a fresh folder and renames it into place at the end: an interrupted build leaves no half prefix.
build_once() {
    local name=$1 recipe=$2
    local prefix="$cache/$name"
    [ -f "$prefix/.complete" ] && return 0
    mkdir -p "$cache"
    local work
    work=$(mktemp -d "$cache/.work-XXXXXX")
    local staging="$work/prefix"
    echo "windows-libs: building $name (once; cached in $cache)" >&2
    if ! (cd "$work" && "$recipe" "$staging") >"$work.log" 2>&1; then
        echo "windows-libs: building $name failed; the last lines of $work.log:" >&2
        tail -30 "$work.log" >&2
        exit 1
    fi
    touch "$staging/.complete"
    rm -rf "$prefix"
    mv "$staging" "$prefix"
    rm -rf "$work" "$work.log"
}

sodium_options=(--host="$host" --disable-shared --enable-static --disable-dependency-tracking)
build_sodium() {
    local src
    src=$(debian_source libsodium "$sodium_version")
    cd "$src"
    ./autogen.sh -s
    ./configure "${sodium_options[@]}" --prefix="$1" CC="$host-gcc-posix"
    make -j"$jobs" install
}

# libxcrypt warns about the Windows headers; its -Werror would stop the build for that alone.
xcrypt_options=(--host="$host" --disable-shared --enable-static --disable-werror --disable-dependency-tracking
                --enable-hashes=strong,glibc --enable-obsolete-api=no)
build_xcrypt() {
    local src
    src=$(debian_source libxcrypt "$xcrypt_version")
    cd "$src"
    ./autogen.sh
    ./configure "${xcrypt_options[@]}" --prefix="$1" CC="$host-gcc-posix"
    make -j"$jobs" install
}

gtest_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF)
build_gtest() {
    # The googletest package holds the source itself; its version is the package's.
    local installed
    installed=$(dpkg-query -W -f='${Version}' googletest)
    [ "$installed" = "$gtest_version" ] || { echo "googletest $installed is not $gtest_version" >&2; exit 1; }
    cmake -S /usr/src/googletest -B build -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$1" \
        "${gtest_options[@]}"
    cmake --build build --parallel "$jobs"
    cmake --install build
}

# Qt as small as the window needs: Core, Gui, Widgets, Test, the windows and offscreen platforms. The host's own
# 6.4.2 tools (moc, rcc, uic) generate code. Debian's +dfsg source has no wintab, hence no tablet events; with
# Direct2D off, Qt 6.4 never compiles the DirectWrite 3 font database, so it must be off too; INPUT_opengl=no is what
# turns off "dynamic OpenGL". The offscreen platform needs FreeType, the bundled one.
qt_host_options=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
qtbase_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON
                -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
                -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
                -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
                -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF -DFEATURE_testlib=ON
                -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no
                -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_system_zlib=OFF
                -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
                -DFEATURE_system_doubleconversion=OFF)
build_qtbase() {
    local src
    src=$(debian_source qt6-base "$qtbase_version")
    cmake -S "$src" -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$1" \
        "${qt_host_options[@]}" "${qtbase_options[@]}"
    nice cmake --build build --parallel "$jobs"
    cmake --install build
}

sodium=libsodium-$sodium_version-$(key_of "${sodium_options[@]}" sodium-recipe-1)
xcrypt=libxcrypt-${xcrypt_version#*:}-$(key_of "${xcrypt_options[@]}" xcrypt-recipe-1)
gtest=googletest-$gtest_version-$(key_of "${gtest_options[@]}" gtest-recipe-1)
qtbase=qtbase-$qtbase_version-$(key_of "${qt_host_options[@]}" "${qtbase_options[@]}" qtbase-recipe-1)
build_once "$sodium" build_sodium
build_once "$xcrypt" build_xcrypt
build_once "$gtest" build_gtest
build_once "$qtbase" build_qtbase
# One prefix list for CMake: all of them side by side.
echo "$cache/$sodium;$cache/$xcrypt;$cache/$gtest;$cache/$qtbase"
