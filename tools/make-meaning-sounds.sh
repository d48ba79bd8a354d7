#!/usr/bin/env bash
# Speaks the American sounds of the meaning card with espeak-ng and encodes
# them with lame into OUT_DIR: wordus_<slug>.mp3 for every word of the
# wordbook sample data and sentence_<slug>.mp3 for every sentence of
# meaning_sentences.tsv, the slug being the word's lower-case text with any
# other byte than letters and digits as "_". Writes
# OUT_DIR/meaning-sounds.stamp when done. Run by the build; only missing
# files are made.
set -euo pipefail
usage="usage: make-meaning-sounds.sh OUT_DIR WORDS_TSV SENTENCES_TSV"
out="${1:?$usage}"
words="${2:?$usage}"
sentences="${3:?$usage}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

slug() { printf '%s' "$1" | LC_ALL=C tr 'A-Z' 'a-z' | LC_ALL=C sed 's/[^a-z0-9]/_/g'; }

speak() { # file text
  [[ -s "$out/$1.mp3" ]] && return 0
  espeak-ng -v en-us -s 140 -w "$work/$1.wav" "$2"
  lame --quiet --preset voice "$work/$1.wav" "$work/$1.mp3"
  mv -f "$work/$1.mp3" "$out/$1.mp3"
  rm -f "$work/$1.wav"
}

while IFS=$'\t' read -r _course word _rest; do
  [[ -z "$word" || "$word" == \#* ]] && continue
  speak "wordus_$(slug "$word")" "$word"
done <"$words"
while IFS=$'\t' read -r word sentence _meaning; do
  [[ -z "$word" || "$word" == \#* ]] && continue
  speak "sentence_$(slug "$word")" "$sentence"
done <"$sentences"
touch "$out/meaning-sounds.stamp"
