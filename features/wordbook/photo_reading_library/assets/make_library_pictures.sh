#!/bin/sh
# Draws the photo-reading library's pictures (ImageMagick) into
# image/word-book/learn-sentences/: the upload card's backgrounds (phone and
# wide), the default cover and the edit bar's move-up and delete icons.
set -e
cd "$(dirname "$0")"
out=image/word-book/learn-sentences
mkdir -p "$out"
# a warm card with a camera on the right
card() {
    convert -size "$1x$2" gradient:'#FFE9D2-#FFC98F' \
        -fill '#FFFFFF80' -draw "circle $(($1 - $2 / 2)),$(($2 / 2)) $(($1 - $2 / 2)),$(($2 / 8))" \
        -fill '#FF8A1F' -draw "roundrectangle $(($1 - $2 * 3 / 4)),$(($2 * 3 / 8)) $(($1 - $2 / 4)),$(($2 * 11 / 16)) 8,8" \
        -draw "rectangle $(($1 - $2 * 9 / 16)),$(($2 * 5 / 16)) $(($1 - $2 * 7 / 16)),$(($2 * 3 / 8))" \
        -fill white -draw "circle $(($1 - $2 / 2)),$(($2 * 17 / 32)) $(($1 - $2 / 2)),$(($2 * 13 / 32))" \
        -fill '#FF8A1F' -draw "circle $(($1 - $2 / 2)),$(($2 * 17 / 32)) $(($1 - $2 / 2)),$(($2 * 15 / 32))" \
        -depth 8 -strip "$out/$3"
}
card 702 220 phone_bk.png
card 1100 220 camare_bk.png
# a pale cover with an open book
convert -size 240x320 xc:'#FFF4E8' -fill '#FFD7AE' -draw "rectangle 0,250 239,319" \
    -fill '#FF9F45' -draw "polygon 60,110 118,124 118,200 60,186" -draw "polygon 180,110 122,124 122,200 180,186" \
    -fill '#FFFFFF' -draw "line 120,124 120,200" -depth 8 -strip "$out/default-cover.png"
# an upward arrow on an orange disc
convert -size 48x48 xc:none -fill '#FF8A1F' -draw "circle 24,24 24,1" \
    -fill white -draw "polygon 24,11 36,25 28,25 28,37 20,37 20,25 12,25" -depth 8 -strip "$out/top_icon.png"
# a white bin
convert -size 48x48 xc:none -fill white -draw "rectangle 12,10 36,14" -draw "rectangle 20,6 28,10" \
    -draw "polygon 14,16 34,16 32,42 16,42" -fill '#00000040' -draw "rectangle 20,20 21,38" -draw "rectangle 27,20 28,38" \
    -depth 8 -strip "$out/delete_white.png"
