#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsqlite3-dev libbullet-dev libsdl2-dev libepoxy-dev libimgui-dev libstb-dev nlohmann-json3-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
    libfontconfig-dev fonts-wqy-microhei fontconfig
    dpkg-dev desktop-file-utils clang-tidy python3
    xvfb xauth libgl1-mesa-dri
    emscripten chromium python3-fonttools
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
