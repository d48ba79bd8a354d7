#!/bin/sh
# Draws the store's pictures (ImageMagick) into image/store/: the gold coin,
# the success card of an exchange with its gift and its button, and the
# check-in popup's card, title, panel, buttons, coin pile and tick, and the
# growth center's buttons, badge, shadow, coin bubble and section icons.
set -e
cd "$(dirname "$0")"
mkdir -p image/store/project-details
# a gold coin with a star
convert -size 64x64 xc:none -fill '#E89B0C' -draw "circle 32,32 32,2" -fill '#FFC93C' -draw "circle 32,32 32,7" \
    -fill '#FFE27A' -draw "polygon 32,14 37,27 51,27 40,35 44,49 32,41 20,49 24,35 13,27 27,27" \
    -depth 8 -strip image/store/gold-coin.png
# the success card (870x1284): a warm sky with rays and confetti
convert -size 870x1284 gradient:'#FFE6B8-#FFF8EE' \
    -fill '#FFFFFF66' -draw "polygon 435,420 0,0 180,0" -draw "polygon 435,420 360,0 510,0" -draw "polygon 435,420 690,0 870,0" \
    -draw "polygon 435,420 870,300 870,480" -draw "polygon 435,420 0,300 0,480" \
    -fill '#FF8A1F' -draw "roundrectangle 80,160 110,190 6,6" -fill '#4AA3FF' -draw "roundrectangle 720,200 750,230 6,6" \
    -fill '#FF6B6B' -draw "circle 180,560 180,574" -fill '#34C38F' -draw "circle 700,600 700,614" \
    -fill '#9B7BFF' -draw "roundrectangle 620,110 644,134 5,5" -fill '#FFB35C' -draw "circle 260,120 260,132" \
    -fill white -draw "roundrectangle 40,640 830,1244 60,60" \
    -depth 8 -strip image/store/project-details/success-bg.png
# a gift box with a bow (504x447)
convert -size 504x447 xc:none -fill '#FF6B6B' -draw "roundrectangle 62,180 442,430 24,24" \
    -fill '#FF8F8F' -draw "roundrectangle 40,120 464,200 20,20" \
    -fill '#FFD34D' -draw "rectangle 226,120 278,430" \
    -fill '#FFC93C' -draw "ellipse 200,92 70,46 0,360" -draw "ellipse 304,92 70,46 0,360" \
    -fill '#E89B0C' -draw "circle 252,104 252,80" \
    -depth 8 -strip image/store/project-details/gift.png
# the orange button (643x198) with a white check
convert -size 643x198 xc:none -fill '#E8730C' -draw "roundrectangle 8,18 634,196 90,90" \
    -fill '#FF9A2E' -draw "roundrectangle 8,4 634,180 88,88" -fill '#FFB35C' -draw "roundrectangle 60,20 583,70 24,24" \
    -stroke white -strokewidth 18 -fill none -draw "polyline 266,92 306,130 380,60" \
    -depth 8 -strip image/store/project-details/btn.png
# the check-in popup (740x844): a warm card with a sun and rays, transparent corners
mkdir -p image/store/sign-in
convert -size 740x844 xc:none \
    \( -size 740x844 gradient:'#FFB347-#FFF3DC' \) -compose over -composite \
    -fill '#FFFFFF55' -draw "polygon 600,90 740,0 740,60" -draw "polygon 600,90 740,150 740,220" -draw "polygon 600,90 520,0 470,0" \
    -fill '#FFE27A' -draw "circle 600,90 600,40" -fill '#FFD34D' -draw "circle 600,90 600,55" \
    \( -size 740x844 xc:none -fill white -draw "roundrectangle 0,0 739,843 48,48" \) -compose DstIn -composite \
    -depth 8 -strip image/store/sign-in/sign-in-bg.png
# the popup's title picture (360x96): "每日签到" in white with an orange outline
font=$(fc-match -f '%{file}' 'Noto Sans CJK SC:style=Bold')
convert -size 360x96 xc:none -font "$font" -pointsize 64 -gravity west \
    -stroke '#E8730C' -strokewidth 10 -fill '#E8730C' -annotate +6+0 '每日签到' \
    -stroke none -fill white -annotate +6+0 '每日签到' \
    -depth 8 -strip image/store/sign-in/one.png
# the week's panel (680x600): white with a pale rim
convert -size 680x600 xc:none -fill '#FFE9C2' -draw "roundrectangle 0,0 679,599 36,36" \
    -fill '#FFFDF8' -draw "roundrectangle 8,8 671,591 30,30" \
    -depth 8 -strip image/store/sign-in/sign-in-content-bg.png
# the check-in button (460x128) and its done form
convert -size 460x128 xc:none -fill '#E8730C' -draw "roundrectangle 4,12 456,126 58,58" \
    -fill '#FF9A2E' -draw "roundrectangle 4,2 456,114 56,56" -fill '#FFB35C' -draw "roundrectangle 40,12 420,44 16,16" \
    -font "$font" -pointsize 46 -gravity center -fill white -annotate +0-6 '立即签到' \
    -depth 8 -strip image/store/sign-in/accept.png
convert -size 460x128 xc:none -fill '#B9B9B9' -draw "roundrectangle 4,12 456,126 58,58" \
    -fill '#D6D6D6' -draw "roundrectangle 4,2 456,114 56,56" \
    -font "$font" -pointsize 46 -gravity center -fill white -annotate +0-6 '已签到' \
    -depth 8 -strip image/store/sign-in/signed.png
# a pile of three coins for the seventh day (128x96)
convert -size 128x96 xc:none \
    -fill '#E89B0C' -draw "circle 40,56 40,22" -fill '#FFC93C' -draw "circle 40,56 40,27" \
    -fill '#E89B0C' -draw "circle 88,56 88,22" -fill '#FFC93C' -draw "circle 88,56 88,27" \
    -fill '#E89B0C' -draw "circle 64,40 64,6" -fill '#FFC93C' -draw "circle 64,40 64,11" \
    -fill '#FFE27A' -draw "polygon 64,20 68,33 81,33 71,40 75,53 64,45 53,53 57,40 47,33 60,33" \
    -depth 8 -strip image/store/coin.png
# the done tick (64x64)
convert -size 64x64 xc:none -fill '#34C38F' -draw "circle 32,32 32,3" \
    -stroke white -strokewidth 7 -fill none -draw "polyline 18,33 28,43 46,22" \
    -depth 8 -strip image/store/success.png

# The growth center's pictures. A labelled picture button: a rounded tile
# with a glyph and a caption below.
FONT=/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
button() { # file fill glyph (drawing primitives, white) caption
    convert -size 212x188 xc:none -fill "$2" -draw "roundrectangle 36,6 176,136 36,36" \
        -fill '#FFFFFF' -draw "$3" \
        -fill '#FFFFFF' -stroke '#B85A00' -strokewidth 6 -draw "roundrectangle 10,132 202,182 25,25" \
        -stroke none -fill '#B85A00' -font "$FONT" -pointsize 30 -gravity north -annotate +0+136 "$4" \
        -depth 8 -strip "image/store/$1"
}
button sign-in.png '#FF9A2E' "roundrectangle 70,36 142,110 10,10 fill '#FF9A2E' rectangle 70,36 142,56" '签到'
button change-outfit.png '#9B7BFF' "polygon 70,46 90,34 122,34 142,46 132,66 124,60 124,112 88,112 88,60 80,66" '换装'
button do-tasks.png '#34C38F' "roundrectangle 74,32 138,112 10,10 fill '#34C38F' rectangle 86,54 126,60 rectangle 86,72 126,78 rectangle 86,90 112,96" '做任务'
button ranking-list.png '#4AA3FF' "rectangle 66,72 90,112 rectangle 94,44 118,112 rectangle 122,84 146,112" '排行榜'
# The centre buttons: get more coins in PK, and the check-in.
convert -size 356x156 xc:none -fill '#E8730C' -draw "roundrectangle 6,16 350,150 66,66" \
    -fill '#FF9A2E' -draw "roundrectangle 6,6 350,140 66,66" -fill '#FFB35C' -draw "roundrectangle 40,16 316,50 16,16" \
    -fill white -font "$FONT" -pointsize 46 -gravity center -annotate +0-4 '赚更多' \
    -depth 8 -strip image/store/get-more.png
convert -size 436x236 xc:none -fill '#D9480F' -draw "roundrectangle 8,28 428,228 90,90" \
    -fill '#FF6B3D' -draw "roundrectangle 8,12 428,212 90,90" -fill '#FF9470' -draw "roundrectangle 50,26 386,70 20,20" \
    -fill '#FFE27A' -draw "polygon 78,112 86,132 108,132 90,144 97,166 78,152 59,166 66,144 48,132 70,132" \
    -fill white -font "$FONT" -pointsize 60 -gravity center -annotate +30-4 '签到' \
    -depth 8 -strip image/store/sign-btn.png
# The PK badge on the centre button.
convert -size 228x112 xc:none -fill '#FF3B5C' -draw "roundrectangle 4,4 224,86 40,40" -draw "polygon 40,80 70,80 40,108" \
    -fill white -font "$FONT" -pointsize 44 -gravity north -annotate +0+12 'PK' \
    -depth 8 -strip image/store/get-pk.png
# The shadow under the role: a soft ellipse in the lower part of a square.
convert -size 300x300 xc:none -fill '#00000040' -draw "ellipse 150,270 100,18 0,360" -blur 0x6 \
    -depth 8 -strip image/store/shadow.png
# The coin bubble: a glowing round card with a coin.
convert -size 168x168 xc:none -fill '#FFF3C4' -draw "circle 84,84 84,6" -fill '#FFE08A' -draw "circle 84,84 84,16" \
    -fill '#E89B0C' -draw "circle 84,70 84,30" -fill '#FFC93C' -draw "circle 84,70 84,36" \
    -fill '#FFE27A' -draw "polygon 84,46 89,60 104,60 92,68 96,82 84,74 72,82 76,68 64,60 79,60" \
    -depth 8 -strip image/store/coin-add-bg.png
# The task sections' title icon: a calendar page.
convert -size 80x80 xc:none -fill '#FF9A2E' -draw "roundrectangle 8,12 72,72 12,12" \
    -fill white -draw "roundrectangle 14,28 66,66 6,6" -fill '#FF9A2E' -draw "rectangle 22,4 30,20" -draw "rectangle 50,4 58,20" \
    -draw "rectangle 22,36 34,46" -draw "rectangle 40,36 52,46" -draw "rectangle 22,52 34,62" \
    -depth 8 -strip image/store/calendar.png
# The "更多" arrow.
convert -size 24x24 xc:none -stroke '#999999' -strokewidth 3 -fill none -draw "polyline 8,4 17,12 8,20" \
    -depth 8 -strip image/store/arrow-more.png
