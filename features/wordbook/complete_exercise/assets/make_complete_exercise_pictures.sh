#!/bin/sh
# Draws the exercise summary's pictures (ImageMagick): the two header
# pictures and the wrong-book marks; the collect stars are the word kit's
# (make_word_kit_icons.sh). The practice block's
# card is the wordbook presentation's (make_shared_pictures.sh).
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/index
orange='#F9843A'
light='#FFB07A'
pale='#FFE3CF'
green='#34C27A'
# Header of tablet landscape (2500 x 440): a warm band with confetti; the
# page writes its title over it.
convert -size 2500x440 gradient:"$light"-"$pale" \
    -fill "$orange" -draw "circle 180,120 180,60" -draw "circle 2320,300 2320,250" \
    -fill white -draw "circle 420,330 420,300" -draw "circle 2060,110 2060,80" \
    -fill '#FFD166' -draw "polygon 700,80 730,150 800,150 745,190 765,260 700,220 635,260 655,190 600,150 670,150" \
    -draw "polygon 1800,200 1825,255 1885,255 1838,290 1855,350 1800,315 1745,350 1762,290 1715,255 1775,255" \
    -depth 8 -strip image/word-book/index/l-bk-top.png
# Header of the other layouts (750 x 270): the same band with a trophy.
convert -size 750x270 gradient:"$light"-"$pale" \
    -fill white -draw "circle 375,135 375,40" \
    -fill "$orange" -draw "roundrectangle 330,80 420,150 20,20" -draw "rectangle 365,150 385,185" \
    -draw "roundrectangle 335,185 415,205 8,8" \
    -fill '#FFD166' -draw "polygon 120,60 135,95 172,95 142,117 153,152 120,131 87,152 98,117 68,95 105,95" \
    -draw "polygon 630,150 645,185 682,185 652,207 663,242 630,221 597,242 608,207 578,185 615,185" \
    -depth 8 -strip image/word-book/bk-top.png
# In the wrong-word book: a green tick; not in it: an orange plus.
convert -size 48x48 xc:none -fill "$green" -draw "circle 24,24 24,2" \
    -fill none -stroke white -strokewidth 5 -draw "polyline 13,25 21,33 36,16" -depth 8 -strip image/word-book/pass.png
