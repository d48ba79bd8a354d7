#!/bin/sh
# Draws the book contents' pictures (ImageMagick) into image/: the bookshelf
# stars, the share, rating, time, word-count, arrow and unit icons, the
# uploader's picture and the slide's delete icon.
set -e
cd "$(dirname "$0")"
ls=image/word-book/learn-sentences
mkdir -p "$ls" image/common
star="polygon 24,4 29,18 44,18 32,27 36,42 24,33 12,42 16,27 4,18 19,18"
convert -size 48x48 xc:none -fill none -stroke '#FF8A1F' -strokewidth 3 -draw "$star" -depth 8 -strip "$ls/star.png"
convert -size 48x48 xc:none -fill '#FF8A1F' -stroke '#FF8A1F' -strokewidth 3 -draw "$star" -depth 8 -strip "$ls/star-click.png"
convert -size 48x48 xc:none -fill '#FFB300' -draw "$star" -depth 8 -strip "$ls/start.png"
# share: three joined dots, white on transparent
convert -size 48x48 xc:none -stroke white -strokewidth 4 -draw "line 14,24 34,12" -draw "line 14,24 34,36" \
    -stroke none -fill white -draw "circle 14,24 14,18" -draw "circle 34,12 34,6" -draw "circle 34,36 34,30" \
    -depth 8 -strip "$ls/share_icon.png"
# a clock and an open book in the secondary text colour
convert -size 32x32 xc:none -fill none -stroke '#8A8F99' -strokewidth 3 -draw "circle 16,16 16,4" \
    -draw "line 16,16 16,9" -draw "line 16,16 22,19" -depth 8 -strip "$ls/time.png"
convert -size 32x32 xc:none -fill none -stroke '#8A8F99' -strokewidth 3 \
    -draw "polygon 3,8 15,10 15,27 3,25" -draw "polygon 29,8 17,10 17,27 29,25" -depth 8 -strip "$ls/word.png"
# a chevron to the right
convert -size 32x32 xc:none -fill none -stroke '#B4B8BF' -strokewidth 4 -draw "polyline 11,6 21,16 11,26" \
    -depth 8 -strip "$ls/right_icon.png"
# a unit's mark in edit mode: a small orange stack
convert -size 40x40 xc:none -fill '#FFB870' -draw "roundrectangle 8,6 32,22 4,4" \
    -fill '#FF8A1F' -draw "roundrectangle 4,14 36,34 5,5" -depth 8 -strip "$ls/bottom_icon.png"
# a round grey user
convert -size 40x40 xc:none -fill '#E3E6EB' -draw "circle 20,20 20,1" -fill '#A7AEB8' \
    -draw "circle 20,15 20,9" -draw "ellipse 20,33 11,8 180,360" -depth 8 -strip image/common/user-1.png
# a white bin for the slide's red delete action
convert -size 48x48 xc:none -fill white -draw "rectangle 12,10 36,14" -draw "rectangle 20,6 28,10" \
    -draw "polygon 14,16 34,16 32,42 16,42" -fill '#E5484D' -draw "rectangle 20,20 21,38" -draw "rectangle 27,20 28,38" \
    -depth 8 -strip "$ls/unit_delete.png"
