#!/usr/bin/env bash
# Makes the sample videos with ffmpeg from its test pattern and a sine tone
# into OUT_DIR: landscape.mp4 (10 s, 1280x720) and portrait.mp4 (10 s,
# 720x1280), H.264 and AAC with the index at the front and a key frame every
# second, so that players start and seek over byte ranges. Run by the build;
# idempotent.
set -euo pipefail
out="${1:?usage: make-video-fixtures.sh OUT_DIR}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

make_video() { # name, size, tone frequency
  ffmpeg -nostdin -loglevel error -y \
    -f lavfi -i "testsrc2=size=$2:rate=25:duration=10" \
    -f lavfi -i "sine=frequency=$3:sample_rate=44100:duration=10" \
    -c:v libx264 -preset veryfast -crf 30 -pix_fmt yuv420p -g 25 \
    -c:a aac -b:a 64k -shortest -movflags +faststart "$work/$1"
  mv -f "$work/$1" "$out/$1"
}

make_video landscape.mp4 1280x720 440
make_video portrait.mp4 720x1280 660
