#!/usr/bin/env bash
# Configures and builds Glisse with CMake and Ninja.
#   bash scripts/build.sh              Release build in build/ (game, tests, benchmarks)
#   bash scripts/build.sh --sanitize   Debug build with AddressSanitizer and UBSan in build-asan/
#   bash scripts/build.sh --clang      clang build with AddressSanitizer, UBSan (float-to-integer
#                                      checks too) and the fuzz programs in build-clang/
# Any further arguments name the only targets to build, e.g. `bash scripts/build.sh glisse`.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_dir="$root/build"
options=(-DCMAKE_BUILD_TYPE=Release)
if [[ "${1:-}" == "--sanitize" ]]; then
  build_dir="$root/build-asan"
  options=(-DCMAKE_BUILD_TYPE=Debug -DGLISSE_SANITIZE=ON -DGLISSE_BUILD_BENCHMARKS=OFF)
  shift
elif [[ "${1:-}" == "--clang" ]]; then
  build_dir="$root/build-clang"
  # Optimised a little, so the fuzz programs try many inputs a second; assertions stay on.
  options=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1"
           -DGLISSE_SANITIZE=ON -DGLISSE_FUZZ=ON -DGLISSE_BUILD_BENCHMARKS=OFF)
  shift
fi
targets=()
for target in "$@"; do
  if [[ "$target" == -* ]]; then
    echo "usage: bash scripts/build.sh [--sanitize | --clang] [TARGET...]" >&2
    exit 2
  fi
  targets+=(--target "$target")
done

cmake -S "$root" -B "$build_dir" -G Ninja "${options[@]}"
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
