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

source "$root/scripts/deb-source.sh"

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
    echo "windows-deps: GeographicLib from Debian's source package"
    source=$(unpack_deb_source geographiclib "$deps/src")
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
