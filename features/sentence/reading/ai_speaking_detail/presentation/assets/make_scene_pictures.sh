#!/bin/sh
# Draws the dialogue tab's AI icon with ImageMagick: "AI" in an orange
# capsule, 128 by 80.
set -eu
cd "$(dirname "$0")"
mkdir -p image/ai
convert -size 128x80 xc:none -fill "#FF7000" -draw "roundrectangle 2,8 125,71 32,32" \
  -fill white -font DejaVu-Sans-Bold -pointsize 34 -gravity center -annotate +0+0 "AI" \
  -depth 8 "PNG32:image/ai/ai.png"
