#!/bin/sh
# Draws the article detail's pictures (ImageMagick): the question arrows
# (lit and dimmed), the operate bar's buttons, the settings row's eyes and
# export sheet, and the turning AI entry.
set -e
cd "$(dirname "$0")"
dir=image/word-book/series-of-words
mkdir -p $dir gif
arrow() { # name fill points
    convert -size 64x64 xc:none -fill "$2" -stroke none -draw "circle 32,32 32,2" \
        -fill none -stroke '#FFFFFF' -strokewidth 6 -draw "polyline $3" -depth 8 -strip $dir/$1.png
}
arrow left-can-click '#F9843A' "38,18 24,32 38,46"
arrow left-un-click '#E4E4E4' "38,18 24,32 38,46"
arrow right-can-click '#F9843A' "26,18 40,32 26,46"
arrow right-un-click '#E4E4E4' "26,18 40,32 26,46"
gear() { # name colour
    convert -size 96x96 xc:none -fill none -stroke "$2" -strokewidth 8 -draw "circle 48,48 48,22" \
        -strokewidth 10 -draw "line 48,6 48,18" -draw "line 48,78 48,90" -draw "line 6,48 18,48" \
        -draw "line 78,48 90,48" -draw "line 18,18 26,26" -draw "line 70,70 78,78" -draw "line 18,78 26,70" \
        -draw "line 70,26 78,18" -fill "$2" -stroke none -draw "circle 48,48 48,38" -depth 8 -strip $dir/$1.png
}
gear setting-select '#F9843A'
gear setting-unselect '#666666'
convert -size 96x96 xc:none -fill '#444444' -stroke none -draw "rectangle 16,18 26,78" \
    -draw "polygon 82,18 82,78 32,48" -depth 8 -strip $dir/previous.png
convert -size 96x96 xc:none -fill '#444444' -stroke none -draw "rectangle 70,18 80,78" \
    -draw "polygon 14,18 14,78 64,48" -depth 8 -strip $dir/next.png
# The large button: two bars while a sentence sounds, a triangle when idle.
convert -size 160x160 xc:none -fill '#F9843A' -stroke none -draw "circle 80,80 80,4" -fill '#FFFFFF' \
    -draw "roundrectangle 54,46 72,114 4,4" -draw "roundrectangle 88,46 106,114 4,4" -depth 8 -strip $dir/play.png
convert -size 160x160 xc:none -fill '#F9843A' -stroke none -draw "circle 80,80 80,4" -fill '#FFFFFF' \
    -draw "polygon 62,44 62,116 120,80" -depth 8 -strip $dir/stop-play.png
convert -size 96x96 xc:none -fill none -stroke '#444444' -strokewidth 7 -draw "roundrectangle 34,8 62,56 14,14" \
    -draw "arc 20,30 76,74 0,180" -draw "line 48,74 48,88" -draw "line 32,88 64,88" -depth 8 -strip $dir/follow.png
eye() { # name colour slashed
    slash=""
    [ "$3" = slashed ] && slash="line 10,62 62,10"
    convert -size 72x72 xc:none -fill none -stroke "$2" -strokewidth 5 -draw "ellipse 36,36 30,18 0,360" \
        -fill "$2" -draw "circle 36,36 36,27" -strokewidth 6 -draw "$slash" -depth 8 -strip $dir/$1.png
}
eye eyes-show '#444444' open
eye eye-cn '#F9843A' slashed
eye eye-en '#3A8BF9' slashed
convert -size 72x72 xc:none -fill '#FFFFFF' -stroke '#444444' -strokewidth 5 \
    -draw "polygon 14,6 46,6 60,20 60,66 14,66" -fill '#E5483C' -stroke none \
    -draw "roundrectangle 8,34 52,56 4,4" -depth 8 -strip $dir/export-pdf.png
frames=""
for i in 0 1 2 3 4 5 6 7; do
    shine=$((20 + i * 12))
    convert -size 120x72 xc:none -fill '#F9843A' -stroke none -draw "roundrectangle 2,6 117,65 30,30" \
        -fill '#FFB27A' -draw "circle $shine,36 $shine,28" -fill '#FFFFFF' \
        -font DejaVu-Sans-Bold -pointsize 30 -gravity center -annotate +0+0 'AI' ai_$i.png
    frames="$frames ai_$i.png"
done
convert -delay 12 -loop 0 -dispose background $frames gif/ai-analysis.gif
rm -f ai_*.png
