#!/usr/bin/env bash
# Draws the crop toolbar's icons into image/my/crop/ (white strokes on
# transparency, 78x78, three times their shown 26): close, reset, rotate
# left and check. 8-bit RGBA PNGs. Run it from this folder.
set -euo pipefail
out=image/my/crop
mkdir -p "$out"
common=(-size 78x78 xc:none -fill none -stroke white -strokewidth 6 -draw "stroke-linecap round" -draw "stroke-linejoin round")
png=(-depth 8 -define png:color-type=6)
convert "${common[@]}" -draw "line 20,20 58,58" -draw "line 58,20 20,58" "${png[@]}" "$out/close.png"
# Reset: an open circle with an arrow head at its end.
convert "${common[@]}" -draw "arc 17,17 61,61 -60 240" \
  -fill white -stroke none -draw "polygon 50,8 66,22 47,30" "${png[@]}" "$out/reset.png"
# Rotate left: a square turning under a curved arrow to the left.
convert "${common[@]}" -draw "roundrectangle 12,38 46,66 4,4" -draw "arc 32,8 72,48 190 340" \
  -fill white -stroke none -draw "polygon 22,22 42,22 32,36" "${png[@]}" "$out/rotate-left.png"
convert "${common[@]}" -draw "polyline 16,40 32,56 62,24" "${png[@]}" "$out/check.png"
