#!/bin/sh
# Draws the dictation page's pictures (ImageMagick) into image/: the manual
# replay and next-word buttons. The read-out picture and the completion
# dialog's replay and camera actions are the wordbook presentation's
# (make_shared_pictures.sh).
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book
# Replay: a round arrow; next word: a right arrow; both white on orange.
convert -size 160x160 xc:none -fill '#F9843A' -draw "circle 80,80 80,4" \
    -stroke white -strokewidth 12 -fill none -draw "arc 40,40 120,120 40,320" \
    -stroke none -fill white -draw "polygon 104,28 126,58 92,62" -depth 8 -strip image/word-book/again.png
convert -size 160x160 xc:none -fill '#F9843A' -draw "circle 80,80 80,4" \
    -stroke white -strokewidth 12 -draw "line 44,80 108,80" \
    -stroke none -fill white -draw "polygon 96,52 126,80 96,108" -depth 8 -strip image/word-book/manual.png
