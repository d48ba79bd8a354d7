#!/bin/sh
# Draws the spelling settings' choice marks (ImageMagick) into image/: the
# chosen mark (an orange disc with a white tick) and the free one (a grey
# ring).
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/exercise
convert -size 64x64 xc:none -fill '#FF8A00' -draw "circle 32,32 32,3" \
    -stroke white -strokewidth 6 -fill none -draw "polyline 18,33 28,43 46,23" \
    -depth 8 -strip image/word-book/exercise/checked.png
convert -size 64x64 xc:none -stroke '#BDBDBD' -strokewidth 4 -fill none -draw "circle 32,32 32,5" \
    -depth 8 -strip image/word-book/exercise/ellipse.png
