#!/bin/sh
# Draws the read-after sheet's pictures (ImageMagick) into image/: the open
# eye of the shown translation (the closed one comes with the bars) and the
# microphone of the sentences' follow-read button.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/example
draw() { # file size args...
    file=$1 size=$2
    shift 2
    convert -size "$size" xc:none "$@" -depth 8 -strip "image/$file"
}
# an open eye on the same soft orange pill as the closed one: the lids as
# two curves (short lines) and a filled pupil
draw word-book/eyes-show.png 104x72 -fill '#FFE6D6' -draw "roundrectangle 2,2 101,69 34,34" \
    -fill none -stroke '#F9843A' -strokewidth 6 \
    -draw "line 14,36 22,32" -draw "line 22,32 28,28" -draw "line 28,28 35,25" -draw "line 35,25 43,23" -draw "line 43,23 52,22" -draw "line 52,22 61,23" -draw "line 61,23 69,25" -draw "line 69,25 76,28" -draw "line 76,28 82,32" -draw "line 82,32 90,36" \
    -draw "line 90,36 82,40" -draw "line 82,40 76,44" -draw "line 76,44 69,47" -draw "line 69,47 61,49" -draw "line 61,49 52,50" -draw "line 52,50 43,49" -draw "line 43,49 35,47" -draw "line 35,47 28,44" -draw "line 28,44 22,40" -draw "line 22,40 14,36" \
    -fill '#F9843A' -stroke none -draw "circle 52,36 52,45"
# follow-read: a microphone with its stand, in the accent orange
draw word-book/example/record.png 64x64 -fill '#F9843A' -draw "roundrectangle 24,6 40,38 8,8" \
    -fill none -stroke '#F9843A' -strokewidth 4 -draw "arc 16,18 48,46 0,180" \
    -draw "line 32,46 32,56" -draw "line 22,57 42,57"
