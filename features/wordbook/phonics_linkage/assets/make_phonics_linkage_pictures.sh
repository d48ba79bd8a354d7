#!/bin/sh
# Draws the lesson video's picture of the phonics board (ImageMagick): an
# orange ribbon hanging from the top with a white play button and a film
# strip's holes, 80 by 168 design units at twice that many pixels.
set -e
cd "$(dirname "$0")/image/word-book/detail"
orange='#FF8D00'
light='#FFB24D'
convert -size 160x336 xc:none \
    -fill "$orange" -draw "polygon 8,0 152,0 152,316 80,276 8,316" \
    -fill "$light" -draw "rectangle 8,0 152,18" \
    -fill white -draw "circle 80,130 80,82" \
    -fill "$orange" -draw "polygon 64,104 64,156 106,130" \
    -fill white -draw "roundrectangle 22,214 44,232 4,4" -draw "roundrectangle 69,214 91,232 4,4" \
    -draw "roundrectangle 116,214 138,232 4,4" -depth 8 -strip course.png
