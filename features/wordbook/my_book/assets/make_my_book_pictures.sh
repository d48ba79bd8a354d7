#!/bin/sh
# Draws the edit bar's pictures of the custom wordbook list (ImageMagick):
# the pin (an arrow up to a bar) and the delete sign (a bin).
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book
white='#FFFFFF'
convert -size 48x48 xc:none -fill none -stroke "$white" -strokewidth 4 \
    -draw "line 10,8 38,8" -draw "line 24,16 24,42" -draw "polyline 13,27 24,16 35,27" \
    -depth 8 -strip image/word-book/top.png
convert -size 48x48 xc:none -fill none -stroke "$white" -strokewidth 4 \
    -draw "line 8,12 40,12" -draw "line 19,6 29,6" -draw "polyline 12,12 14,42 34,42 36,12" \
    -draw "line 20,19 20,35" -draw "line 28,19 28,35" -depth 8 -strip image/word-book/delete_icon.png
