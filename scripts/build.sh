#!/usr/bin/env bash
# Configures and builds Glisse with CMake and Ninja.
#   bash scripts/build.sh              Release build in build/ (game, tests, benchmarks)
#   bash scripts/build.sh --sanitize   Debug build with AddressSanitizer and UBSan in build-asan/
# Any further arguments name the only targets to build, e.g. `bash scripts/build.sh glisse`.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_dir="$root/build"
options=(-DCMAKE_BUILD_TYPE=Release)
if [[ "${1:-}" == "--sanitize" ]]; then
  build_dir="$root/build-asan"
  options=(-DCMAKE_BUILD_TYPE=Debug -DGLISSE_SANITIZE=ON -DGLISSE_BUILD_BENCHMARKS=OFF)
  shift
fi
targets=()
for target in "$@"; do
  if [[ "$target" == -* ]]; then
    echo "usage: bash scripts/build.sh [--sanitize] [TARGET...]" >&2
    exit 2
  fi
  targets+=(--target "$target")
done

cmake -S "$root" -B "$build_dir" -G Ninja "${options[@]}"
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
