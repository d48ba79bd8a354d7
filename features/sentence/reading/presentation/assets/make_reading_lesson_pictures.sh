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
# The course text's page title lines: a thin orange line fading towards
# the title, with a dot at its inner end.
convert -size 120x12 gradient:'#F9843A00'-'#F9843A' -alpha on \
    \( -size 120x12 xc:none -fill white -draw 'rectangle 0,5 113,6' -draw 'circle 114,6 118,6' \) \
    -compose CopyOpacity -composite -depth 8 -strip image/word-book/learn-sentences/line-left.png
convert image/word-book/learn-sentences/line-left.png -flop -depth 8 -strip \
    image/word-book/learn-sentences/line-right.png
# The close button of the listen tab's picture area: a dark round badge
# with a white cross.
mkdir -p image/common
convert -size 64x64 xc:none -fill '#00000080' -draw 'circle 32,32 32,2' \
    -stroke white -strokewidth 5 -draw 'line 21,21 43,43' -draw 'line 43,21 21,43' \
    -depth 8 -strip image/common/close.png
