#!/bin/sh
# Draws the pictures that several wordbook pages name (ImageMagick): the
# practice card of the exercise summary and the review result, the unit
# training sign of the unit study and unit review bars, and the
# reverse/replay and camera icons of the content picker and the dictation,
# the page block behind a book cover, the add sign of the complete
# exercise and the custom wordbook list, the read-out picture of the
# dictation and the walkman (still and animated: sound waves that grow in
# turn).
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/index image/word-book/my-words-note image/word-book/walkman image/word-book/exercise gif
pale='#FFE3CF'
# The practice card (690 x 104).
convert -size 690x104 xc:none -fill white -stroke "$pale" -strokewidth 3 \
    -draw "roundrectangle 2,2 687,101 24,24" -depth 8 -strip image/word-book/bk.png
# Training: a stack of two orange sheets with a tick.
convert -size 132x124 xc:none -fill none -stroke '#FF8D00' -strokewidth 9 \
    -draw "roundrectangle 30,14 112,96 12,12" -draw "polyline 18,34 18,110 94,110" \
    -draw "polyline 50,56 66,72 94,40" -depth 8 -strip image/word-book/index/unit.png
# Reverse / play again: two arrows in a ring.
convert -size 160x160 xc:none -fill '#E8F4FF' -draw "circle 80,80 80,4" \
    -stroke '#3D8BFD' -strokewidth 10 -fill none -draw "arc 36,36 124,124 200,340" \
    -draw "arc 36,36 124,124 20,160" -stroke none -fill '#3D8BFD' \
    -draw "polygon 120,44 132,78 100,70" -draw "polygon 40,116 28,82 60,90" -depth 8 -strip image/word-book/inverted.png
# Photo: a camera.
convert -size 160x160 xc:none -fill '#FFF1E0' -draw "circle 80,80 80,4" \
    -fill '#F9843A' -draw "roundrectangle 30,54 130,120 14,14" -draw "rectangle 60,42 100,58" \
    -fill white -draw "circle 80,87 80,66" -fill '#F9843A' -draw "circle 80,87 80,76" \
    -depth 8 -strip image/word-book/index/select-unit-4.png
# The page block behind a cover: stacked pages.
convert -size 155x211 xc:none -fill '#E9DCC4' -draw "roundrectangle 10,8 154,210 10,10" \
    -fill '#FFF8EA' -draw "roundrectangle 4,4 148,206 10,10" -fill '#D9C7A6' -draw "rectangle 4,190 148,194" \
    -depth 8 -strip image/word-book/home_book.png
# Add: a white plus on an orange disc.
convert -size 48x48 xc:none -fill '#F9843A' -draw "circle 24,24 24,2" \
    -fill none -stroke white -strokewidth 5 -draw "line 24,13 24,35" -draw "line 13,24 35,24" \
    -depth 8 -strip image/word-book/my-words-note/add.png
# Read-out: headphones on an orange disc, on a 240x240 canvas, into $1; the
# rest: extra draw commands (the waves).
phones() {
    out=$1
    shift
    convert -size 240x240 xc:none -fill '#FFEEE6' -draw "circle 120,120 120,8" \
        -stroke '#F9843A' -strokewidth 14 -fill none -draw "arc 58,56 182,180 180,360" \
        -stroke none -fill '#F9843A' -draw "roundrectangle 44,112 80,176 14,14" \
        -draw "roundrectangle 160,112 196,176 14,14" "$@" -depth 8 -strip "$out"
}
phones image/word-book/walkman/read-sentences.png
frames=""
for step in 0 1 2; do
    args=""
    for wave in 0 1 2; do
        if [ "$wave" -le "$step" ]; then
            r=$((18 + 14 * wave))
            args="$args -stroke '#FF8A00' -strokewidth 6 -fill none -draw \"arc $((120 - r)),$((150 - r)) $((120 + r)),$((150 + r)) 220,320\""
        fi
    done
    eval phones "wave$step.png" $args
    frames="$frames wave$step.png"
done
convert -delay 30 -loop 0 -dispose background $frames gif/read-sentences.gif
rm -f $frames
# The unit lists' empty tray and the cover-edit strip's camera.
convert -size 300x240 xc:none -fill '#FFF1E2' -draw "ellipse 150,210 120,18 0,360" \
    -fill '#FFD7AE' -draw "roundrectangle 60,110 240,200 18,18" -fill '#FFF8F0' -draw "roundrectangle 80,126 220,184 10,10" \
    -fill '#FF9F45' -draw "polygon 150,30 190,80 166,80 166,120 134,120 134,80 110,80" -depth 8 -strip image/word-book/word-upload.png
convert -size 32x32 xc:none -fill white -draw "roundrectangle 3,9 29,27 4,4" -draw "rectangle 11,5 21,9" \
    -fill '#00000066' -draw "circle 16,18 16,13" -depth 8 -strip image/word-book/cover.png
