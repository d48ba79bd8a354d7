#!/bin/sh
# Draws the plan book list's pictures (ImageMagick) into image/plan/: the
# "learning" badge of the plan book in use and the delete icon.
set -e
cd "$(dirname "$0")"
mkdir -p image/plan
# a rounded orange tag with a small open book and two dots
convert -size 96x40 xc:none -fill '#FF8A1F' -draw "roundrectangle 0,0 95,39 20,20" \
    -fill white -draw "polygon 18,12 34,15 34,30 18,27" -draw "polygon 50,12 34,15 34,30 50,27" \
    -fill '#FF8A1F' -draw "line 34,15 34,30" \
    -fill white -draw "circle 64,20 64,15" -draw "circle 78,20 78,15" -depth 8 -strip image/plan/learning.png
# a grey bin: lid, handle and body with three slots
convert -size 64x64 xc:none -fill '#B5B5B5' \
    -draw "roundrectangle 26,6 38,12 2,2" -draw "roundrectangle 10,12 54,18 3,3" \
    -draw "polygon 14,22 50,22 46,58 18,58" \
    -fill white -draw "roundrectangle 22,28 26,52 2,2" -draw "roundrectangle 30,28 34,52 2,2" \
    -draw "roundrectangle 38,28 42,52 2,2" -depth 8 -strip image/plan/delete.png
