#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and run Glisse.
# Does nothing at all (no apt-get update) when every package is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libpng-dev
  libfontconfig-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick clang-format
  clang libclang-rt-dev
)

bash "$(dirname "${BASH_SOURCE[0]}")/install_packages.sh" setup "${packages[@]}"
