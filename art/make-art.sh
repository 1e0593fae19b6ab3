#!/usr/bin/env bash
# Remakes the artwork in art/: the application icon (16 to 256 pixels and a scalable SVG) and the
# title card's two pictures. Needs g++, pkg-config and Qt 6 (scripts/install-deps.sh installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O1 -fPIC -o "$tmp/make-art" "$here/make-art.cpp" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/make-art" "$here"
