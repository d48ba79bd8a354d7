#!/bin/sh
# Draws the check result's pictures (ImageMagick): the header of the phone
# and tablet portrait layouts, the count's tag and the right and wrong marks.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/index
# The warm band of the landscape header (l-bk-top.png), which the exercise
# summary draws.
light='#FFB07A'
pale='#FFE3CF'
# Header (750 x 270): a blue band with a sheet of paper and a pencil.
convert -size 750x270 gradient:"$light"-"$pale" \
    -fill white -draw "roundrectangle 300,50 450,210 12,12" \
    -stroke '#FFC9A3' -strokewidth 6 -draw "line 325,95 425,95" -draw "line 325,130 425,130" \
    -draw "line 325,165 395,165" -stroke none \
    -fill '#F9843A' -draw "polygon 470,60 500,75 430,215 400,200" -fill '#5A4632' -draw "polygon 400,200 430,215 405,232" \
    -fill white -draw "circle 110,70 110,55" -draw "circle 650,200 650,188" \
    -depth 8 -strip image/word-book/index/bk-top.png
# The tag under the count (320 x 64): a rounded orange pill.
convert -size 320x64 xc:none -fill '#F9843A' -draw "roundrectangle 0,0 319,63 32,32" \
    -depth 8 -strip image/word-book/index/tag.png
# Right: a green disc with a tick; wrong: a red disc with a cross.
convert -size 48x48 xc:none -fill '#34C27A' -draw "circle 24,24 24,2" \
    -fill none -stroke white -strokewidth 5 -draw "polyline 13,25 21,33 36,16" \
    -depth 8 -strip image/word-book/index/right.png
convert -size 48x48 xc:none -fill '#F2545B' -draw "circle 24,24 24,2" \
    -stroke white -strokewidth 5 -draw "line 16,16 32,32" -draw "line 32,16 16,32" \
    -depth 8 -strip image/word-book/index/wrong.png
