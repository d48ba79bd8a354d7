#!/bin/sh
# Draws the study views' pictures (ImageMagick) into the page's assets: the
# animated chain links of the phonics linkage tile and the orange and grey
# loudspeakers of the symbol video chip.
set -e
out="$(dirname "$0")/image/orange"
mkdir -p "$out"
# Two links drawn apart, then closing, then joined.
link_frame() { # gap
    convert -size 96x96 xc:none -fill none -stroke '#F9843A' -strokewidth 9 \
        -draw "roundrectangle $((10 - $1)),34 $((54 - $1)),62 14,14" \
        -draw "roundrectangle $((42 + $1)),34 $((86 + $1)),62 14,14" -depth 8 -strip "$2"
}
tmp=$(mktemp -d)
link_frame 8 "$tmp/a.png"
link_frame 4 "$tmp/b.png"
link_frame 0 "$tmp/c.png"
convert -dispose background -delay 30 "$tmp/a.png" "$tmp/b.png" -delay 60 "$tmp/c.png" -delay 30 "$tmp/b.png" \
    -loop 0 "$out/link.gif"
rm -rf "$tmp"
speaker() { # colour file
    convert -size 96x96 xc:none -fill "$1" -stroke none \
        -draw "polygon 14,38 30,38 52,18 52,78 30,58 14,58" \
        -fill none -stroke "$1" -strokewidth 7 -draw "arc 40,30 72,66 -60,60" -draw "arc 36,16 88,80 -60,60" \
        -depth 8 -strip "$2"
}
speaker '#F9843A' "$out/word-book-audio-icon.png"
speaker '#BDBDBD' "$out/word-book-audio-icon-gray.png"
