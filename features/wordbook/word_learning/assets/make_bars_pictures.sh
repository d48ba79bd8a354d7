#!/bin/sh
# Draws the word-learning bars' pictures (ImageMagick) into image/: the
# closed eye over a hidden tab, the detail tile and the white arrows of the
# bottom navigation.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/bottom-detail image/common
draw() { # file size args...
    file=$1 size=$2
    shift 2
    convert -size "$size" xc:none "$@" -depth 8 -strip "image/$file"
}
# a closed eye on a soft orange pill: the lid's curve (short lines along an
# ellipse) and three lashes
draw word-book/eyes-hide.png 104x72 -fill '#FFE6D6' -draw "roundrectangle 2,2 101,69 34,34" \
    -fill none -stroke '#F9843A' -strokewidth 6 \
    -draw "line 82,28 79,32" -draw "line 79,32 75,35" -draw "line 75,35 70,38" -draw "line 70,38 65,40" -draw "line 65,40 58,42" -draw "line 58,42 52,42" -draw "line 52,42 46,42" -draw "line 46,42 39,40" -draw "line 39,40 34,38" -draw "line 34,38 29,35" -draw "line 29,35 25,32" -draw "line 25,32 22,28" \
    -draw "line 33,40 26,52" -draw "line 52,45 52,58" -draw "line 71,40 78,52"
# detail: an open book
draw word-book/bottom-detail/explain.png 80x80 -fill none -stroke '#9AA0A6' -strokewidth 5 \
    -draw "polyline 40,20 12,14 12,62 40,68 68,62 68,14 40,20" -draw "line 40,20 40,68" \
    -strokewidth 4 -draw "line 20,30 32,32" -draw "line 20,42 32,44" -draw "line 48,32 60,30" -draw "line 48,44 60,42"
# the navigation arrows, white on transparent (tinted grey when disabled)
draw common/previous-1.png 64x48 -fill none -stroke white -strokewidth 7 \
    -draw "line 10,24 56,24" -draw "line 28,7 11,24" -draw "line 11,24 28,41"
draw common/next-1.png 64x48 -fill none -stroke white -strokewidth 7 \
    -draw "line 8,24 54,24" -draw "line 36,7 53,24" -draw "line 53,24 36,41"
