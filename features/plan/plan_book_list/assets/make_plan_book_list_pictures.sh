#!/bin/sh
# Draws the plan book list's delete icon (ImageMagick) into image/plan/; its
# "learning" badge is the shared widgets' one.
set -e
cd "$(dirname "$0")"
mkdir -p image/plan
# a grey bin: lid, handle and body with three slots
convert -size 64x64 xc:none -fill '#B5B5B5' \
    -draw "roundrectangle 26,6 38,12 2,2" -draw "roundrectangle 10,12 54,18 3,3" \
    -draw "polygon 14,22 50,22 46,58 18,58" \
    -fill white -draw "roundrectangle 22,28 26,52 2,2" -draw "roundrectangle 30,28 34,52 2,2" \
    -draw "roundrectangle 38,28 42,52 2,2" -depth 8 -strip image/plan/delete.png
