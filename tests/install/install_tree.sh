#!/usr/bin/env bash
# Installs the build into a scratch prefix whose path has a space, then checks what a desktop
# and a user meet there: the desktop entry names the installed title card by its full path and
# validates, the icons have their sizes, the man pages open, and rumbex-cli runs from there.
set -euo pipefail
build=$1
fixtures=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/mi programa"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install_tree: $*" >&2; exit 1; }

entry="$prefix/share/applications/rumbex.desktop"
grep -qxF "Exec=\"$prefix/bin/portada\"" "$entry" || fail "Exec line: $(grep ^Exec "$entry")"
[ -x "$prefix/bin/portada" ] || fail "no portada in $prefix/bin"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"

for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/rumbex.png"
    [ -f "$png" ] || fail "missing $png"
    # The PNG header holds width and height as 32-bit big-endian numbers at bytes 16 and 20.
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
                    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
    [ "$w $h" = "$size $size" ] || fail "$png is ${w}x$h"
done
svg="$prefix/share/icons/hicolor/scalable/apps/rumbex.svg"
rsvg-convert -w 64 -h 64 "$svg" -o "$scratch/svg.png" || fail "$svg does not render"

for page in rumbex-cli rumbex portada; do
    man -l -P cat "$prefix/share/man/man1/$page.1.gz" | grep -q "^NOMBRE" || fail "man page $page"
done

# F1 looks for the guide in share/rumbex/ beside the program's bin/.
guide="$prefix/share/rumbex/rumbex.html"
grep -q "<title>Guía del usuario de rumbex</title>" "$guide" || fail "no user's guide at $guide"

version=$("$prefix/bin/rumbex-cli" --version)
[[ $version =~ ^rumbex-cli\ [0-9]+\.[0-9]+$ ]] || fail "rumbex-cli --version: $version"
cp "$fixtures/obra.dat" "$scratch/"
(cd "$scratch" && "$prefix/bin/rumbex-cli" utm-geo obra.dat obra-geo.dat 2>/dev/null)
cmp "$scratch/obra-geo.dat" "$fixtures/obra-geo.dat" || fail "file run from the install"
