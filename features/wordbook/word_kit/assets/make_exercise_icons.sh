#!/bin/sh
# Draws the exercise icons of the unit training picker (ImageMagick): a
# rounded tile in the exercise's colour with a simple white sign.
set -e
cd "$(dirname "$0")/image/word-book/exercise"
tile() { # name colour sign...
    name=$1 colour=$2
    shift 2
    convert -size 120x120 xc:none -fill "$colour" -draw "roundrectangle 4,4 115,115 28,28" \
        -fill white -stroke white "$@" -depth 8 -strip "$name.png"
}
# walkman: headphones
tile 7 '#5B8DEF' -fill none -strokewidth 9 -draw "arc 30,28 90,88 180,360" \
    -fill white -strokewidth 1 -draw "roundrectangle 24,58 40,90 6,6" -draw "roundrectangle 80,58 96,90 6,6"
# dictation: a pencil line on a sheet
tile 1 '#F59E3B' -draw "roundrectangle 32,26 88,94 8,8" -stroke '#F59E3B' -strokewidth 6 \
    -draw "line 42,46 78,46" -draw "line 42,60 78,60" -draw "line 42,74 64,74"
# candy rush: three circles
tile 9 '#EF5B8D' -draw "circle 40,48 40,34" -draw "circle 80,48 80,34" -draw "circle 60,82 60,68"
# English-Chinese: two overlapping cards
tile 2 '#3BB98A' -draw "roundrectangle 24,30 70,76 8,8" -fill none -strokewidth 6 \
    -draw "roundrectangle 50,46 96,92 8,8"
# spelling: letter boxes
tile 10 '#8D5BEF' -fill none -strokewidth 6 -draw "rectangle 22,46 48,74" -draw "rectangle 54,46 80,74" \
    -draw "line 86,74 100,74"
# reading test: a microphone
tile 13 '#EF7B3B' -draw "roundrectangle 48,24 72,70 12,12" -fill none -strokewidth 6 \
    -draw "arc 36,44 84,86 0,180" -draw "line 60,86 60,98"
# export: a sheet with an arrow down
tile 8_mini '#4AA8C9' -draw "roundrectangle 32,22 88,98 8,8" -stroke '#4AA8C9' -strokewidth 7 \
    -draw "line 60,38 60,76" -draw "line 46,62 60,78" -draw "line 74,62 60,78"
