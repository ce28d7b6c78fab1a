#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with --asan).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build; extra=()
if [ "${1:-}" = "--asan" ]; then dir=build-asan; extra=(-DMAGIRO_SANITIZE=ON); fi
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
cmake -S . -B "$dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
