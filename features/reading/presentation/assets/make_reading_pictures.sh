#!/bin/sh
# Draws the reading tab's pictures (ImageMagick) into image/: the title
# word, the bookshelf button, the search glass and the landscape photo
# card's background.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/learn-sentences image/common image/reading
# the title: three orange bars under an open book
convert -size 168x56 xc:none -fill '#FF8A1F' -draw "polygon 8,14 30,20 30,48 8,42" -draw "polygon 52,14 30,20 30,48 52,42" \
    -fill white -draw "line 30,20 30,48" -fill '#FF8A1F' -draw "roundrectangle 64,12 160,22 5,5" \
    -fill '#FFB35C' -draw "roundrectangle 64,26 140,34 4,4" -fill '#FFD3A3' -draw "roundrectangle 64,38 120,46 4,4" \
    -depth 8 -strip image/word-book/learn-sentences/reading.png
# a bookshelf: a frame with three coloured spines on two boards
convert -size 68x68 xc:none -fill '#FFF1E3' -draw "roundrectangle 4,4 63,63 12,12" \
    -fill '#FF8A1F' -draw "rectangle 12,33 55,36" -draw "rectangle 12,53 55,56" \
    -fill '#4AA3FF' -draw "rectangle 16,14 22,32" -fill '#FF6B6B' -draw "rectangle 25,18 31,32" \
    -fill '#34C38F' -draw "rectangle 34,12 40,32" -fill '#FFB35C' -draw "rectangle 18,40 26,52" \
    -fill '#9B7BFF' -draw "rectangle 30,42 37,52" -depth 8 -strip image/word-book/learn-sentences/bookshelf.png
# "change": two arrows turning round a book
convert -size 280x80 xc:none -fill '#FFF1E3' -draw "roundrectangle 0,8 279,71 32,32" \
    -fill '#FF8A1F' -draw "polygon 28,24 52,24 52,56 28,56" -fill white -draw "line 40,24 40,56" \
    -stroke '#FF8A1F' -strokewidth 5 -fill none -draw "arc 76,18 124,62 200,340" -draw "arc 76,18 124,62 20,160" \
    -stroke none -fill '#FF8A1F' -draw "roundrectangle 140,26 260,36 5,5" -fill '#FFB35C' -draw "roundrectangle 140,44 230,54 5,5" \
    -depth 8 -strip image/word-book/learn-sentences/change.png
# a white magnifying glass
convert -size 36x36 xc:none -stroke white -strokewidth 4 -fill none -draw "circle 15,15 15,5" \
    -draw "line 23,23 32,32" -depth 8 -strip image/common/search.png
# a warm card with a camera at the right
convert -size 520x240 gradient:'#FFF6EC-#FFE0C0' -fill '#FFFFFF99' -draw "circle 440,120 440,30" \
    -fill '#FFC48A' -draw "roundrectangle 392,92 488,160 10,10" -fill white -draw "circle 440,126 440,104" \
    -depth 8 -strip image/reading/take-photos-bg.png
# an orange magnifying glass for the course search field
mkdir -p image/orange
convert -size 36x36 xc:none -stroke '#FF8A1F' -strokewidth 4 -fill none -draw "circle 15,15 15,5" \
    -draw "line 23,23 32,32" -depth 8 -strip image/orange/word-book-search.png
# a grey bin for the shelf's delete action
convert -size 36x36 xc:none -fill '#9A9A9A' -draw "rectangle 6,7 30,10" -draw "rectangle 14,3 22,7" \
    -draw "polygon 9,12 27,12 25,33 11,33" -fill white -draw "rectangle 15,16 16,29" -draw "rectangle 20,16 21,29" \
    -depth 8 -strip image/common/delete-2.png
