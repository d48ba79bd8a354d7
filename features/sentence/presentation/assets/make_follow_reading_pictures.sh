#!/bin/sh
# Draws the follow-reading page's pictures with ImageMagick: the cover
# icons of the sentence cards (everything shown, Chinese covered, English
# covered) and the sentence progress bar's thumb.
set -eu
cd "$(dirname "$0")"
mkdir -p image/word-book/teks image/sentence-reading/bottom-control

# A font with Chinese characters.
cjk=$(fc-list : file family | grep -i "Noto Sans CJK" | grep -i bold | head -1 | cut -d: -f1)
# An eye in a grey capsule, with the covered language's mark beside it.
eye() { # mark text ("" for none), file
  convert -size 220x110 xc:none -fill "#F2F3F5" -draw "roundrectangle 2,2 217,107 54,54" \
    -fill none -stroke "#FF7000" -strokewidth 7 -draw "ellipse 70,55 42,26 0,360" \
    -fill "#FF7000" -stroke none -draw "circle 70,55 70,41" \
    -fill "#555555" -font "$cjk" -pointsize 40 -gravity center -annotate +50+0 "$1" \
    -depth 8 "PNG32:$2"
}
eye "" image/word-book/teks/eyes-show.png
eye "中" image/word-book/teks/eye-ch.png
eye "EN" image/word-book/teks/eye-en.png

# A white disc with an orange ring: the thumb.
convert -size 64x64 xc:none -fill white -stroke "#FF7000" -strokewidth 8 -draw "circle 32,32 32,6" \
  -depth 8 "PNG32:image/sentence-reading/bottom-control/progress.png"
