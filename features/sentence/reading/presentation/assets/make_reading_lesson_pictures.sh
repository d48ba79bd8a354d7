#!/bin/sh
# Draws the reading lessons' pictures (ImageMagick), 8-bit PNGs. Run from
# this folder; the results are committed.
set -e
mkdir -p image/word-book/learn-sentences
# The grammar toggle: a white tile with an orange edge and three lines in
# the grammar colours.
convert -size 112x112 xc:none -fill white -stroke '#F9843A' -strokewidth 5 \
    -draw 'roundrectangle 4,4 107,107 22,22' -stroke none \
    -fill '#EF4148' -draw 'roundrectangle 24,28 88,40 6,6' \
    -fill '#309AF0' -draw 'roundrectangle 24,50 74,62 6,6' \
    -fill '#1ACE6D' -draw 'roundrectangle 24,72 82,84 6,6' \
    -depth 8 -strip image/word-book/learn-sentences/btn10.png
