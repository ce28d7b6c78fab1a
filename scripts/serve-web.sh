#!/usr/bin/env bash
# Serves the web edition (build-web/site/, made by scripts/build-web.sh) on
# this machine only: http://127.0.0.1:PORT/ (8080 by default).
#
#   scripts/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
if [ ! -f build-web/site/index.html ]; then
  echo "serve-web: build-web/site/ is not built (scripts/build-web.sh)" >&2
  exit 1
fi
echo "http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
