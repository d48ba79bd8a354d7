#!/bin/sh
# Draws the word detail page's pictures (ImageMagick) into image/: the four
# section title marks, the play symbol over a video cover and the orange
# arrow after "查看更多".
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/elaboration image/common image/orange
mark() {
    convert -size 68x46 xc:none -fill "$2" -draw "roundrectangle 0,8 40,38 8,8" \
        -fill "$3" -draw "roundrectangle 26,0 68,30 8,8" -depth 8 -strip "image/word-book/elaboration/$1.png"
}
mark orange '#FFC79A' '#F9843A'
mark blue '#A9D2FF' '#3A92F9'
mark purple '#D5B8FF' '#8C5CF0'
mark yellow '#FFE49A' '#FFB300'
convert -size 180x180 xc:none -fill '#00000066' -draw "circle 90,90 90,4" \
    -fill white -draw "polygon 70,52 70,128 132,90" -depth 8 -strip image/common/play.png
convert -size 70x100 xc:none -fill none -stroke '#F9843A' -strokewidth 8 \
    -draw "polyline 24,30 46,50 24,70" -depth 8 -strip image/orange/right-arrow.png
