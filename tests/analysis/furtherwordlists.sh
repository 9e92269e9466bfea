#!/usr/bin/env bash
# The table counters take further word lists: each adds only the words the
# lists before it lack, as the wheels carry them ("citta" and "CITTÀ" add
# nothing after "città"), and does add those ("sole").
#   furtherwordlists.sh WORDCOUNTER QUADGRAMCOUNTER
set -euo pipefail
wordcounter=$1
quadgramcounter=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'città\nmare\n' >first.txt
printf 'citta\nCITTÀ\nsole\n' >further.txt
printf 'sole\n' >new.txt
printf 'il mare e il sole della città\n' >text.txt

for counter in "$wordcounter --list" "$quadgramcounter --words"; do
  read -r program option <<<"$counter"
  "$program" "$option" first.txt "$option" further.txt <text.txt >both.bin 2>/dev/null
  "$program" "$option" first.txt "$option" new.txt <text.txt >expected.bin 2>/dev/null
  "$program" "$option" first.txt <text.txt >first.bin 2>/dev/null
  if ! cmp -s both.bin expected.bin; then
    echo "$(basename "$program"): the further list counted words the first one has" >&2
    exit 1
  fi
  if cmp -s both.bin first.bin; then
    echo "$(basename "$program"): the further list added nothing" >&2
    exit 1
  fi
done
