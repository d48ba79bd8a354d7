#!/bin/sh
# Draws the unit training icon of the unit study bar (ImageMagick): a stack
# of two orange sheets with a tick, the size of the article icon.
set -e
cd "$(dirname "$0")/image/word-book/index"
orange='#FF8D00'
convert -size 132x124 xc:none -fill none -stroke "$orange" -strokewidth 9 \
    -draw "roundrectangle 30,14 112,96 12,12" -draw "polyline 18,34 18,110 94,110" \
    -draw "polyline 50,56 66,72 94,40" -depth 8 -strip unit.png
