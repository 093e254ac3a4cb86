#!/usr/bin/env bash
# Configures and builds Glisse with CMake and Ninja.
#   bash scripts/build.sh              Release build in build/
#   bash scripts/build.sh --sanitize   Debug build with AddressSanitizer and UBSan in build-asan/
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

case "${1:-}" in
  "")
    build_dir="$root/build"
    options=(-DCMAKE_BUILD_TYPE=Release)
    ;;
  --sanitize)
    build_dir="$root/build-asan"
    options=(-DCMAKE_BUILD_TYPE=Debug -DGLISSE_SANITIZE=ON -DGLISSE_BUILD_BENCHMARKS=OFF)
    ;;
  *)
    echo "usage: bash scripts/build.sh [--sanitize]" >&2
    exit 2
    ;;
esac

cmake -S "$root" -B "$build_dir" -G Ninja "${options[@]}"
cmake --build "$build_dir" --parallel "$(nproc)"
