#!/usr/bin/env bash
# Builds the Debian package build/magiro_<version>_<arch>.deb: a release
# build of its own (build-deb/, Debian's build flags, the shared C++ runtime,
# libpng and zlib as Debian ships them), installed with the install rules
# into a staging root under /usr, its dependencies computed from the
# binaries (dpkg-shlibdeps), its copyright file with the fonts' licences;
# then checked with lintian, which must find no error.
#   scripts/package.sh [--no-lintian]
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
lint=1
[ "${1:-}" = --no-lintian ] && lint=0

jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
version=$(sed -n 's/^project(magiro_companions VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
deb=build/magiro_${version}_${arch}.deb
work=build-deb
stage=$work/stage

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Build paths stay out of the binaries' debugging data.
cflags="$cflags -ffile-prefix-map=$src=."
cmake -S . -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAGIRO_STATIC_RUNTIME=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cflags" -DCMAKE_C_FLAGS="$cflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$work" -j "$jobs" --target DEMOC DEMOCPP PORTADA DOVUZEV ORDALO magiro-programas \
  magiro_window magiro_man magiro_icono magiro_ejemplos
rm -rf "$stage"
DESTDIR=$PWD/$stage cmake --install "$work" --strip >/dev/null

doc=$stage/usr/share/doc/magiro
# A shared object is no program: no execute bit.
find "$stage/usr/lib" -name '*.so' -exec chmod 0644 {} +

# The changelog of a native package, compressed as Debian keeps it.
maintainer="Equipo de MAGIRO <magiro@example.org>"
date_r=$(date -R -u -d "@$(git log -1 --format=%ct 2>/dev/null || date +%s)")
{
  echo "magiro ($version) unstable; urgency=medium"
  echo
  echo "  * Los programas de ejemplo de MAGIRO, su catálogo y sus páginas de manual."
  echo
  echo " -- $maintainer  $date_r"
} | gzip -9n > "$doc/changelog.gz"

# A licence file's text as the lines of a field of the copyright file.
as_field() { sed -e 's/^$/./' -e 's/^/ /' "$1"; }
{
  cat <<'TXT'
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: magiro
Comment: The programs carry font data compiled in at build time from
 Debian's packages hershey-fonts-data, console-data and unifont; the
 notices that go with that data are given in full below.

Files: *
Copyright: the authors of the MAGIRO companion programs for Linux
License: MAGIRO
 The authors have not yet chosen the licence of the programs' own code.

Files: platform/graphics/fonts/*
Copyright: 1967 Dr. A. V. Hershey, James Hurt
           2013 Kamal Mostafa
           1999-2001 Yann Dirson
           2001 Alcove
License: Hershey and GPL-2
Comment: The stroked fonts (Hershey) and the 8x8 bitmap font (console-data).
TXT
  as_field platform/graphics/fonts/LICENSES.md
  cat <<'TXT'

Files: platform/display/font/*
Copyright: 1998-2019 Jungshik Shin, Roman Czyborra, Qianqian Fang,
 Luis Alejandro Gonzalez Miranda, Paul Hardy, Andrew Miller, David Corbett,
 Johnnie Weaver
License: GPL-2+
Comment: The 8x16 glyphs of the text screen (GNU Unifont).
TXT
  as_field platform/display/font/FONT-LICENSE
  cat <<'TXT'

License: Hershey
 This distribution of the Hershey Fonts may be used by anyone for any
 purpose, commercial or otherwise, providing that:
 1. The following acknowledgements must be distributed with the font data:
    - The Hershey Fonts were originally created by Dr. A. V. Hershey while
      working at the U. S. National Bureau of Standards.
    - The format of the Font data in this distribution was originally
      created by James Hurt, Cognition, Inc., 900 Technology Park Drive,
      Billerica, MA 01821 (mit-eddie!ci-dandelion!hurt)
 2. The font data in this distribution may be converted into any other
    format *EXCEPT* the format distributed by the U.S. NTIS (which
    organization holds the rights to the distribution and use of the font
    data in that particular format).

License: GPL-2
 On Debian systems the full text of the GNU General Public License version 2
 is in /usr/share/common-licenses/GPL-2.

License: GPL-2+
 This package is free software; you can redistribute it and/or modify it
 under the terms of the GNU General Public License as published by the Free
 Software Foundation; either version 2 of the License, or (at your option)
 any later version.
 .
 On Debian systems the full text of the GNU General Public License version 2
 is in /usr/share/common-licenses/GPL-2.
TXT
} > "$doc/copyright"
chmod 0644 "$doc/copyright" "$doc/changelog.gz"

# The dependencies, from the libraries the binaries need.
mkdir -p "$work/shlibs/debian" "$stage/DEBIAN"
printf 'Source: magiro\n\nPackage: magiro\nArchitecture: any\n' > "$work/shlibs/debian/control"
binaries=()
while IFS= read -r -d '' f; do binaries+=("$src/$f"); done \
  < <(find "$stage/usr/bin" "$stage/usr/lib" -type f -print0)
depends=$(cd "$work/shlibs" && dpkg-shlibdeps -O "${binaries[@]}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
cat > "$stage/DEBIAN/control" <<TXT
Package: magiro
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $size
Depends: $depends
Section: education
Priority: optional
Description: example programs of the MAGIRO course on C and C++
 MAGIRO is an interactive course on the C and C++ languages, written for
 MS-DOS, whose lessons, prompts and messages are in Spanish. This package
 holds its companion programs rebuilt for Linux: DEMOC and DEMOCPP run the
 example programs of the C and C++ lessons, PORTADA is the course's title
 screen, DOVUZEV and ORDALO prepare files for the course, and
 magiro-programas is a catalogue of the lessons and their programs that
 runs them in a window, a terminal or headless.
TXT
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
find "$stage" -type d -exec chmod 0755 {} +
mkdir -p "$(dirname "$deb")"  # a fresh checkout has no build folder yet
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "package: $deb"

if [ "$lint" = 1 ]; then
  # Errors fail the build; warnings are shown.
  out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v "running with root privileges" || true)
  [ -n "$out" ] && echo "$out"
  if grep -q '^E:' <<<"$out"; then
    echo "package: lintian found errors" >&2
    exit 1
  fi
fi
