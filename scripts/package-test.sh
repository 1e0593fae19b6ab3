#!/usr/bin/env bash
# Lints the built Debian package (any lintian error fails), installs it with dpkg, checks what it
# put in place, runs the installed rumbex-cli (--version and a file run), then purges the package.
# Installs into the system, so it runs as root or through sudo.
# Usage: scripts/package-test.sh BUILD FIXTURES
set -euo pipefail
build=$1
fixtures=$(cd "$2" && pwd)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "package-test: run as root or install sudo" >&2; exit 1; }
    sudo=sudo
fi
fail() { echo "package-test: $*" >&2; exit 1; }

deb=$(ls -t "$build"/rumbex_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package in $build (make package)"
echo "package-test: $deb"

scratch=$(mktemp -d)
cleanup() {
    $sudo dpkg --purge rumbex >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Debian's rules for a package, as lintian knows them: errors fail, warnings are shown.
command -v lintian >/dev/null || fail "lintian is not installed (make package-test installs it)"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian finds errors in $deb"

# Every library the programs link directly must come from a package the .deb depends on.
depends=$(dpkg-deb -f "$deb" Depends)
echo "package-test: Depends: $depends"

$sudo dpkg -i "$deb"

for program in rumbex portada rumbex-cli; do
    [ -x "/usr/bin/$program" ] || fail "/usr/bin/$program is not installed"
    ! ldd "/usr/bin/$program" | grep -q "not found" || fail "$program lacks a library"
    for lib in $(objdump -p "/usr/bin/$program" | awk '$1 == "NEEDED" { print $2 }'); do
        path=$(ldd "/usr/bin/$program" | awk -v lib="$lib" '$1 == lib { print $3 }')
        owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null ||
                dpkg -S "/usr$path" 2>/dev/null || true)
        owner=${owner%%:*}
        [ -n "$owner" ] || fail "no package owns $path ($lib of $program)"
        [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
            fail "$lib of $program comes from $owner, which Depends does not name"
    done
done
for file in /usr/share/man/man1/rumbex-cli.1.gz /usr/share/man/man1/rumbex.1.gz \
            /usr/share/man/man1/portada.1.gz /usr/share/icons/hicolor/scalable/apps/rumbex.svg \
            /usr/share/doc/rumbex/copyright /usr/share/doc/rumbex/changelog.Debian.gz \
            /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/rumbex.png; do
    [ -f "$file" ] || fail "$file is not installed"
done
grep -qx "Exec=/usr/bin/portada" /usr/share/applications/rumbex.desktop ||
    fail "the desktop entry does not start /usr/bin/portada"
grep -qx "Exec=/usr/bin/rumbex %f" /usr/share/applications/rumbex-archivo.desktop ||
    fail "the files' desktop entry does not start /usr/bin/rumbex on its file"
desktop-file-validate /usr/share/applications/rumbex-archivo.desktop ||
    fail "desktop-file-validate refuses rumbex-archivo.desktop"
[ -f /usr/share/mime/packages/rumbex.xml ] || fail "the station file's type is not installed"

version=$(/usr/bin/rumbex-cli --version)
package_version=$(dpkg-deb -f "$deb" Version)
[ "$version" = "rumbex-cli ${package_version%.*.*}" ] ||
    fail "rumbex-cli --version says '$version' in package $package_version"
cp "$fixtures/obra.dat" "$scratch/"
(cd "$scratch" && /usr/bin/rumbex-cli utm-geo obra.dat obra-geo.dat)
cmp "$scratch/obra-geo.dat" "$fixtures/obra-geo.dat" || fail "the installed file run differs"

$sudo dpkg --purge rumbex
[ ! -e /usr/bin/rumbex-cli ] || fail "rumbex-cli is still there after the purge"
echo "package-test: installed, ran and removed $deb"
