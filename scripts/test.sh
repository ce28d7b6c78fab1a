#!/usr/bin/env bash
# The whole test suite: a normal build and a sanitizer build, each through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
for mode in "" --asan; do
  scripts/build.sh $mode
  dir=build; [ "$mode" = --asan ] && dir=build-asan
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
