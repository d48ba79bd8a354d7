#!/bin/sh
# Draws the plan page's pictures (ImageMagick): the plan-book button, the
# search capsule's lens and smiling face, the edit pencil, the no-plan
# calendar and the buttons' loading spinner (an animated GIF).
set -e
cd "$(dirname "$0")"
mkdir -p image/orange image/word-book gif
orange='#FF7A1A'
pale='#FFE3CF'
grey='#9A9A9A'
# The plan-book button (240 x 96): an orange capsule with a book and a switch arrow.
convert -size 240x96 xc:none -fill "$orange" -draw "roundrectangle 0,0 239,95 48,48" \
    -fill none -stroke white -strokewidth 6 -draw "roundrectangle 44,24 100,72 6,6" -draw "line 72,24 72,72" \
    -draw "polyline 130,36 196,36 182,24" -draw "polyline 196,60 130,60 144,72" -depth 8 -strip image/orange/word-book-select-bg.png
# The lens (48 x 48).
convert -size 48x48 xc:none -fill none -stroke "$grey" -strokewidth 5 -draw "circle 21,21 21,6" \
    -draw "line 32,32 43,43" -depth 8 -strip image/word-book/search1.png
# The smiling face (48 x 48).
convert -size 48x48 xc:none -fill "$orange" -draw "circle 24,24 24,3" -fill white -draw "circle 16,19 16,15" \
    -draw "circle 32,19 32,15" -fill none -stroke white -strokewidth 4 -draw "arc 12,18 36,38 20,160" \
    -depth 8 -strip image/word-book/smiling-face.png
# The edit pencil (48 x 48).
convert -size 48x48 xc:none -fill none -stroke "$orange" -strokewidth 5 -draw "polyline 10,38 10,30 32,8 40,16 18,38 10,38" \
    -draw "line 27,13 35,21" -depth 8 -strip image/word-book/plan-edit-icon.png
# No plan (280 x 210): a blank calendar over a pale shadow.
convert -size 280x210 xc:none -fill "$pale" -draw "ellipse 140,190 100,14 0,360" \
    -fill white -stroke "$pale" -strokewidth 6 -draw "roundrectangle 70,30 210,175 16,16" \
    -fill "$orange" -stroke none -draw "roundrectangle 70,30 210,70 16,16" -draw "rectangle 70,55 210,70" \
    -fill white -draw "roundrectangle 100,18 112,46 6,6" -draw "roundrectangle 168,18 180,46 6,6" \
    -fill "$pale" -draw "roundrectangle 95,95 125,115 4,4" -draw "roundrectangle 155,95 185,115 4,4" \
    -draw "roundrectangle 95,135 125,155 4,4" -depth 8 -strip image/word-book/no-plan-icon.png
# The loading spinner (36 x 36, eight frames): a ring with a bright arc going round.
convert -size 36x36 xc:none -fill none -stroke '#FFD2AE' -strokewidth 4 -draw "circle 18,18 18,6" \
    -stroke white -draw "arc 6,6 30,30 -90,0" spinner.png
frames=""
for i in 0 1 2 3 4 5 6 7; do
    convert spinner.png -background none -virtual-pixel transparent -distort SRT $((i * 45)) "frame$i.png"
    frames="$frames frame$i.png"
done
convert -delay 10 -loop 0 -dispose background $frames -depth 8 -strip gif/loadding.gif
rm -f spinner.png $frames
