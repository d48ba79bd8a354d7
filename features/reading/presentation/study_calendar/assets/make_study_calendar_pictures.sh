#!/bin/sh
# Draws the study calendar's pictures (ImageMagick) into image/: the
# learning and review tab icons and the empty day's picture.
set -e
cd "$(dirname "$0")"
mkdir -p image
# learning: an open book with a star above it
convert -size 48x48 xc:none -fill '#FF8A1F' -draw "polygon 4,14 23,19 23,44 4,39" -draw "polygon 44,14 25,19 25,44 44,39" \
    -fill '#FFD3A3' -draw "polygon 24,2 27,9 34,9 28,13 30,20 24,16 18,20 20,13 14,9 21,9" \
    -depth 8 -strip image/calendar-learn-icon.png
# review: a circular arrow round a tick
convert -size 48x48 xc:none -stroke '#4AA3FF' -strokewidth 5 -fill none -draw "arc 6,6 42,42 30,320" \
    -stroke none -fill '#4AA3FF' -draw "polygon 36,2 46,14 32,16" \
    -stroke '#4AA3FF' -strokewidth 4 -fill none -draw "polyline 15,24 21,30 33,18" \
    -depth 8 -strip image/calendar-review-icon.png
# the empty day: a calendar page with a faint smile and two leaves
convert -size 400x320 xc:none -fill '#FFF1E3' -draw "roundrectangle 70,40 330,300 28,28" \
    -fill '#FFB35C' -draw "roundrectangle 70,40 330,100 28,28" -draw "rectangle 70,76 330,100" \
    -fill '#FF8A1F' -draw "roundrectangle 120,20 136,64 8,8" -draw "roundrectangle 264,20 280,64 8,8" \
    -fill '#FFD3A3' -draw "circle 160,180 160,168" -draw "circle 240,180 240,168" \
    -stroke '#FFB35C' -strokewidth 8 -fill none -draw "arc 160,200 240,260 20,160" \
    -stroke none -fill '#BFE6C8' -draw "ellipse 42,270 30,14 0,360" -draw "ellipse 360,262 26,12 0,360" \
    -depth 8 -strip image/calendar-study-empty.png
