#!/bin/sh
# Draws the PDF export page's pictures (ImageMagick) into <folder>/assets/image/:
# the sample sheets of the picture templates, the check box and the page
# turner's arrows (orange when they can turn, grey otherwise).
set -e
out="$1/assets/image/word-book"
mkdir -p "$out/pdf" "$out/index"

# A sample sheet: a title bar and `rows` ruled lines with a word block and
# a meaning block each, on white.
sheet() {
    file=$1 width=$2 height=$3 rows=$4 accent=$5
    step=$(( (height - 120) / rows ))
    draw="fill $accent rectangle 40,30 $((width - 40)),80"
    i=0
    while [ $i -lt $rows ]; do
        y=$(( 110 + i * step ))
        draw="$draw fill #E8E8E8 rectangle 40,$((y + step - 4)) $((width - 40)),$((y + step - 2))"
        draw="$draw fill #555555 rectangle 60,$((y + step / 3)) $((60 + width / 5)),$((y + step / 3 + 14))"
        draw="$draw fill #BBBBBB rectangle $((width / 2)),$((y + step / 3)) $((width - 80)),$((y + step / 3 + 12))"
        i=$((i + 1))
    done
    convert -size "${width}x${height}" xc:white -stroke none -draw "$draw" -depth 8 -strip "$file"
}
sheet "$out/pdf.png" 600 848 10 '#F9843A'
sheet "$out/pdf2.png" 1200 700 8 '#F9843A'
sheet "$out/pdf/phone-pdf.jpg" 600 848 6 '#3A92F9'
sheet "$out/pdf/pad-pdf.jpg" 1200 700 5 '#3A92F9'
sheet "$out/pdf/word-pdf.png" 600 848 12 '#32CD41'
sheet "$out/pdf/l-word-pdf.png" 1200 700 9 '#32CD41'

convert -size 48x48 xc:none -fill white -stroke '#333333' -strokewidth 3 \
    -draw "roundrectangle 4,4 43,43 6,6" -depth 8 -strip "$out/index/checkbox.png"
arrow() {
    convert -size 76x76 xc:none -fill none -stroke "$2" -strokewidth 8 -draw "polyline $3" -depth 8 -strip "$out/index/$1.png"
}
arrow prevcan '#F9843A' '46,16 24,38 46,60'
arrow prevno '#C3BEBB' '46,16 24,38 46,60'
arrow nextcan '#F9843A' '30,16 52,38 30,60'
arrow nextno '#C3BEBB' '30,16 52,38 30,60'
