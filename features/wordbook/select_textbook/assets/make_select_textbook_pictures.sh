#!/bin/sh
# Draws the pictures of the textbook selection page (ImageMagick): the
# sample cover of the photo tutorial and the sync-problem icon of the empty
# book list.
set -e
cd "$(dirname "$0")/image"
mkdir -p word-book/select
# A textbook cover held straight: a coloured board with a title band and an
# apple, inside a light frame marking the shot.
convert -size 480x640 xc:'#FFF6E3' -fill none -stroke '#FF8A00' -strokewidth 6 \
    -draw "roundrectangle 20,20 460,620 24,24" -stroke none \
    -fill '#4F8EF7' -draw "roundrectangle 70,70 410,570 18,18" \
    -fill '#FFFFFF' -draw "roundrectangle 110,120 370,210 12,12" \
    -fill '#4F8EF7' -draw "rectangle 140,150 340,160" -draw "rectangle 140,175 300,185" \
    -fill '#FF5A5A' -draw "circle 240,380 240,300" -fill '#4CAF50' -draw "ellipse 265,295 30,14 0,360" \
    -fill '#FFFFFF' -draw "roundrectangle 110,500 370,530 10,10" \
    -depth 8 -strip word-book/book-cover.png
# Two arrows chasing round a circle with an exclamation mark.
convert -size 80x80 xc:none -fill none -stroke '#B5B5B5' -strokewidth 6 \
    -draw "arc 12,12 68,68 200,340" -draw "arc 12,12 68,68 20,160" -stroke none -fill '#B5B5B5' \
    -draw "polygon 62,22 72,34 56,36" -draw "polygon 18,58 8,46 24,44" \
    -draw "roundrectangle 37,24 43,48 3,3" -draw "circle 40,56 40,52" \
    -depth 8 -strip word-book/select/sync-problem.png
