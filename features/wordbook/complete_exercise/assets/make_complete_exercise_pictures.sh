#!/bin/sh
# Draws the exercise summary's pictures (ImageMagick): the two header
# pictures, the wrong-book marks and the collect stars. The practice block's
# card is the wordbook presentation's (make_shared_pictures.sh).
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/index
orange='#F9843A'
light='#FFB07A'
pale='#FFE3CF'
green='#34C27A'
grey='#C4C4C4'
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
# Collected: a filled star; not collected: its grey outline.
star="polygon 24,3 30,17 45,18 33,28 37,44 24,35 11,44 15,28 3,18 18,17"
convert -size 48x48 xc:none -fill "$orange" -draw "$star" -depth 8 -strip image/word-book/collect-active.png
convert -size 48x48 xc:none -fill none -stroke "$grey" -strokewidth 3 -draw "$star" -depth 8 -strip image/word-book/collect-none.png
