#!/usr/bin/env bash
# The whole test suite: a normal build and a sanitizer build, each through
# CTest, then the fuzz targets for a few seconds each.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
for mode in "" --asan; do
  scripts/build.sh $mode
  dir=build; [ "$mode" = --asan ] && dir=build-asan
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
# The fuzz targets, a few seconds each, in a clang build of their own.
scripts/fuzz.sh
