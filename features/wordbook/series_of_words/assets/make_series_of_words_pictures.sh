#!/bin/sh
# Draws the word-series pictures (ImageMagick): the cover placeholder, the
# time chip's clock, the generation card behind the spinner, the spinner
# itself (twelve frames of a turning arc) and the theme tile's check corner.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/series-of-words image/common gif
convert -size 275x190 xc:'#F1F1F1' -fill '#D9D9D9' -stroke none \
    -draw "polygon 60,150 115,85 160,135 185,110 225,150" -draw "circle 195,60 195,75" \
    -depth 8 -strip image/word-book/text_loading.png
convert -size 40x40 xc:none -fill none -stroke '#999999' -strokewidth 3 \
    -draw "circle 20,20 20,5" -draw "polyline 20,11 20,20 27,24" \
    -depth 8 -strip image/word-book/series-of-words/time-icon.png
convert -size 600x520 xc:none -fill '#FFF3E8' -stroke '#FFD9BC' -strokewidth 4 \
    -draw "roundrectangle 4,4 595,515 48,48" -fill '#FFE6D3' -stroke none \
    -draw "circle 90,90 90,130" -draw "circle 520,430 520,460" \
    -depth 8 -strip image/word-book/series-of-words/gif-bg.png
frames=""
for i in 0 1 2 3 4 5 6 7 8 9 10 11; do
    # The turning arc as round dots close together on the ring.
    arc=$(awk -v start=$((i * 30)) 'BEGIN { for (a = 0; a <= 250; a += 4) { r = (start + a) * 3.14159265 / 180;
        x = 60 + 46 * cos(r); y = 60 + 46 * sin(r); printf "circle %.1f,%.1f %.1f,%.1f ", x, y, x + 6, y } }')
    convert -size 120x120 xc:none -fill none -stroke '#FFE0C7' -strokewidth 12 -draw "circle 60,60 60,14" \
        -fill '#F9843A' -stroke none -draw "$arc" spin_$i.png
    frames="$frames spin_$i.png"
done
convert -delay 8 -loop 0 -dispose background $frames gif/spin.gif
rm -f spin_*.png
convert -size 56x56 xc:none -fill '#F9843A' -stroke none -draw "polygon 56,0 56,56 0,56" \
    -fill none -stroke '#FFFFFF' -strokewidth 4 -draw "polyline 26,40 34,48 48,30" \
    -depth 8 -strip image/common/check-mark-2.png
