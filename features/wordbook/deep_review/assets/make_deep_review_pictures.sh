#!/bin/sh
# Draws the deep review's group-end picture (ImageMagick): a round orange
# badge with a white tick and a ring of small stars.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/review
orange='#FF7000'
light='#FF9935'
gold='#FFD166'
convert -size 500x500 xc:none \
    -fill "$light" -draw "circle 250,250 250,60" \
    -fill "$orange" -draw "circle 250,250 250,90" \
    -fill white -draw "polygon 148,258 182,224 228,270 322,176 356,210 228,338" \
    -fill "$gold" \
    -draw "polygon 250,8 262,36 292,36 268,54 277,84 250,66 223,84 232,54 208,36 238,36" \
    -draw "polygon 70,130 79,150 101,150 83,163 90,185 70,172 50,185 57,163 39,150 61,150" \
    -draw "polygon 430,130 439,150 461,150 443,163 450,185 430,172 410,185 417,163 399,150 421,150" \
    -depth 8 -strip image/word-book/review/exercise-completed.png
