#!/bin/sh
# Draws the page arrows of pagination rows (ImageMagick) into image/common/:
# previous and next.
set -e
cd "$(dirname "$0")"
mkdir -p image/common
convert -size 64x64 xc:none -fill '#FFF1E3' -draw "circle 32,32 32,2" \
    -fill none -stroke '#FF8A1F' -strokewidth 6 -draw "polyline 38,18 24,32 38,46" -depth 8 -strip image/common/arrow-left-1.png
convert -size 64x64 xc:none -fill '#FFF1E3' -draw "circle 32,32 32,2" \
    -fill none -stroke '#FF8A1F' -strokewidth 6 -draw "polyline 26,18 40,32 26,46" -depth 8 -strip image/common/arrow-right-8.png
