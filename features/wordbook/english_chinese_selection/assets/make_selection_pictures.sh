#!/bin/sh
# Draws the selection's result-bar icons (ImageMagick) into image/common/:
# the right count (a green disc with a white tick) and the wrong count (a
# red disc with a white cross).
set -e
cd "$(dirname "$0")"
mkdir -p image/common
convert -size 64x64 xc:none -fill '#2FC27A' -draw "circle 32,32 32,3" \
    -stroke white -strokewidth 6 -fill none -draw "polyline 18,33 28,43 46,23" \
    -depth 8 -strip image/common/success-1.png
convert -size 64x64 xc:none -fill '#F45B5B' -draw "circle 32,32 32,3" \
    -stroke white -strokewidth 6 -draw "line 21,21 43,43" -draw "line 43,21 21,43" \
    -depth 8 -strip image/common/error-1.png
