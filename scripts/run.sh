#!/usr/bin/env bash
# Sets up, builds, then starts the game; arguments go to the game (see --help).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
exec "$root/build/glisse" "$@"
