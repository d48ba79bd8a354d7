#!/bin/sh
# Draws the sentence exercises' pictures with ImageMagick: the speed list's
# arrow, a white triangle pointing down with a faint edge.
set -eu
cd "$(dirname "$0")"
mkdir -p image/sentence-reading/bottom-control
convert -size 48x24 xc:none -fill white -stroke "#E6E6E6" -strokewidth 1 \
  -draw "polygon 2,0 46,0 24,22" -depth 8 "PNG32:image/sentence-reading/bottom-control/arrow.png"
