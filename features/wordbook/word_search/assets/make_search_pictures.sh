#!/bin/sh
# Draws the word search's pictures (ImageMagick) into image/: the history
# header's delete icon.
set -e
cd "$(dirname "$0")"
mkdir -p image/orange
# a grey bin
convert -size 60x60 xc:none -fill '#9A9A9A' -draw "rectangle 14,12 46,17" -draw "rectangle 24,7 36,12" \
    -draw "polygon 17,20 43,20 40,52 20,52" -fill white -draw "rectangle 25,25 27,47" -draw "rectangle 33,25 35,47" \
    -depth 8 -strip image/orange/delet3x.png
