#!/usr/bin/env bash
# Installs every Debian package the game, its tests, benchmarks and fuzzers need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev
  libsdl2-dev libgles-dev libegl-dev libgl-dev libgbm-dev libgl1-mesa-dri libegl-mesa0
  libimgui-dev
  libsqlite3-dev libcurl4-openssl-dev
  libglm-dev libstb-dev nlohmann-json3-dev libcli11-dev
  xvfb xauth imagemagick
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${packages[@]}"
