#!/usr/bin/env bash
# Sets up, builds, then runs every test. Windowed tests use SDL's offscreen driver, so no
# display is needed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"
