#!/bin/sh
# Draws the review result's pictures (ImageMagick): the background of
# tablet landscape and of the other layouts, and the title ribbon. The
# count card lies on the word book's card picture, bk.png, which the
# exercise summary draws.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/review
orange='#F9843A'
light='#FFB07A'
pale='#FFF1E6'
gold='#FFD166'
# Landscape (2500 x 700): a warm sky fading to white with stars.
convert -size 2500x700 gradient:"$light"-white \
    -fill "$gold" -draw "polygon 300,120 330,190 405,190 345,235 365,310 300,265 235,310 255,235 195,190 270,190" \
    -draw "polygon 2200,160 2222,212 2278,212 2233,245 2248,300 2200,268 2152,300 2167,245 2122,212 2178,212" \
    -fill white -draw "circle 620,90 620,60" -draw "circle 1900,80 1900,56" -draw "circle 1500,150 1500,135" \
    -depth 8 -strip image/word-book/review/result-title-bg-landscape.png
# Portrait and phone (750 x 560): the same sky, narrower.
convert -size 750x560 gradient:"$light"-white \
    -fill "$gold" -draw "polygon 110,110 128,152 173,152 137,179 149,224 110,197 71,224 83,179 47,152 92,152" \
    -draw "polygon 640,170 654,202 688,202 661,222 670,256 640,236 610,256 619,222 592,202 626,202" \
    -fill white -draw "circle 300,70 300,52" -draw "circle 520,90 520,78" \
    -depth 8 -strip image/word-book/review/result-title-bg-portrait.png
# The title ribbon (600 x 120) with folded ends.
convert -size 600x120 xc:none \
    -fill '#E0651E' -draw "polygon 0,40 70,40 70,110 0,110 28,75" -draw "polygon 600,40 530,40 530,110 600,110 572,75" \
    -fill "$orange" -draw "roundrectangle 40,10 560,95 16,16" \
    -fill "$pale" -draw "circle 70,52 70,47" -draw "circle 530,52 530,47" \
    -depth 8 -strip image/word-book/review/text-bg.png
