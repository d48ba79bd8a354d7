#!/usr/bin/env bash
# Speaks every word of the wordbook sample data and each of its letter groups
# with espeak-ng and encodes them with lame into OUT_DIR: word_<slug>.mp3 and
# letters_<slug>.mp3, the slug being the lower-case text with any other byte than
# letters and digits as "_"; for the walkman, chinese_<slug>.mp3 (the meanings
# in Chinese) and sentence_<slug>.mp3 ("I can say <word>.") of each word.
# Writes OUT_DIR/word-sounds.stamp when done. Run by the build; only missing
# files are made.
set -euo pipefail
out="${1:?usage: make-word-sounds.sh OUT_DIR WORDS_TSV}"
words="${2:?usage: make-word-sounds.sh OUT_DIR WORDS_TSV}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

slug() { printf '%s' "$1" | LC_ALL=C tr 'A-Z' 'a-z' | LC_ALL=C sed 's/[^a-z0-9]/_/g'; }

speak() { # file text [voice]
  [[ -s "$out/$1.mp3" ]] && return 0
  espeak-ng -v "${3:-en}" -s 140 -w "$work/$1.wav" "$2"
  lame --quiet --preset voice "$work/$1.wav" "$work/$1.mp3"
  mv -f "$work/$1.mp3" "$out/$1.mp3"
  rm -f "$work/$1.wav"
}

declare -A seen=()
while IFS=$'\t' read -r _course word groups _sounds meanings _rest; do
  [[ -z "$word" || "$word" == \#* ]] && continue
  speak "word_$(slug "$word")" "$word"
  speak "chinese_$(slug "$word")" "$meanings" cmn
  speak "sentence_$(slug "$word")" "I can say $word."
  IFS='|' read -ra parts <<<"$groups"
  for part in "${parts[@]}"; do
    [[ -z "${part// /}" ]] && continue
    name="letters_$(slug "$part")"
    [[ -n "${seen[$name]:-}" ]] && continue
    seen[$name]=1
    speak "$name" "$part"
  done
done <"$words"
touch "$out/word-sounds.stamp"
