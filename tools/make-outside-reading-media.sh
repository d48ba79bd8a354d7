#!/usr/bin/env bash
# Makes the extracurricular chapters' media of the stand-in: for chapter
# n = 1..3 the three spoken sentences it lists (SENTENCES_JSON, from the
# sentence sounds in AUDIO_DIR) each cut or padded to its timing's length
# and followed by 300 ms of silence, joined with sox, so that a sentence
# starts where the stand-in says; AUDIO_DIR/outside-chapter-<n>.mp3 (lame)
# and, for the video chapter 2, VIDEO_DIR/outside-chapter-2.mp4 (ffmpeg's
# test pattern over the same speech). A file is moved into place only once
# it decodes. Run by the build; touches AUDIO_DIR/outside-reading-media.stamp.
set -euo pipefail
usage="usage: make-outside-reading-media.sh AUDIO_DIR VIDEO_DIR SENTENCES_JSON"
audio="${1:?$usage}"
video="${2:?$usage}"
sentences="${3:?$usage}"
mkdir -p "$audio" "$video"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# chapter, sentence name, length in ms: the stand-in's choice of sentences.
python3 - "$sentences" >"$work/plan.tsv" <<'PY'
import json, sys
spoken = json.load(open(sys.argv[1], encoding="utf-8"))
per_chapter = 3
for n in (1, 2, 3):
    first = (n - 1) * per_chapter % len(spoken)
    for i in range(per_chapter):
        entry = spoken[(first + i) % len(spoken)]
        timing = entry.get("sentenceWordsTimeData") or []
        length = timing[-1]["endTime"] if timing else 1000
        print(f"{n}\t{entry['name']}\t{length}")
PY

decodes() { ffmpeg -nostdin -loglevel error -i "$1" -f null - ; }

for n in 1 2 3; do
  pieces=()
  while IFS=$'\t' read -r chapter name length; do
    [[ $chapter == "$n" ]] || continue
    ffmpeg -nostdin -loglevel error -y -i "$audio/$name.mp3" -ar 22050 -ac 1 "$work/$name-raw.wav"
    seconds="$(awk -v ms="$((length + 300))" 'BEGIN { printf "%.3f", ms / 1000 }')"
    sox -V1 "$work/$name-raw.wav" "$work/$n-$name.wav" pad 0 5 trim 0 "$seconds"
    pieces+=("$work/$n-$name.wav")
  done <"$work/plan.tsv"
  sox "${pieces[@]}" "$work/chapter-$n.wav"
  lame --quiet --preset voice "$work/chapter-$n.wav" "$work/outside-chapter-$n.mp3"
  decodes "$work/outside-chapter-$n.mp3"
  mv -f "$work/outside-chapter-$n.mp3" "$audio/outside-chapter-$n.mp3"
  if [[ $n == 2 ]]; then
    ffmpeg -nostdin -loglevel error -y -f lavfi -i "testsrc2=size=1280x720:rate=25" -i "$work/chapter-2.wav" \
      -c:v libx264 -preset veryfast -crf 30 -pix_fmt yuv420p -g 25 \
      -c:a aac -b:a 64k -shortest -movflags +faststart "$work/outside-chapter-2.mp4"
    decodes "$work/outside-chapter-2.mp4"
    mv -f "$work/outside-chapter-2.mp4" "$video/outside-chapter-2.mp4"
  fi
done
touch "$audio/outside-reading-media.stamp"
