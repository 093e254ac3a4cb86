#!/usr/bin/env bash
# Sets up, builds the game alone (not the tests or benchmarks), then starts it; arguments
# go to the game (see --help).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" glisse
exec "$root/build/glisse" "$@"
