#!/bin/sh
# Draws the candy-rush pictures (ImageMagick): the still speaker of a
# listening card, its three-frame animation and the completion picture.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/candy-rush gif
orange='#F9843A'
pale='#FFD9BF'
speaker() { # file, then the waves' colours from the inside out
    file=$1
    convert -size 96x96 xc:none -fill "$orange" -draw "polygon 10,38 26,38 48,18 48,78 26,58 10,58" \
        \( -size 96x96 xc:none -fill none -strokewidth 7 -stroke "$2" -draw "ellipse 40,48 16,16 0,360" \
        -stroke "$3" -draw "ellipse 40,48 28,28 0,360" -stroke "$4" -draw "ellipse 40,48 40,40 0,360" \
        -crop 42x96+54+0 +repage \) -geometry +54+0 -compose over -composite -depth 8 -strip "$file"
}
speaker image/word-book/candy-rush/voice1.png "$orange" "$orange" "$orange"
speaker frame1.png "$orange" "$pale" "$pale"
speaker frame2.png "$orange" "$orange" "$pale"
speaker frame3.png "$orange" "$orange" "$orange"
convert -delay 25 -dispose background frame1.png frame2.png frame3.png -loop 0 gif/candy-rush-vioce.gif
rm -f frame1.png frame2.png frame3.png
# The completion picture: a trophy between two candies, and a ribbon.
convert -size 480x360 xc:none \
    -fill "$pale" -draw "circle 240,170 240,20" \
    -fill "$orange" -draw "roundrectangle 170,70 310,190 30,30" -draw "rectangle 226,190 254,250" \
    -draw "roundrectangle 180,250 300,280 10,10" \
    -fill none -stroke "$orange" -strokewidth 14 -draw "path 'M 176,92 A 34,34 0 0,0 176,160'" -draw "path 'M 304,92 A 34,34 0 0,1 304,160'" \
    -stroke none -fill '#FF6F91' -draw "circle 70,250 70,222" -draw "polygon 42,250 18,232 18,268" \
    -draw "polygon 98,250 122,232 122,268" \
    -fill '#4FC3F7' -draw "circle 410,250 410,222" -draw "polygon 382,250 358,232 358,268" \
    -draw "polygon 438,250 462,232 462,268" \
    -fill white -draw "polygon 240,96 250,122 278,122 256,138 264,164 240,148 216,164 224,138 202,122 230,122" \
    -depth 8 -strip image/word-book/candy-rush/option.png
