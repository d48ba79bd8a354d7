#!/bin/sh
# Draws the plan views' pictures (ImageMagick): the report's empty picture,
# its two card arrows, and the word order tiles' icons (book, flame,
# letters), each plain and selected.
set -e
cd "$(dirname "$0")"
mkdir -p image/plan image/common image/word-book/index
orange='#F9843A'
pale='#FFE3CF'
grey='#B8B8B8'
light='#E6E6E6'
# Empty report (300 x 240): a clipboard with blank lines.
convert -size 300x240 xc:none -fill "$pale" -draw "ellipse 150,215 110,16 0,360" \
    -fill white -stroke "$light" -strokewidth 4 -draw "roundrectangle 80,30 220,205 16,16" \
    -fill "$orange" -stroke none -draw "roundrectangle 120,18 180,44 10,10" \
    -fill "$light" -draw "roundrectangle 105,75 195,87 6,6" -draw "roundrectangle 105,105 195,117 6,6" \
    -draw "roundrectangle 105,135 170,147 6,6" -depth 8 -strip image/plan/plan-empty.png
# The card arrows: orange for an openable day, grey otherwise.
for pair in "3 $orange" "4 $grey"; do
    set -- $pair
    convert -size 32x32 xc:none -fill none -stroke "$2" -strokewidth 4 \
        -draw "polyline 11,6 22,16 11,26" -depth 8 -strip "image/common/arrow-right-$1.png"
done
# Order icons (64 x 64), grey and orange.
for variant in "|$grey" "-select|$orange"; do
    suffix=${variant%%|*}
    color=${variant#*|}
    convert -size 64x64 xc:none -fill none -stroke "$color" -strokewidth 4 \
        -draw "roundrectangle 12,10 52,54 6,6" -draw "line 32,10 32,54" -draw "line 18,22 27,22" \
        -draw "line 37,22 46,22" -draw "line 18,32 27,32" -draw "line 37,32 46,32" \
        -depth 8 -strip "image/word-book/index/plan-book$suffix.png"
    convert -size 64x64 xc:none -fill "$color" \
        -draw "path 'M 32,6 C 44,20 52,30 50,42 C 48,54 40,60 32,60 C 22,60 14,52 14,42 C 14,32 22,28 24,18 C 30,26 30,30 34,34 C 36,24 34,14 32,6 Z'" \
        -depth 8 -strip "image/word-book/index/plan-hot$suffix.png"
    convert -size 64x64 xc:none -fill none -stroke "$color" -strokewidth 4 \
        -draw "polyline 8,50 20,14 32,50" -draw "line 12,38 28,38" \
        -draw "line 38,14 38,50" -draw "path 'M 38,14 L 48,14 C 58,14 58,31 48,31 L 38,31 M 38,31 L 50,31 C 60,31 60,50 50,50 L 38,50'" \
        -depth 8 -strip "image/word-book/index/plan-letter$suffix.png"
done
