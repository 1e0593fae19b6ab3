#!/usr/bin/env bash
# Installs the build into a scratch prefix whose path has a space, then checks what a desktop
# and a user meet there: the desktop entries name the installed title card and converter by
# their full paths and validate, the station file's type is told by its content, the icons have their sizes, the man pages open, and rumbex-cli runs from there.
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

# The entry for files starts the converter itself on the file, for the types it opens.
files_entry="$prefix/share/applications/rumbex-archivo.desktop"
grep -qxF "Exec=\"$prefix/bin/rumbex\" %f" "$files_entry" ||
    fail "Exec line of the files' entry: $(grep ^Exec "$files_entry")"
grep -qxF "MimeType=application/x-rumbex-estaciones;text/csv;text/plain;" "$files_entry" ||
    fail "MimeType line: $(grep ^MimeType "$files_entry")"
desktop-file-validate "$files_entry" || fail "desktop-file-validate refuses $files_entry"

# The station file's type, as a file manager reads it once the database is built from it: a
# file that begins with "Proyecto:" is one whatever its name, another .dat file is not.
xml="$prefix/share/mime/packages/rumbex.xml"
[ -f "$xml" ] || fail "no $xml"
update-mime-database "$prefix/share/mime" || fail "update-mime-database refuses $xml"
cp "$fixtures/obra.dat" "$scratch/estaciones.dat"
printf 'otro programa\n' >"$scratch/otro.dat"
type_of() {
    XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/share" \
        gio info -a standard::content-type "$1" | awk '/content-type/ { print $2 }'
}
[ "$(type_of "$scratch/estaciones.dat")" = application/x-rumbex-estaciones ] ||
    fail "a station file is $(type_of "$scratch/estaciones.dat")"
[ "$(type_of "$scratch/otro.dat")" != application/x-rumbex-estaciones ] ||
    fail "another program's .dat file is taken for a station file"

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
