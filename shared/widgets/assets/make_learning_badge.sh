#!/bin/sh
# Draws the "learning" badge of the book in use (ImageMagick), shown by the
# plan book list and the textbook history, into image/plan/learning.png.
set -e
cd "$(dirname "$0")"
mkdir -p image/plan
# a rounded orange tag with a small open book and two dots
convert -size 96x40 xc:none -fill '#FF8A1F' -draw "roundrectangle 0,0 95,39 20,20" \
    -fill white -draw "polygon 18,12 34,15 34,30 18,27" -draw "polygon 50,12 34,15 34,30 50,27" \
    -fill '#FF8A1F' -draw "line 34,15 34,30" \
    -fill white -draw "circle 64,20 64,15" -draw "circle 78,20 78,15" -depth 8 -strip image/plan/learning.png
