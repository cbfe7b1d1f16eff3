#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those that are missing. clang and its
# runtime libraries (libFuzzer among them) are for the fuzz targets only.
set -euo pipefail

packages=(
    cmake g++ ninja-build pkgconf git
    libgtest-dev libgmock-dev libbenchmark-dev
    libglm-dev libcli11-dev nlohmann-json3-dev libsqlite3-dev
    libbullet-dev librecast-dev
    libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev libgl-dev libegl-dev libgl1-mesa-dri
    xvfb xauth python3
    clang-format
    clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
