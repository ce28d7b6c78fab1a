#!/usr/bin/env bash
# The fuzz targets (tests/fuzz): a clang build of their own in build-fuzz/,
# then each target for MAGIRO_FUZZ_SECONDS (default 5) over its corpus,
# through ctest. Skipped where clang is not installed. A long run of one
# target is in tests/fuzz/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed: skipped"
  exit 0
fi
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DMAGIRO_FUZZ=ON -DMAGIRO_WINDOW=OFF -DMAGIRO_FUZZ_SECONDS="${MAGIRO_FUZZ_SECONDS:-5}" >/dev/null
cmake --build build-fuzz -j "$jobs" --target magiro_fuzzers
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"
