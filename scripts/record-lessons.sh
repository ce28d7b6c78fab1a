#!/usr/bin/env bash
# Records every lesson program (and the title screen) from its key script in
# scripts/recordings/, headless with the virtual clock, so that the same
# scripts always give the same files: asciicasts of the text screens, GIFs
# of the graphics. A script's name says what it runs: DEMOC-5-1.keys runs
# `DEMOC ! 5 1`, PORTADA.keys runs `PORTADA !`. Its text is a key script
# (docs/headless.md); its line ends are Enter.
#
#   scripts/record-lessons.sh [build] [output folder] [name...]
#
# Names (DEMOC-5-1, PORTADA) record only those scripts; without names, all.
# Each program runs in a scratch folder of its own that holds a fresh copy
# of scripts/recordings/files/, the files that the file programs read; what
# they write there is thrown away. One line per program tells its status and
# what it left; the run fails if a program ends with another status than
# its script expects or leaves no recording.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" && pwd)
mkdir -p "${2:-recordings}"
out=$(cd "${2:-recordings}" && pwd)
shift $(($# < 2 ? $# : 2))
# The recordings depend on the scripts alone, not on settings left around.
for v in $(compgen -v MAGIRO_); do unset "$v"; done

# Every script ends its program, which then ends with status 0, except these,
# which have no other way to end: the non-local jump ends the process with
# the value it jumps with, and two C++ classes end their programs through
# their error reports.
declare -A expected=([DEMOC-11-1]=1 [DEMOCPP-5-2]=1 [DEMOCPP-6-1]=1)

if [ $# -gt 0 ]; then
  scripts=()
  for name in "$@"; do scripts+=("scripts/recordings/$name.keys"); done
else
  scripts=(scripts/recordings/*.keys)
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
count=0 failed=0
for keys in "${scripts[@]}"; do
  name=$(basename "$keys" .keys)
  if [ ! -f "$keys" ]; then
    echo "record-lessons: no key script $keys" >&2
    failed=$((failed + 1))
    continue
  fi
  IFS=- read -r program lesson number <<<"$name"
  args=("!")
  [ -n "${lesson:-}" ] && args+=("$lesson" "$number")
  rm -f "$out/$name".*
  rm -rf "$scratch/run" && cp -r scripts/recordings/files "$scratch/run"
  status=0
  (cd "$scratch/run" &&
    MAGIRO_DISPLAY=headless MAGIRO_KEYS_FILE="$root/$keys" MAGIRO_DUMP=/dev/null \
      MAGIRO_RECORD="$out/$name" "$build/bin/$program" "${args[@]}" >/dev/null) || status=$?
  files=$(cd "$out" && ls "$name".* 2>/dev/null | paste -sd ' ')
  echo "$name: status $status, ${files:-nothing}"
  if [ "$status" -ne "${expected[$name]:-0}" ]; then
    echo "record-lessons: $name ended with status $status, not ${expected[$name]:-0}" >&2
    failed=$((failed + 1))
  elif [ -z "$files" ]; then
    echo "record-lessons: $name left no recording" >&2
    failed=$((failed + 1))
  fi
  count=$((count + 1))
done
echo "record-lessons: $count programs recorded in $out ($(du -sh "$out" | cut -f1))"
[ "$failed" -eq 0 ]
