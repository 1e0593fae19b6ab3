# Sourced by the scripts that build a library from Debian's own source package.

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

# apt-get source needs a deb-src entry; ours goes in a file of its own, written once.
ensure_deb_src() {
    apt-cache showsrc geographiclib 2>/dev/null | grep -q '^Package:' && return 0
    echo "deb-source: adding Debian's source entries (/etc/apt/sources.list.d/rumbex-deb-src.sources)" >&2
    . /etc/os-release
    $sudo tee /etc/apt/sources.list.d/rumbex-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME} ${VERSION_CODENAME}-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    $sudo apt-get update -q >&2
}

# unpack_deb_source PACKAGE FOLDER: apt-get source PACKAGE into FOLDER, emptied first; prints
# the unpacked source's folder.
unpack_deb_source() {
    local package=$1 folder=$2 source
    ensure_deb_src
    rm -rf "$folder" && mkdir -p "$folder"
    (cd "$folder" && apt-get source -q "$package" >/dev/null 2>&1)
    source=$(find "$folder" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -1)
    [ -n "$source" ] || { echo "deb-source: apt-get source $package gave no source" >&2; exit 1; }
    echo "$source"
}
