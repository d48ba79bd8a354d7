#!/bin/sh
# Draws fast learning's pictures (ImageMagick) into image/word-book/: the
# don't-know cross and the know tick of the answer buttons (white, tinted by
# their buttons' colours) and the spelling entry's rounded tag.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book
draw() { # file size args...
    file=$1 size=$2
    shift 2
    convert -size "$size" xc:none "$@" -depth 8 -strip "image/word-book/$file"
}
# a cross in a ring
draw mistake.png 64x64 -fill none -stroke white -strokewidth 5 -draw "circle 32,32 32,6" \
    -draw "line 22,22 42,42" -draw "line 42,22 22,42"
# a tick in a ring
draw mistakeKnow.png 64x64 -fill none -stroke white -strokewidth 5 -draw "circle 32,32 32,6" \
    -draw "polyline 19,33 28,42 45,23"
# a soft orange tag, rounded on its left side
draw radio.png 220x72 -fill '#FFE3CC' -draw "roundrectangle 0,0 259,71 36,36" \
    -fill '#F9843A' -draw "circle 24,36 24,30"
