#!/usr/bin/env bash
# Builds the web page into BUILD/site (index.html, the module's .js and .wasm, the styles, the
# worker, the service worker and the manifest, the user's guide):
#   web/build.sh BUILD
# GeographicLib comes from Debian's sources (scripts/web-deps.sh). The core's sources are
# copied to BUILD/src in Windows-1252, which their narrow literals are at run time; only files
# whose bytes changed are rewritten, so a rebuild compiles what changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(mkdir -p "$1" && cd "$1" && pwd)"
jobs="${JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

"$root/scripts/web-deps.sh" "$build/deps"

# copy FILE: BUILD/src/FILE, transcoded when it is C++ (a character Windows-1252 lacks stops
# the build: it would not be the program's text).
copy() {
    local from="$root/$1" to="$build/src/$1" next
    mkdir -p "$(dirname "$to")"
    next="$to.next"
    case "$1" in
    *.cpp | *.h) iconv -f UTF-8 -t CP1252 "$from" >"$next" ;;
    *) cp "$from" "$next" ;;
    esac
    if cmp -s "$next" "$to"; then rm "$next"; else mv "$next" "$to"; fi
}
(cd "$root" && git ls-files -co --exclude-standard cmake/Layers.cmake platform/text engine \
    rumbex/core web/RumbexWeb.cpp) | while read -r file; do copy "$file"; done

if [ ! -f "$build/core/CMakeCache.txt" ]; then
    emcmake cmake -S "$root/web" -B "$build/core" -DCMAKE_BUILD_TYPE=Release \
        -DRUMBEX_SOURCE="$build/src" -DRUMBEX_WEB_DEPS="$build/deps/prefix" >/dev/null
fi
cmake --build "$build/core" -j "$jobs"

site="$build/site"
mkdir -p "$site"
cp "$build/core/rumbex-core.js" "$build/core/rumbex-core.wasm" "$site/"
cp "$root"/web/site/* "$site/"
cp "$root/doc/rumbex.html" "$root/art/rumbex.svg" "$root/art/rumbex-128.png" "$root/art/rumbex-256.png" "$site/"
# A new build is a new cache for the service worker: the stamp of what it serves.
stamp=$(cat "$site"/*.js "$site"/*.wasm "$site"/*.html "$site"/*.css | sha256sum | cut -c1-16)
sed -i "s/@VERSION@/$stamp/" "$site/sw.js"
echo "web: the page is in $site"
