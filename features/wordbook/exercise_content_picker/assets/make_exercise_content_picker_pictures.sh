#!/bin/sh
# Draws the exercise content picker's pictures (ImageMagick) under $1:
# assets/image/word-book/ the page background, the in-order and shuffled
# word-order tiles and the dialog's close button; assets/image/word-book/index/
# three row pictures (collected words, wrong words, units) and the two
# arrows. The reversed tile and the photo row's picture are the wordbook
# presentation's (make_shared_pictures.sh).
set -eu
out=$1/assets/image/word-book
mkdir -p "$out/index"

# Background: a pale blue sky fading into the page colour, two soft circles.
convert -size 750x1624 gradient:'#DCEBFF'-'#F6F8FC' \
    -fill '#FFFFFF66' -draw "circle 640,120 640,300" -draw "circle 90,260 90,360" \
    -depth 8 -strip "$out/select-unit-bg.png"

# Row pictures: a white glyph on a coloured rounded square, 96x96.
tile() {
    name=$1
    colour=$2
    shift 2
    convert -size 96x96 xc:none -fill "$colour" -draw "roundrectangle 0,0 95,95 24,24" \
        -fill white -stroke white "$@" -depth 8 -strip "$out/index/$name.png"
}
# Collected words: a star.
tile select-unit-1 '#FFB020' -stroke none \
    -draw "polygon 48,16 57,38 80,39 62,54 68,77 48,64 28,77 34,54 16,39 39,38"
# Wrong words: a cross on a page.
tile select-unit-2 '#FF6B6B' -stroke none -draw "roundrectangle 24,16 72,80 6,6" \
    -stroke '#FF6B6B' -strokewidth 7 -draw "line 38,38 58,58" -draw "line 58,38 38,58"
# Units: an open book.
tile select-unit-3 '#4C8DFF' -stroke none -draw "polygon 14,28 46,34 46,76 14,70" \
    -draw "polygon 82,28 50,34 50,76 82,70"

# Arrows: a chevron pointing right, grey, 48x48 (the units' one darker).
arrow() {
    convert -size 48x48 xc:none -fill none -stroke "$2" -strokewidth 6 \
        -draw "polyline 18,10 32,24 18,38" -depth 8 -strip "$out/index/$1.png"
}
arrow arrow-right '#B8BEC9'
arrow arrow-right-1 '#7D8594'

# Order tiles, 160x160: three bars over a down arrow for in order, crossed
# arrows for shuffled.
bars() {
    convert -size 160x160 xc:none -fill '#FFF1E6' -draw "roundrectangle 0,0 159,159 32,32" \
        -fill '#FF8A3D' -draw "roundrectangle 30,40 96,52 6,6" -draw "roundrectangle 30,74 96,86 6,6" \
        -draw "roundrectangle 30,108 96,120 6,6" "$@"
}
bars -draw "rectangle 118,36 126,104" -draw "polygon 108,100 136,100 122,124" \
    -depth 8 -strip "$out/positive.png"
convert -size 160x160 xc:none -fill '#FFF1E6' -draw "roundrectangle 0,0 159,159 32,32" \
    -fill none -stroke '#FF8A3D' -strokewidth 10 -draw "line 36,112 108,48" -draw "line 36,48 60,70" \
    -draw "line 84,90 108,112" -stroke none -fill '#FF8A3D' \
    -draw "polygon 100,34 128,34 128,62" -draw "polygon 100,126 128,126 128,98" \
    -depth 8 -strip "$out/out.png"

# Close: a grey cross in a light circle, 64x64.
convert -size 64x64 xc:none -fill '#EEF0F4' -draw "circle 32,32 32,2" \
    -stroke '#8A909C' -strokewidth 5 -draw "line 22,22 42,42" -draw "line 42,22 22,42" \
    -depth 8 -strip "$out/mask_close.png"
