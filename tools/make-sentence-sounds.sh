#!/usr/bin/env bash
# Speaks the stand-in's textbook sentences (SENTENCES_TSV: name, English,
# Chinese) word by word with espeak-ng, joins the pieces with sox and
# encodes the result with lame into OUT_DIR as <name>.mp3; a word's timing
# is its piece's place in the joined sound. With TIMINGS_JSON the timings
# are written there too (the stand-in's committed copy,
# tools/api_stand_in/data/wordbook/lecture_sentences.json). Run by the build;
# only missing files are made. Touches OUT_DIR/sentence-sounds.stamp.
set -euo pipefail
out="${1:?usage: make-sentence-sounds.sh OUT_DIR SENTENCES_TSV [TIMINGS_JSON]}"
sentences="${2:?usage: make-sentence-sounds.sh OUT_DIR SENTENCES_TSV [TIMINGS_JSON]}"
timings="${3:-}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

: >"$work/timings.tsv"
while IFS=$'\t' read -r name text chinese; do
  [[ -n $name ]] || continue
  pieces=()
  at=0
  line="$name"
  index=0
  for word in $text; do
    spoken="$(printf '%s' "$word" | tr -cd "A-Za-z0-9'")"
    [[ -n $spoken ]] || continue
    index=$((index + 1))
    espeak-ng -v en -s 140 -w "$work/$name-$index.wav" "$spoken"
    # The same rate and channels for every piece, so sox can join them.
    sox "$work/$name-$index.wav" -r 22050 -c 1 "$work/$name-$index-n.wav"
    length_ms="$(soxi -D "$work/$name-$index-n.wav" | awk '{ printf "%d", $1 * 1000 }')"
    line+=$'\t'"$spoken:$at:$((at + length_ms))"
    at=$((at + length_ms))
    pieces+=("$work/$name-$index-n.wav")
  done
  printf '%s\n' "$line" >>"$work/timings.tsv"
  if [[ ! -s "$out/$name.mp3" ]]; then
    sox "${pieces[@]}" "$work/$name.wav"
    lame --quiet --preset voice "$work/$name.wav" "$work/$name.mp3"
    mv -f "$work/$name.mp3" "$out/$name.mp3"
  fi
  rm -f "$work/$name"*.wav
done <"$sentences"

if [[ -n $timings ]]; then
  python3 - "$sentences" "$work/timings.tsv" "$timings" <<'PY'
import json, sys
texts = {}
with open(sys.argv[1], encoding="utf-8") as f:
    for row in f:
        name, en, cn = row.rstrip("\n").split("\t")
        texts[name] = (en, cn)
result = []
with open(sys.argv[2], encoding="utf-8") as f:
    for row in f:
        name, *spans = row.rstrip("\n").split("\t")
        timing = []
        for span in spans:
            word, begin, end = span.rsplit(":", 2)
            timing.append({"beginTime": int(begin), "endTime": int(end), "word": word})
        en, cn = texts[name]
        result.append({"name": name, "nameEn": en, "nameCn": cn, "sentenceWordsTimeData": timing})
with open(sys.argv[3], "w", encoding="utf-8") as f:
    json.dump(result, f, ensure_ascii=False, indent=1)
    f.write("\n")
PY
fi
touch "$out/sentence-sounds.stamp"
