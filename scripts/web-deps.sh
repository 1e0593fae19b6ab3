#!/usr/bin/env bash
# Builds GeographicLib for the web page (WebAssembly, Debian's emscripten) from Debian's own
# source package into DEPS/prefix, as scripts/windows-deps.sh builds it for Windows. Nothing is
# fetched from anywhere but Debian's apt. A finished library leaves a stamp, so later builds
# skip it.
#   scripts/web-deps.sh DEPS
set -euo pipefail
deps="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$deps/prefix"
jobs="${JOBS:-$(nproc)}"
# Debian's emscripten tools need Debian's node modules (acorn among them) on their path.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

[ -f "$prefix/.geographiclib-built" ] && exit 0
source "$(dirname "$0")/deb-source.sh"
source=$(unpack_deb_source geographiclib "$deps/src")
echo "web-deps: GeographicLib from Debian's source package"
build="$deps/build-geographiclib"
emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_MANPAGES=OFF -DBUILD_DOCUMENTATION=OFF -DCONVERT_WARNINGS_TO_ERRORS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target GeographicLib_STATIC >/dev/null
mkdir -p "$prefix/lib" "$prefix/include/GeographicLib"
# The archive lands in lib/ or src/ of the build, as the toolchain has it.
find "$build" -name libGeographicLib.a -exec cp {} "$prefix/lib/" \;
cp "$source"/include/GeographicLib/*.hpp "$build/include/GeographicLib/Config.h" \
    "$prefix/include/GeographicLib/"
touch "$prefix/.geographiclib-built"
