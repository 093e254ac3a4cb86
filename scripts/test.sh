#!/usr/bin/env bash
# Sets up, builds, then runs every test: the desktop build's suite (windowed tests use SDL's
# offscreen driver, so no display is needed), then the web build in headless Chromium.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"

echo "test: the web build in the browser"
bash "$root/scripts/web.sh" --build-only
node "$root/tests/web/run.mjs"
