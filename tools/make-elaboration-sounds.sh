#!/usr/bin/env bash
# Speaks the sounds that the stand-in's dictionary entries name with
# espeak-ng and encodes them with lame into OUT_DIR: every address
# "{{baseUrl}}static/audio/elab_<name>.mp3" in DICTIONARY_DIR/*.json becomes
# elab_<name>.mp3, spoken from the text of the object holding it (the word,
# form, phrase or sentence, or its coloured runs joined), in American English
# for the keys ending in "Us". Writes OUT_DIR/elaboration-sounds.stamp when
# done. Run by the build; only missing files are made.
set -euo pipefail
out="${1:?usage: make-elaboration-sounds.sh OUT_DIR DICTIONARY_DIR}"
dictionary="${2:?usage: make-elaboration-sounds.sh OUT_DIR DICTIONARY_DIR}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$dictionary" >"$work/sounds.tsv" <<'PY'
import glob, json, re, sys
address = re.compile(r"^\{\{baseUrl\}\}static/audio/(elab_[a-z0-9_]+)\.mp3$")
text_keys = ("wordRelatedSentences", "wordPhrase", "wordTense", "wordDerivative", "wordName")
seen = {}
def text_of(node):
    for key in text_keys:
        if isinstance(node.get(key), str) and node[key]:
            return node[key]
    runs = node.get("textList")
    if isinstance(runs, list):
        return "".join(run.get("words") or "" for run in runs if isinstance(run, dict))
    return ""
def walk(node):
    if isinstance(node, list):
        for item in node:
            walk(item)
    elif isinstance(node, dict):
        for key, value in node.items():
            match = address.match(value) if isinstance(value, str) else None
            if match and match.group(1) not in seen:
                seen[match.group(1)] = ("en-us" if key.endswith("Us") else "en", text_of(node))
            walk(value)
for path in sorted(glob.glob(sys.argv[1] + "/*.json")):
    with open(path, encoding="utf-8") as f:
        walk(json.load(f))
for name, (voice, text) in seen.items():
    if text:
        print(f"{name}\t{voice}\t{text}")
PY

while IFS=$'\t' read -r name voice text; do
  [[ -s "$out/$name.mp3" ]] && continue
  espeak-ng -v "$voice" -s 140 -w "$work/$name.wav" "$text"
  lame --quiet --preset voice "$work/$name.wav" "$work/$name.mp3"
  mv -f "$work/$name.mp3" "$out/$name.mp3"
  rm -f "$work/$name.wav"
done <"$work/sounds.tsv"
touch "$out/elaboration-sounds.stamp"
