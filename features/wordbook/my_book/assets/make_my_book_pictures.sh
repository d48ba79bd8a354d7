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
# Adding words: the camera of the scan card (also the word editor's and the
# sentences'), the copy sign of the result dialog and its reasons' card.
mkdir -p image/common image/word-book/detail image/word-book/my-words-note
orange='#FF8A1F'
convert -size 96x96 xc:none -fill none -stroke "$orange" -strokewidth 6 \
    -draw "roundrectangle 10,26 86,80 10,10" -draw "polyline 32,26 38,14 58,14 64,26" \
    -draw "circle 48,53 48,38" -depth 8 -strip image/common/camera.png
convert -size 40x40 xc:none -fill none -stroke "$orange" -strokewidth 3 \
    -draw "roundrectangle 12,12 34,34 4,4" -draw "polyline 8,26 6,26 6,6 26,6 26,8" \
    -depth 8 -strip image/word-book/detail/add_word_copy.png
convert -size 600x300 xc:'#FFF6EC' -fill '#FFE7CC' -draw "circle 560,40 560,120" \
    -depth 8 -strip image/word-book/my-words-note/export-words-result-reason-bg.png
