#!/usr/bin/env bash
# Builds the Windows libraries rumbex links, from Debian's own sources, into DEPS/prefix:
# GeographicLib from its Debian source package (apt-get source) and GoogleTest from
# /usr/src/googletest. Nothing is fetched from anywhere but Debian's apt. A finished library
# leaves a stamp, so later builds skip it.
#   scripts/windows-deps.sh DEPS
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$deps/prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs="${JOBS:-$(nproc)}"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

# apt-get source needs a deb-src entry; ours goes in a file of its own, written once.
ensure_deb_src() {
    apt-cache showsrc geographiclib 2>/dev/null | grep -q '^Package:' && return 0
    echo "windows-deps: adding Debian's source entries (/etc/apt/sources.list.d/rumbex-deb-src.sources)"
    . /etc/os-release
    $sudo tee /etc/apt/sources.list.d/rumbex-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME} ${VERSION_CODENAME}-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    $sudo apt-get update -q
}

# cmake_library NAME SOURCE [cmake options...]: configures, builds and installs one library.
cmake_library() {
    local name=$1 source=$2
    shift 2
    cmake -S "$source" -B "$deps/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
    cmake --build "$deps/build-$name" -j "$jobs" >/dev/null
    cmake --install "$deps/build-$name" >/dev/null
    touch "$prefix/.$name-built"
}

if [ ! -f "$prefix/.geographiclib-built" ]; then
    ensure_deb_src
    echo "windows-deps: GeographicLib from Debian's source package"
    rm -rf "$deps/src" && mkdir -p "$deps/src"
    (cd "$deps/src" && apt-get source -q geographiclib >/dev/null 2>&1)
    source=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name 'geographiclib-*' | head -1)
    [ -n "$source" ] || { echo "windows-deps: apt-get source geographiclib gave no source" >&2; exit 1; }
    # The library alone (its tools and tests are of no use here): built, then put in the prefix
    # with its headers, the generated Config.h among them.
    build="$deps/build-geographiclib"
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_MANPAGES=OFF \
        -DBUILD_DOCUMENTATION=OFF -DCONVERT_WARNINGS_TO_ERRORS=OFF >/dev/null
    cmake --build "$build" -j "$jobs" --target GeographicLib_STATIC >/dev/null
    mkdir -p "$prefix/lib" "$prefix/include/GeographicLib"
    cp "$build/lib/libGeographicLib.a" "$prefix/lib/"
    cp "$source"/include/GeographicLib/*.hpp "$build/include/GeographicLib/Config.h" \
        "$prefix/include/GeographicLib/"
    touch "$prefix/.geographiclib-built"
fi

if [ ! -f "$prefix/.googletest-built" ]; then
    echo "windows-deps: GoogleTest from /usr/src/googletest"
    cmake_library googletest /usr/src/googletest -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON
fi
