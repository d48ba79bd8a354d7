#!/bin/sh
# Draws the PK battles' shared pictures (ImageMagick) under image/game/: the
# ready and go plates, the result's titles, button and light rays, the prop
# cards, the music button, the vs mark, the board's title plate and clock,
# the wrong mark, and the level logo's signs, star rows and number badges.
set -e
cd "$(dirname "$0")/image/game"
font=$(fc-match -f '%{file}' 'Noto Sans CJK SC:bold')
# A word on a rounded plate: file, width, height, fill, edge, text, size.
plate() {
    convert -size "$2x$3" xc:none -fill "$5" -draw "roundrectangle 0,8 $(($2 - 1)),$(($3 - 1)) 40,40" \
        -fill "$4" -draw "roundrectangle 0,0 $(($2 - 1)),$(($3 - 10)) 40,40" \
        -font "$font" -fill white -stroke "$5" -strokewidth 6 -pointsize "$7" -gravity center -annotate +0-4 "$6" \
        -stroke none -annotate +0-4 "$6" -depth 8 -strip "$1"
}
plate candy/ready.png 520 312 '#FFB23F' '#C2571A' 'READY' 130
plate candy/go.png 520 312 '#3DD47A' '#2A9A52' 'GO!' 170
plate candy/success.png 480 200 '#FFB23F' '#C2571A' '胜利' 110
plate candy/error.png 480 200 '#9AA3B5' '#5E6678' '失败' 110
plate candy/btn1.png 328 86 '#FF9935' '#C2571A' '确定' 44
# Light rays: twelve wedges fading out from the centre.
rays() { # file, colour
    convert -background none -virtual-pixel transparent -size 512x512 xc:none -fill "$2" \
        -draw "path 'M 256,256 L 256,0 L 320,8 Z'" -distort SRT 0 \
        \( +clone -distort SRT 30 \) \( +clone -distort SRT 30 \) \( +clone -distort SRT 30 \) \
        \( +clone -distort SRT 30 \) \( +clone -distort SRT 30 \) \( +clone -distort SRT 30 \) \
        \( +clone -distort SRT 30 \) \( +clone -distort SRT 30 \) \( +clone -distort SRT 30 \) \
        \( +clone -distort SRT 30 \) \( +clone -distort SRT 30 \) -layers merge +repage \
        \( -size 512x512 radial-gradient:white-none \) -compose DstIn -composite \
        -depth 8 -strip "$1"
}
rays candy/ray.png '#FFE35E'
rays candy/ray1.png '#BFD4FF'
# The prop cards: a card with an emblem and its name.
card() { # file, top, bottom, emblem, name
    convert -size 320x320 gradient:"$2"-"$3" -alpha set \
        \( -size 320x320 xc:none -fill white -draw "roundrectangle 20,10 299,309 36,36" \) \
        -compose DstIn -composite -compose over \
        -fill 'rgba(255,255,255,0.9)' -draw "circle 160,130 160,60" \
        -font "$font" -fill "$3" -pointsize 84 -gravity north -annotate +0+82 "$4" \
        -fill white -pointsize 38 -annotate +0+228 "$5" -depth 8 -strip "$1"
}
card prop1.png '#8FD0FF' '#2C6FE0' '冻' '段位冻结卡'
card prop2.png '#FFD24A' '#E87A12' '升' '升级加速卡'
# The music button, on and off (struck through).
note() { # file, strike width
    convert -size 64x64 xc:none -fill 'rgba(0,0,0,0.25)' -draw "circle 32,32 32,2" \
        -fill white -draw "rectangle 30,14 35,42" -draw "ellipse 26,43 9,7 0,360" -draw "polygon 35,14 48,20 35,24" \
        -stroke white -strokewidth "$2" -draw "line 14,50 50,14" -depth 8 -strip "$1"
}
note play.png 0
note play1.png 5
convert -size 160x160 xc:none -fill '#FFB23F' -draw "circle 80,80 80,8" \
    -font "$font" -fill white -stroke '#C2571A' -strokewidth 5 -pointsize 78 -gravity center -annotate +0+0 'VS' \
    -stroke none -annotate +0+0 'VS' -depth 8 -strip candy/vs.png
convert -size 300x84 xc:none -fill '#8A4DD8' -draw "roundrectangle 0,6 299,83 40,40" \
    -fill '#A76BF0' -draw "roundrectangle 0,0 299,76 40,40" -depth 8 -strip candy/title.png
convert -size 48x48 xc:none -fill white -draw "circle 24,24 24,3" -fill '#A76BF0' -draw "circle 24,24 24,8" \
    -stroke white -strokewidth 4 -draw "line 24,24 24,13" -draw "line 24,24 32,28" -depth 8 -strip candy/time.png
convert -size 380x380 xc:none -fill '#EF4148' -draw "circle 190,190 190,16" \
    -stroke white -strokewidth 36 -draw "line 120,120 260,260" -draw "line 260,120 120,260" -depth 8 -strip wrong.png
# The level signs: a shield per tier in its metal, a ribbon per sub-tier.
sign() { # file, fill, edge, bars under the star (0, 1 or 2)
    convert -size 320x320 xc:none -fill "$3" -draw "polygon 160,20 290,70 270,220 160,300 50,220 30,70" \
        -fill "$2" -draw "polygon 160,40 270,82 252,212 160,278 68,212 50,82" \
        -fill white -draw "polygon 160,96 178,140 226,142 188,170 202,216 160,190 118,216 132,170 94,142 142,140" \
        -fill "$3" -draw "rectangle 110,236 $((110 + 100 * ($4 > 0))),$((236 + 10 * ($4 > 0)))" \
        -draw "rectangle 110,254 $((110 + 100 * ($4 > 1))),$((254 + 10 * ($4 > 1)))" -depth 8 -strip "$1"
}
sign sign1.png '#D19A66' '#8A5A2B' 0
sign sign1-1.png '#D19A66' '#8A5A2B' 1
sign sign2.png '#C9D3DD' '#7C8A99' 0
sign sign2-1.png '#C9D3DD' '#7C8A99' 1
sign sign3.png '#FFD24A' '#C28A12' 0
sign sign3-1.png '#FFD24A' '#C28A12' 1
sign sign3-2.png '#FFD24A' '#C28A12' 2
# Star rows along the top of the logo: prefix, how many are lit, of most.
stars() { # file, lit, most
    draw=""
    i=0
    while [ "$i" -lt "$3" ]; do
        cx=$((160 - ($3 - 1) * 26 + i * 52))
        colour='#FFE35E'
        [ "$i" -ge "$2" ] && colour='rgba(255,255,255,0.45)'
        draw="$draw -fill '$colour' -draw \"translate $cx,26 polygon 0,-20 6,-6 20,-6 9,3 13,18 0,9 -13,18 -9,3 -20,-6 -6,-6\""
        i=$((i + 1))
    done
    eval convert -size 320x320 xc:none -stroke "'#C28A12'" -strokewidth 2 $draw -depth 8 -strip "$1"
}
for n in 1 2 3; do stars "sign1_$n.png" "$n" 3; done
for n in 1 2 3 4; do stars "sign2_$n.png" "$n" 4; done
for n in 1 2 3 4 5; do stars "sign3_$n.png" "$n" 5; done
# The number badges at the bottom right.
badge() { # file, numeral
    convert -size 320x320 xc:none -fill '#C2571A' -draw "circle 266,266 266,218" -fill '#FF9935' -draw "circle 266,266 266,224" \
        -font "$font" -fill white -pointsize 54 -gravity center -annotate +106+106 "$2" -depth 8 -strip "$1"
}
badge num.png 'Ⅰ'
badge num2.png 'Ⅱ'
badge num3.png 'Ⅲ'
badge num4.png 'Ⅳ'
badge num5.png 'Ⅴ'
