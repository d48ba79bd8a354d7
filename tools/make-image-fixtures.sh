#!/usr/bin/env bash
# Draws the sample pictures with ImageMagick into OUT_DIR: wide.png
# (400x200), photo.jpg (800x600), sticker.webp (300x300), red.png (64x64),
# tall.png (300x1500, a picture that scrolls),
# kf_qr.png (280x280, a QR-like square of black and white modules),
# broken.png (not a picture), large_1.jpg .. large_4.jpg (2400x1600, for
# the image benchmark) and scene_pdf_<book>.png (595x842, a PDF page's
# preview of each scene book). Run by the build; idempotent.
set -euo pipefail
out="${1:?usage: make-image-fixtures.sh OUT_DIR}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

draw() { # name, then convert arguments
  local name="$1"
  shift
  convert "$@" "$work/$name"
  mv -f "$work/$name" "$out/$name"
}

draw wide.png -size 400x200 gradient:skyblue-navy
draw photo.jpg -size 800x600 gradient:gold-firebrick -quality 90
draw sticker.webp -size 300x300 xc:none -fill seagreen -draw "circle 150,150 150,10" -quality 90
draw red.png -size 64x64 xc:red
draw tall.png -size 300x1500 gradient:white-darkorange
# Three finder squares on seeded noise modules, 21x21 modules scaled up.
finder() { # left, top
  printf -- '-fill black -draw rectangle_%d,%d_%d,%d ' "$1" "$2" $(($1 + 6)) $(($2 + 6))
  printf -- '-fill white -draw rectangle_%d,%d_%d,%d ' $(($1 + 1)) $(($2 + 1)) $(($1 + 5)) $(($2 + 5))
  printf -- '-fill black -draw rectangle_%d,%d_%d,%d ' $(($1 + 2)) $(($2 + 2)) $(($1 + 4)) $(($2 + 4))
}
qr_args=()
for corner in "0 0" "14 0" "0 14"; do
  for word in $(finder $corner); do qr_args+=("${word//_/ }"); done
done
draw kf_qr.png -seed 7 -size 21x21 xc:gray50 +noise Random -colorspace gray -threshold 50% "${qr_args[@]}" \
  -filter point -resize 240x240 -bordercolor white -border 20
printf 'this is not a picture\n' > "$work/broken.png"
mv -f "$work/broken.png" "$out/broken.png"
colours=(navy-gold teal-pink purple-orange olive-skyblue)
for i in 1 2 3 4; do
  draw "large_$i.jpg" -size 2400x1600 "gradient:${colours[$((i - 1))]}" -attenuate 0.4 +noise Uniform -quality 85
done
# A printed word list: a header band in the book's colour and ruled rows.
scene_colours=(9101:steelblue 9102:seagreen 9103:darkorange 9201:mediumpurple)
for entry in "${scene_colours[@]}"; do
  rows=()
  for y in $(seq 200 60 780); do rows+=(-draw "line 50,$y 545,$y" -draw "rectangle 60,$((y - 40)) 200,$((y - 16))"); done
  draw "scene_pdf_${entry%%:*}.png" -size 595x842 xc:white -fill "${entry#*:}" -draw "rectangle 0,0 595,110" \
    -fill white -draw "roundrectangle 50,35 330,75 10,10" -fill gray80 -stroke gray70 "${rows[@]}"
done
