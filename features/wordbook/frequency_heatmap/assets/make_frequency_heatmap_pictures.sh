#!/bin/sh
# Draws the check mark of a selected heat map cell (ImageMagick): a white
# tick on an orange-red corner tab rounded at its top left.
set -e
cd "$(dirname "$0")/image/common"
convert -size 64x64 xc:none -fill '#FFFFFF' -stroke none \
    -draw "roundrectangle 4,4 76,76 22,22" -fill none -stroke '#FF5032' -strokewidth 7 \
    -draw "polyline 18,34 29,45 48,24" -depth 8 -strip check-mark-1.png
