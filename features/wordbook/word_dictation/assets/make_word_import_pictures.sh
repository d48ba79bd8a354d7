#!/bin/sh
# Draws the word import's pictures (ImageMagick): the page's background and
# the photo card's corner.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/index
# Background (750 x 1334): a soft orange fade with two light circles.
convert -size 750x1334 gradient:'#FFE9D6'-'#FFF8F2' \
    -fill '#FFF3E8' -draw "circle 640,160 640,40" -draw "circle 90,520 90,440" \
    -depth 8 -strip image/word-book/select-add-bg.png
# The card's corner (60 x 60): an orange quarter disc with a white arrow.
convert -size 60x60 xc:none -fill '#F9843A' -draw "circle 60,60 60,0" \
    -stroke white -strokewidth 4 -fill none -draw "polyline 30,38 40,48 50,38" \
    -depth 8 -strip image/word-book/index/radius.png
