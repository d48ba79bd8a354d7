#!/usr/bin/env bash
# Makes the extracurricular chapters' media of the stand-in: for chapter
# n = 1..3 the three spoken sentences it lists (SENTENCES_JSON, from the
# sentence sounds in AUDIO_DIR) each cut or padded to its timing's length
# and followed by 300 ms of silence, joined with sox, so that a sentence
# starts where the stand-in says; AUDIO_DIR/outside-chapter-<n>.mp3 (lame)
# and, for the video chapter 2, VIDEO_DIR/outside-chapter-2.mp4 (ffmpeg's
# test pattern over the same speech); with IMAGE_DIR the pictures chapter's
# two pictures (outside-picture-<n>.png) and the two PDF preview pages
# (outside-pdf-page-<n>.png), drawn with ImageMagick. A file is moved into
# place only once it decodes. Run by the build; touches
# AUDIO_DIR/outside-reading-media.stamp.
set -euo pipefail
usage="usage: make-outside-reading-media.sh AUDIO_DIR VIDEO_DIR SENTENCES_JSON [IMAGE_DIR]"
audio="${1:?$usage}"
video="${2:?$usage}"
sentences="${3:?$usage}"
image="${4:-}"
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

if [[ -n $image ]]; then
  mkdir -p "$image"
  draw() { # name, then convert arguments
    local name="$1"
    shift
    convert "$@" -depth 8 "$work/$name"
    identify "$work/$name" >/dev/null
    mv -f "$work/$name" "$image/$name"
  }
  # A sky over a hill with a sun, and a night with a moon and a house.
  draw outside-picture-1.png -size 800x450 gradient:'#BFE3FF'-'#FFFFFF' \
    -fill '#7CC576' -draw 'ellipse 400,520 520,200 0,360' -fill '#FFC83D' -draw 'circle 640,110 640,60'
  draw outside-picture-2.png -size 800x450 gradient:'#1B2A4A'-'#3C5A8A' \
    -fill '#F4F1C9' -draw 'circle 150,100 150,60' -fill '#C8553D' -draw 'polygon 420,180 560,280 280,280' \
    -fill '#F2D0A4' -draw 'rectangle 310,280 530,420' -fill '#3C5A8A' -draw 'rectangle 400,340 450,420'
  # Two A4 pages of grey text lines, the second half full.
  for page in 1 2; do
    lines=24
    [[ $page == 2 ]] && lines=12
    args=()
    for ((line = 0; line < lines; ++line)); do
      y=$((90 + line * 30))
      args+=(-draw "rectangle 60,$y $((480 + (line * 37) % 60)),$((y + 10))")
    done
    draw "outside-pdf-page-$page.png" -size 595x842 xc:white -fill '#F9843A' -draw 'rectangle 60,40 300,58' \
      -fill '#C8C8C8' "${args[@]}"
  done
fi
touch "$audio/outside-reading-media.stamp"
