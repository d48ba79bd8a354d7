#!/usr/bin/env bash
# Speaks the sentences of the stand-in's word-series article
# (ARTICLE_JSON, its "sentences" list) with espeak-ng and encodes them with
# lame into OUT_DIR as series_<n>.mp3 (n from 1, in reading order), then
# touches OUT_DIR/series-article-sounds.stamp. Run by the build; only
# missing files are made.
set -euo pipefail
out="${1:?usage: make-series-article-sounds.sh OUT_DIR ARTICLE_JSON}"
article="${2:?usage: make-series-article-sounds.sh OUT_DIR ARTICLE_JSON}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$article" >"$work/sentences.tsv" <<'PY'
import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    article = json.load(f)
for number, sentence in enumerate(article["sentences"], start=1):
    print(f"series_{number}\t{sentence['en']}")
PY

while IFS=$'\t' read -r name text; do
  [[ -s "$out/$name.mp3" ]] && continue
  espeak-ng -v en -s 140 -w "$work/$name.wav" "$text"
  lame --quiet --preset voice "$work/$name.wav" "$work/$name.mp3"
  mv -f "$work/$name.mp3" "$out/$name.mp3"
  rm -f "$work/$name.wav"
done <"$work/sentences.tsv"
touch "$out/series-article-sounds.stamp"
