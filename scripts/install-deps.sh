#!/usr/bin/env bash
# Installs with apt-get what building and testing rumbex need on Debian 12, and nothing that is
# already there. Safe to run again and again: with everything present it only asks dpkg.
set -euo pipefail

packages=(
    # toolchain and build
    g++ make cmake pkg-config
    # tests
    googletest libgtest-dev libgmock-dev
    # GeographicLib: the engine's projection far from the meridian, and the tests' independent
    # reference
    libgeographiclib-dev
    # window system: Qt 6 widgets, its Spanish translations, and fonts for headless rendering;
    # Liberation Sans Narrow draws the dialogs' text (their labels are measured against it)
    qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core fonts-liberation
    # a locale with a decimal comma, so the tests can show that numbers are read the same in it
    locales
    # the install's tests: man page lint and man itself, the desktop entries' check, the station
    # file's type built and read as a file manager reads it, the scalable icon drawn
    groff-base mandoc man-db desktop-file-utils shared-mime-info libglib2.0-bin librsvg2-bin
    # the output formats' independent reader: GDAL's ogrinfo opens the CSV, KML and GeoJSON
    gdal-bin
)
# Targets that need more name it: `make windows` the mingw-w64 compiler, Wine and dpkg-dev (for
# apt-get source), `make windows-package` nsis and its test unzip, `make check` clang, `make web`
# emscripten (which brings Node.js and npm's registry client along), `make web-test` chromium,
# and so on.
packages+=("$@")

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
    sudo=sudo
fi

ensure_locale() {
    locale -a 2>/dev/null | grep -qix 'es_MX.utf8' && return 0
    echo "install-deps: generating the es_MX.UTF-8 locale"
    $sudo localedef -i es_MX -f UTF-8 es_MX.UTF-8
}

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    ensure_locale
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another apt run on the same machine holds the dpkg lock for a while: wait for it, not fail.
lock_wait=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${lock_wait[@]}" update -q
$sudo apt-get "${lock_wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
ensure_locale
