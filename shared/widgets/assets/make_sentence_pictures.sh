#!/bin/sh
# Draws the pictures of the filter menu, the speed sheet, the contact popup
# and the settings sheets' choice marks (ImageMagick). Run from this folder;
# the results are committed.
set -e
mkdir -p image/word-book/index image/word-book/learn-sentences image/word-book/exercise image/activity
# Grey arrows, 48 x 48, pointing up and down.
convert -size 48x48 xc:none -fill '#999999' -draw 'polygon 10,32 24,16 38,32' image/word-book/index/grey-top-arrow.png
convert -size 48x48 xc:none -fill '#999999' -draw 'polygon 10,16 24,32 38,16' image/word-book/index/grey-bottom-arrow.png
# The open menu's panel: white, rounded, a thin warm border.
convert -size 186x400 xc:none -fill white -stroke '#F3D9C6' -strokewidth 2 \
  -draw 'roundrectangle 1,1 184,398 14,14' image/word-book/index/select-bg.png
# The speed sheet's marker: an orange rounded square with a white dot.
convert -size 64x64 xc:none -fill '#FF6900' -draw 'roundrectangle 4,4 59,59 14,14' \
  -fill white -draw 'circle 32,32 32,22' image/word-book/learn-sentences/block.png
# The contact popup's card background: a soft warm wash.
convert -size 650x760 gradient:'#FFF3EA'-'#FFFFFF' image/activity/pay-fail-bg.png
# The settings sheets' choice marks: the chosen one an orange disc with a
# white tick, the free one a grey ring.
convert -size 64x64 xc:none -fill '#FF8A00' -draw "circle 32,32 32,3" \
    -stroke white -strokewidth 6 -fill none -draw "polyline 18,33 28,43 46,23" \
    -depth 8 -strip image/word-book/exercise/checked.png
convert -size 64x64 xc:none -stroke '#BDBDBD' -strokewidth 4 -fill none -draw "circle 32,32 32,5" \
    -depth 8 -strip image/word-book/exercise/ellipse.png
