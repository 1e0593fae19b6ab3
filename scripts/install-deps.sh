#!/usr/bin/env bash
# Installs with apt-get what building and testing rumbex need on Debian 12, and nothing that is
# already there. Safe to run again and again: with everything present it only asks dpkg.
set -euo pipefail

packages=(
    # toolchain and build
    g++ make cmake pkg-config
    # tests
    googletest libgtest-dev libgmock-dev
    # independent geodesy reference for the engine's tests
    libgeographiclib-dev
    # window system: Qt 6 widgets, its Spanish translations, and fonts for headless rendering
    qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
    sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
