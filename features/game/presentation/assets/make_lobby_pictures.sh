#!/bin/sh
# Draws the PK lobby's pictures (ImageMagick) under image/game/: the four
# game cards and the stand under them, the title, the rank-list button, the
# bar's badge icons and arrows, the flying coin (gif) and the grade
# dialog's board and confirm button (candy/).
set -e
cd "$(dirname "$0")/image/game"
font=$(fc-match -f '%{file}' 'Noto Sans CJK SC:bold')
# A game card: a rounded panel in two colours, a round emblem and a title.
card() { # file, top colour, bottom colour, emblem colour, emblem text, title
    convert -size 300x360 gradient:"$2"-"$3" -alpha set \
        \( -size 300x360 xc:none -fill white -draw "roundrectangle 0,0 299,359 36,36" \) \
        -compose DstIn -composite -compose over \
        -fill 'rgba(255,255,255,0.35)' -draw "roundrectangle 14,14 285,345 28,28" \
        -fill "$4" -stroke white -strokewidth 8 -draw "circle 150,140 150,70" -stroke none \
        -font "$font" -fill white -pointsize 54 -gravity north -annotate +0+108 "$5" \
        -pointsize 40 -annotate +0+262 "$6" -depth 8 -strip "$1"
}
card card1.png '#FFB36B' '#FF7A2F' '#FF5A1F' 'A' '单词消消乐'
card card2.png '#8FD0FF' '#3F8CFF' '#2C6FE0' '♪' '听音辨义'
card card3.png '#9BE28B' '#3DB86A' '#2A9A52' '队' '组队 PK'
card card4.png '#D6C3FF' '#9A7BEF' '#7B5BD8' '?' '敬请期待'
# The stand a card sits on.
convert -size 340x420 xc:none -fill '#5B3A9E' -draw "roundrectangle 0,30 339,419 44,44" \
    -fill '#7A55C8' -draw "roundrectangle 8,20 331,405 40,40" -depth 8 -strip bk_show.png
# The title: "单词 PK" on a ribbon.
convert -size 720x220 xc:none -fill '#FF7A2F' -draw "polygon 20,70 90,40 90,190 20,160" \
    -draw "polygon 700,70 630,40 630,190 700,160" -fill '#FFB23F' -draw "roundrectangle 70,20 650,200 40,40" \
    -font "$font" -fill white -stroke '#C2571A' -strokewidth 6 -pointsize 110 -gravity center -annotate +0+0 '单词 PK' \
    -stroke none -annotate +0+0 '单词 PK' -depth 8 -strip title.png
# The rank-list button.
convert -size 420x130 xc:none -fill '#C2571A' -draw "roundrectangle 0,10 419,129 60,60" \
    -fill '#FFB23F' -draw "roundrectangle 0,0 419,118 60,60" \
    -font "$font" -fill white -pointsize 56 -gravity center -annotate +0-6 '排行榜' -depth 8 -strip btn.png
# The small white arrow of the badges and the props entry, and the header's triangle.
convert -size 32x32 xc:none -fill white -draw "polygon 10,6 24,16 10,26" -depth 8 -strip right.png
convert -size 24x24 xc:none -fill white -draw "polygon 4,8 20,8 12,18" -depth 8 -strip triangle.png
# The badge icons: a ticket for the games left, a coin for the gold.
convert -size 80x80 xc:none -fill '#FF8A3D' -draw "circle 40,40 40,4" \
    -fill white -draw "roundrectangle 18,26 62,54 6,6" -fill '#FF8A3D' -draw "circle 18,40 18,33" \
    -draw "circle 62,40 62,33" -depth 8 -strip count.png
coin() { # file, size, shine offset
    s=$2 r=$(($2 / 2))
    convert -size "${s}x${s}" xc:none -fill '#E89B12' -draw "circle $r,$r $r,2" \
        -fill '#FFD24A' -draw "circle $r,$r $r,$((s / 8))" \
        -fill '#E89B12' -font "$font" -pointsize $((s / 2)) -gravity center -annotate +0+0 '¥' \
        -fill 'rgba(255,255,255,0.7)' -draw "ellipse $((r - $3)),$((s / 4)) $((s / 10)),$((s / 20)) 0,360" \
        -depth 8 -strip "$1"
}
coin gold.png 80 14
coin frame1.png 160 30
coin frame2.png 160 0
coin frame3.png 160 -30
convert -delay 12 -dispose background frame1.png frame2.png frame3.png frame2.png -loop 0 gold.gif
rm -f frame1.png frame2.png frame3.png
# The grade dialog's board (drawn stretched between 60-pixel borders) and
# its confirm button.
convert -size 640x560 xc:none -fill '#C2571A' -draw "roundrectangle 0,12 639,559 48,48" \
    -fill '#FFF3DC' -draw "roundrectangle 0,0 639,544 48,48" \
    -fill none -stroke '#FFB23F' -strokewidth 6 -draw "roundrectangle 14,14 625,530 38,38" -depth 8 -strip candy/model.png
convert -size 300x100 xc:none -fill '#2A9A52' -draw "roundrectangle 0,8 299,99 50,50" \
    -fill '#3DD47A' -draw "roundrectangle 0,0 299,90 50,50" \
    -font "$font" -fill white -pointsize 44 -gravity center -annotate +0-5 '确定' -depth 8 -strip candy/model_btn.png
