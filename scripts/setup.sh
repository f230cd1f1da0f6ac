#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again; works as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libfmt-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dosis
  xvfb xauth xdotool
  clang libclang-rt-14-dev
)

bash "$(dirname "$0")/apt-install.sh" setup "${PACKAGES[@]}"
