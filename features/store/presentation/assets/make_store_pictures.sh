#!/bin/sh
# Draws the store's pictures (ImageMagick) into image/store/: the gold coin
# and the success card of an exchange with its gift and its button.
set -e
cd "$(dirname "$0")"
mkdir -p image/store/project-details
# a gold coin with a star
convert -size 64x64 xc:none -fill '#E89B0C' -draw "circle 32,32 32,2" -fill '#FFC93C' -draw "circle 32,32 32,7" \
    -fill '#FFE27A' -draw "polygon 32,14 37,27 51,27 40,35 44,49 32,41 20,49 24,35 13,27 27,27" \
    -depth 8 -strip image/store/gold-coin.png
# the success card (870x1284): a warm sky with rays and confetti
convert -size 870x1284 gradient:'#FFE6B8-#FFF8EE' \
    -fill '#FFFFFF66' -draw "polygon 435,420 0,0 180,0" -draw "polygon 435,420 360,0 510,0" -draw "polygon 435,420 690,0 870,0" \
    -draw "polygon 435,420 870,300 870,480" -draw "polygon 435,420 0,300 0,480" \
    -fill '#FF8A1F' -draw "roundrectangle 80,160 110,190 6,6" -fill '#4AA3FF' -draw "roundrectangle 720,200 750,230 6,6" \
    -fill '#FF6B6B' -draw "circle 180,560 180,574" -fill '#34C38F' -draw "circle 700,600 700,614" \
    -fill '#9B7BFF' -draw "roundrectangle 620,110 644,134 5,5" -fill '#FFB35C' -draw "circle 260,120 260,132" \
    -fill white -draw "roundrectangle 40,640 830,1244 60,60" \
    -depth 8 -strip image/store/project-details/success-bg.png
# a gift box with a bow (504x447)
convert -size 504x447 xc:none -fill '#FF6B6B' -draw "roundrectangle 62,180 442,430 24,24" \
    -fill '#FF8F8F' -draw "roundrectangle 40,120 464,200 20,20" \
    -fill '#FFD34D' -draw "rectangle 226,120 278,430" \
    -fill '#FFC93C' -draw "ellipse 200,92 70,46 0,360" -draw "ellipse 304,92 70,46 0,360" \
    -fill '#E89B0C' -draw "circle 252,104 252,80" \
    -depth 8 -strip image/store/project-details/gift.png
# the orange button (643x198) with a white check
convert -size 643x198 xc:none -fill '#E8730C' -draw "roundrectangle 8,18 634,196 90,90" \
    -fill '#FF9A2E' -draw "roundrectangle 8,4 634,180 88,88" -fill '#FFB35C' -draw "roundrectangle 60,20 583,70 24,24" \
    -stroke white -strokewidth 18 -fill none -draw "polyline 266,92 306,130 380,60" \
    -depth 8 -strip image/store/project-details/btn.png
