#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need. Idempotent:
# it installs only what is missing. As a non-root user it prints the command.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libsdl2-dev libgif-dev
  hershey-fonts-data console-data unifont
  tmux xvfb xdotool x11-apps libx11-dev jwm asciinema
  # the knight's tour benchmark sends ESC through XTest (bench/caballo)
  libxtst6
  # pictures in terminals: sixel2png decodes the sixel images in the tests,
  # xterm (as a VT340, with a monospaced font) and kitty (on Mesa's software
  # OpenGL) show them for real, and the graphics benchmark measures
  # libsixel's encoder beside ours
  libsixel-bin libsixel-dev xterm kitty libgl1 libglx-mesa0 libgl1-mesa-dri fonts-dejavu-core
  # the fuzz targets (tests/fuzz, the compressed format's): clang and its
  # libFuzzer runtime; clang's syntax tree also serves the lesson check
  # (scripts/check_lessons.py)
  clang libclang-rt-dev
  # the compressor benchmark: its peer, zlib's Huffman-only coder, and GNU
  # time for the peak memory of each run
  zlib1g-dev time
  # the package (scripts/package.sh) and its tests: dependencies from the
  # binaries, lintian, the manual pages, the desktop entry, a fresh Debian
  # root to install it in
  dpkg-dev lintian man-db desktop-file-utils debootstrap
  # the web edition (scripts/build-web.sh) and its browser tests (tests/web):
  # selenium is installed for Debian's own /usr/bin/python3
  emscripten chromium chromium-driver python3-selenium
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "setup: run as root:  apt-get install -y ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: installed ${missing[*]}"
