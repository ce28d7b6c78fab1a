#!/usr/bin/env bash
# Records every lesson program (and the title screen) from its key script in
# scripts/recordings/, headless with the virtual clock, so that the same
# scripts always give the same files: asciicasts of the text screens, GIFs
# of the graphics. A script's name says what it runs: DEMOC-5-1.keys runs
# `DEMOC ! 5 1`, PORTADA.keys runs `PORTADA !`. Its text is a key script
# (docs/headless.md); its line ends are Enter.
#
#   scripts/record-lessons.sh [build] [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-recordings}
mkdir -p "$out"
count=0
for keys in scripts/recordings/*.keys; do
  name=$(basename "$keys" .keys)
  IFS=- read -r program lesson number <<<"$name"
  args=("!")
  [ -n "${lesson:-}" ] && args+=("$lesson" "$number")
  rm -f "$out/$name".*
  status=0
  MAGIRO_DISPLAY=headless MAGIRO_KEYS_FILE="$keys" MAGIRO_DUMP=/dev/null MAGIRO_RECORD="$out/$name" \
    "$build/bin/$program" "${args[@]}" >/dev/null || status=$?
  # A script that ends while the program still waits ends the run with 124.
  if [ "$status" -ne 0 ] && [ "$status" -ne 124 ]; then
    echo "record-lessons: $name ended with status $status" >&2
    exit 1
  fi
  count=$((count + 1))
done
echo "record-lessons: $count programs recorded in $out ($(du -sh "$out" | cut -f1))"
