#!/usr/bin/env bash
# Builds the web edition with Debian's emscripten into build-web/; the site
# (plain static files) is build-web/site/. The native build is not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v emcmake >/dev/null; then
  echo "build-web: emscripten is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
# Debian's emcc runs its JavaScript tools with node; a node that is not
# Debian's own must be shown Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
if [ ! -f build-web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build-web -j "$jobs"
