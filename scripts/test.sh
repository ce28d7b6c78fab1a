#!/usr/bin/env bash
# The whole test suite: a normal build and a sanitizer build, each through
# CTest; the package on a fresh Debian root (CTest label debootstrap, once);
# then the fuzz targets for a few seconds each.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
for mode in "" --asan; do
  scripts/build.sh $mode
  dir=build; [ "$mode" = --asan ] && dir=build-asan
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" -LE debootstrap
done
# Slow (a minimal Debian system is made, the package installed and purged):
# on its own, after the rest; skipped where it cannot run.
ctest --test-dir build --output-on-failure -L debootstrap
# The fuzz targets, a few seconds each, in a clang build of their own.
scripts/fuzz.sh
