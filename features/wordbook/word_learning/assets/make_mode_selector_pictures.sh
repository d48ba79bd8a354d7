#!/bin/sh
# Draws the learn step's two tabs over the sentences and the scene
# (ImageMagick): the current tab pale orange with orange text, joined to the
# card below; the other light grey with grey text.
set -e
cd "$(dirname "$0")/image/word-book/review"
font=$(fc-match -f '%{file}' 'Noto Sans CJK SC:bold')
tabs() { # name width height current(left|right)
    name=$1 w=$2 h=$3 current=$4
    half=$((w / 2)) r=$((h / 3)) size=$((h * 2 / 5))
    if [ "$current" = left ]; then
        lf='#FEF5EF' lt='#FF7000' rf='#F3F3F3' rt='#999999'
    else
        lf='#F3F3F3' lt='#999999' rf='#FEF5EF' rt='#FF7000'
    fi
    convert -size "${w}x${h}" xc:none \
        -fill "$lf" -draw "roundrectangle 0,0 $((half - 1)),$((h + r)) $r,$r" \
        -fill "$rf" -draw "roundrectangle $half,0 $((w - 1)),$((h + r)) $r,$r" \
        -font "$font" -pointsize "$size" \
        -fill "$lt" -annotate "+$((half / 2 - size))+$((h / 2 + size * 2 / 5))" '例句' \
        -fill "$rt" -annotate "+$((half + half / 2 - size))+$((h / 2 + size * 2 / 5))" '情景' \
        -depth 8 -strip "$name.png"
}
tabs phone-sentence-select 690 84 left
tabs phone-video-select 690 84 right
tabs pad-sentence-select 1380 120 left
tabs pad-video-select 1380 120 right
