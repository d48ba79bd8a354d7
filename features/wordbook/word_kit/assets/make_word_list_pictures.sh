#!/bin/sh
# Draws the word list's pictures (ImageMagick) into image/: the master,
# collect and delete tiles, the plan and review badges and the tick of the
# master confirmation.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/bottom-detail image/common image/orange
draw() { # file size args...
    file=$1 size=$2
    shift 2
    convert -size "$size" xc:none "$@" -depth 8 -strip "image/$file"
}
# master: a check in a circle, grey or orange
draw word-book/bottom-detail/command.png 80x80 -fill none -stroke '#9AA0A6' -strokewidth 6 \
    -draw "circle 40,40 40,8" -draw "polyline 24,41 36,53 57,29"
draw word-book/bottom-detail/command-select.png 80x80 -fill '#FF8A1F' -draw "circle 40,40 40,6" \
    -fill none -stroke white -strokewidth 7 -draw "polyline 24,41 36,53 57,29"
# collect: a star, outlined or filled
star="40,6 50,29 75,30 55,46 62,71 40,57 18,71 25,46 5,30 30,29"
draw word-book/bottom-detail/collect.png 80x80 -fill none -stroke '#9AA0A6' -strokewidth 5 -draw "polygon $star"
draw word-book/bottom-detail/collect-select.png 80x80 -fill '#FFB400' -stroke '#FFB400' -strokewidth 3 \
    -draw "polygon $star"
# delete: a bin
draw common/delete-1.png 80x80 -fill none -stroke '#9AA0A6' -strokewidth 6 \
    -draw "line 14,20 66,20" -draw "line 32,12 48,12" -draw "polyline 20,22 25,70 55,70 60,22" \
    -draw "line 34,32 34,60" -draw "line 46,32 46,60"
# badges: a round stamp with a flag (plan) or a circular arrow (review)
draw word-book/plan-study-icon.png 220x194 -fill none -stroke '#3BB98A' -strokewidth 10 \
    -draw "circle 110,97 110,12" -fill '#3BB98A' -stroke none -draw "rectangle 78,48 88,150" \
    -draw "polygon 88,50 150,72 88,96"
draw word-book/review-icon.png 220x194 -fill none -stroke '#5B8DEF' -strokewidth 10 \
    -draw "circle 110,97 110,12" -strokewidth 12 -draw "arc 62,50 158,146 200,500" \
    -fill '#5B8DEF' -stroke none -draw "polygon 58,92 86,92 72,64"
# the master confirmation's tick box
draw orange/select-1.png 72x72 -fill '#FF8A1F' -draw "circle 36,36 36,4" \
    -fill none -stroke white -strokewidth 6 -draw "polyline 20,37 31,48 52,25"
draw common/unselect-1.png 72x72 -fill none -stroke '#C4C8CC' -strokewidth 5 -draw "circle 36,36 36,6"
