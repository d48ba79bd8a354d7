#!/bin/sh
# Draws the special-training sign of the unit review's bottom bar
# (ImageMagick): three orange cards, at twice the shown size.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/index
orange='#F9843A'
convert -size 140x108 xc:none -fill none -stroke "$orange" -strokewidth 8 \
    -draw "roundrectangle 14,22 62,94 8,8" -draw "roundrectangle 78,22 126,94 8,8" \
    -fill "$orange" -stroke none -draw "roundrectangle 52,8 88,60 6,6" -depth 8 -strip image/word-book/index/unit.png
