#!/usr/bin/env bash
# Writes into OUT_DIR every file the application asks its static host for
# under /app/static/, for the stand-in to serve: the review method's two
# pictures (copied from REVIEW_METHOD_DIR), the empty lists' pictures and
# the default avatar drawn by ImageMagick, and the dictation's start and
# end prompts spoken by espeak-ng and encoded by lame. Run by the build;
# idempotent.
set -euo pipefail
out="${1:?usage: make-app-static-files.sh OUT_DIR REVIEW_METHOD_DIR}"
review_method="${2:?usage: make-app-static-files.sh OUT_DIR REVIEW_METHOD_DIR}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

draw() { # name, then convert arguments
  local name="$1"
  shift
  convert "$@" "$work/$name"
  mv -f "$work/$name" "$out/$name"
}

speak() { # name text
  espeak-ng -v en -s 150 -w "$work/$1.wav" "$2"
  lame --quiet --preset voice "$work/$1.wav" "$work/$1.mp3"
  mv -f "$work/$1.mp3" "$out/$1.mp3"
}

cp -f "$review_method/aibihaosi-show1.png" "$review_method/aibihaosi-show2.png" "$out/"
draw course-empty.png -size 320x240 xc:none -fill '#D8E6FF' -draw "roundrectangle 40,40 280,200 24,24"
draw no-custom-textbooks-available1.png -size 320x240 xc:none -fill '#FFE2C6' -draw "roundrectangle 60,30 260,210 16,16"
draw default_avatar.png -size 120x120 xc:none -fill '#9CC3FF' -draw "circle 60,60 60,4"
speak startPlayingVoice "The dictation starts."
speak endPlayingVoice "The dictation is over."
