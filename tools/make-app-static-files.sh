#!/usr/bin/env bash
# Writes into OUT_DIR every file the application asks its static host for
# under /app/static/, for the stand-in to serve: the review method's two
# pictures (copied from REVIEW_METHOD_DIR), the empty lists' pictures, the
# default avatar, the two article PDF templates' previews (pdf-demo/) and the
# PK pages' pictures under pk/ drawn by ImageMagick, and the dictation's start and
# end prompts spoken by espeak-ng and encoded by lame. Run by the build;
# idempotent.
set -euo pipefail
out="${1:?usage: make-app-static-files.sh OUT_DIR REVIEW_METHOD_DIR}"
review_method="${2:?usage: make-app-static-files.sh OUT_DIR REVIEW_METHOD_DIR}"
mkdir -p "$out/pdf-demo" "$out/pk"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

draw() { # name (may sit in pk/), then convert arguments
  local name="$1"
  shift
  mkdir -p "$(dirname "$work/$name")"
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
# A page of an article: title, lines of text; the first template with a
# Chinese line under each English one.
preview() { # name, with translation (1/0)
  local args=(-size 420x594 xc:white -fill '#F9843A' -draw "rectangle 40,40 380,64")
  local y=100 i
  for i in 1 2 3 4 5 6 7 8; do
    args+=(-fill '#5A5A5A' -draw "rectangle 40,$y $((330 + (i % 3) * 16)),$((y + 10))")
    y=$((y + 22))
    if [[ $2 == 1 ]]; then
      args+=(-fill '#B8B8B8' -draw "rectangle 40,$y $((260 + (i % 2) * 30)),$((y + 8))")
      y=$((y + 24))
    fi
  done
  draw "pdf-demo/$1" "${args[@]}" -fill none -stroke '#E4E4E4' -draw "rectangle 0,0 419,593"
}
preview wordWritingTypeOne.png 1
preview wordWritingTypeTwo.png 0
# The PK pages: the lobby's background, the match's two sides (portrait and
# landscape), the battles' backgrounds, a rank frame and a prop.
draw pk/bk.png -size 750x1624 gradient:'#5B7CFF'-'#9A6BFF' -fill '#FFFFFF22' -draw "circle 600,300 600,120" \
  -draw "circle 120,1200 120,1020"
draw pk/p.png -size 750x1624 xc:none -fill '#3D7BFF' -draw "polygon 0,0 750,0 0,1624"
draw pk/k.png -size 750x1624 xc:none -fill '#FF5B5B' -draw "polygon 750,0 750,1624 0,1624"
draw pk/l-p.png -size 1624x750 xc:none -fill '#3D7BFF' -draw "polygon 0,0 1624,0 0,750"
draw pk/l-k.png -size 1624x750 xc:none -fill '#FF5B5B' -draw "polygon 1624,0 1624,750 0,750"
draw pk/bg.png -size 750x1624 gradient:'#6FB6FF'-'#3D5BFF' -fill '#FFFFFF18' -draw "rectangle 0,1200 750,1624"
draw pk/bg1.png -size 750x1624 gradient:'#7DDBA8'-'#3A9E8F' -fill '#FFFFFF18' -draw "circle 375,500 375,260"
draw pk/frame.png -size 160x160 xc:none -fill none -stroke '#FFC83D' -strokewidth 10 -draw "circle 80,80 80,8"
draw pk/prop.png -size 160x160 xc:none -fill '#FFB020' -draw "roundrectangle 20,20 140,140 24,24" \
  -fill '#FFFFFF' -draw "rectangle 70,40 90,120" -draw "rectangle 40,70 120,90"
speak startPlayingVoice "The dictation starts."
speak endPlayingVoice "The dictation is over."
