#!/usr/bin/env bash
# Draws the sample pictures with ImageMagick into OUT_DIR: wide.png
# (400x200), photo.jpg (800x600), sticker.webp (300x300), red.png (64x64),
# broken.png (not a picture) and large_1.jpg .. large_4.jpg (2400x1600, for
# the image benchmark). Run by the build; idempotent.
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
printf 'this is not a picture\n' > "$work/broken.png"
mv -f "$work/broken.png" "$out/broken.png"
colours=(navy-gold teal-pink purple-orange olive-skyblue)
for i in 1 2 3 4; do
  draw "large_$i.jpg" -size 2400x1600 "gradient:${colours[$((i - 1))]}" -attenuate 0.4 +noise Uniform -quality 85
done
