#!/bin/sh
# Draws the text page's pictures with ImageMagick: the menu toggle (shown,
# hidden), the follow-reading button and the AI icon's animation.
set -eu
cd "$(dirname "$0")"
mkdir -p image/sentence-reading gif

# Four rounded squares: the menu toggle, orange while the menu is shown.
menu() {
  convert -size 96x96 xc:none -fill "$1" \
    -draw "roundrectangle 14,14 44,44 8,8" -draw "roundrectangle 52,14 82,44 8,8" \
    -draw "roundrectangle 14,52 44,82 8,8" -draw "roundrectangle 52,52 82,82 8,8" \
    -depth 8 "PNG32:$2"
}
menu "#FF7000" image/sentence-reading/menu-select.png
menu "#9A9A9A" image/sentence-reading/menu-unselect.png

# A microphone in an orange disc: follow reading.
convert -size 96x96 xc:none -fill "#FF7000" -draw "circle 48,48 48,4" \
  -fill white -draw "roundrectangle 38,22 58,56 10,10" \
  -stroke white -strokewidth 5 -fill none -draw "arc 28,36 68,66 0,180" \
  -draw "line 48,66 48,74" -draw "line 38,75 58,75" \
  -depth 8 "PNG32:image/sentence-reading/audio.png"

# "AI" in a capsule whose shine moves across: 128 by 56, six frames.
frames=""
for i in 0 1 2 3 4 5; do
  x=$((i * 24 - 10))
  convert -size 128x56 xc:none -fill "#FF7000" -draw "roundrectangle 2,2 125,53 26,26" \
    -fill "#FFFFFF66" -draw "polygon $x,2 $((x + 14)),2 $((x + 4)),53 $((x - 10)),53" \
    -fill white -font DejaVu-Sans-Bold -pointsize 30 -gravity center -annotate +0+0 "AI" \
    "ai-$i.png"
  frames="$frames ai-$i.png"
done
# shellcheck disable=SC2086
convert -dispose background -delay 12 -loop 0 $frames -depth 8 gif/ai.gif
rm -f $frames
