#!/bin/sh
# Draws the pictures of the wordbook home page (ImageMagick): the page
# backgrounds, the logo, the game banners, the book card's action icons,
# the search icon and the avatar placeholder.
set -e
cd "$(dirname "$0")/image"
mkdir -p word-book/index my
# Backgrounds: a warm sky fading into the page colour, with soft clouds.
# Kept at a quarter of the page's size: stretched over the page they look
# the same, and their decoded picture and its texture, held as long as the
# home lives, take a sixteenth (7 MiB less at 1280 x 720).
convert -size 750x1624 gradient:'#FFD36B'-'#FFF6E3' \
    -fill '#FFFFFF66' -draw "ellipse 120,240 150,48 0,360" -draw "ellipse 600,160 120,40 0,360" \
    -resize 25% -depth 8 -strip word-book/home-bg.png
convert -size 1280x720 gradient:'#FFD36B'-'#FFF6E3' \
    -fill '#FFFFFF66' -draw "ellipse 200,140 180,50 0,360" -draw "ellipse 1040,100 150,44 0,360" \
    -resize 25% -depth 8 -strip word-book/landscape_bk.png
# Logo: an open book under a star.
convert -size 288x240 xc:none -fill '#FF8A00' -draw "roundrectangle 40,90 140,200 16,16" \
    -draw "roundrectangle 148,90 248,200 16,16" -fill white -draw "rectangle 60,120 120,128" \
    -draw "rectangle 60,144 120,152" -draw "rectangle 168,120 228,128" -draw "rectangle 168,144 228,152" \
    -fill '#FFC700' -draw "polygon 144,14 158,50 196,52 166,74 178,110 144,88 110,110 122,74 92,52 130,50" \
    -depth 8 -strip word-book/home_logo.png
# Game banners: a rounded band with a game pad and stars.
banner() { # name width height
    convert -size "$2x$3" xc:none -fill '#7B5BEF' -draw "roundrectangle 0,0 $(($2 - 1)),$(($3 - 1)) $(($3 / 4)),$(($3 / 4))" \
        -fill '#9D84F5' -draw "circle $(($2 - $3)),$(($3 / 2)) $(($2 - $3 + $3 / 3)),$(($3 / 2))" \
        -fill white -draw "roundrectangle $(($2 - $3 - $3 / 4)),$(($3 / 2 - $3 / 10)) $(($2 - $3 + $3 / 4)),$(($3 / 2 + $3 / 10)) 4,4" \
        -draw "roundrectangle $(($2 - $3 - $3 / 10)),$(($3 / 2 - $3 / 4)) $(($2 - $3 + $3 / 10)),$(($3 / 2 + $3 / 4)) 4,4" \
        -fill '#FFD84D' -draw "circle $(($3 / 2)),$(($3 / 2)) $(($3 / 2 + $3 / 8)),$(($3 / 2))" \
        -depth 8 -strip "word-book/$1.png"
}
banner phone_home_game 1380 144
banner home_game 2140 240
banner landscape_game 816 220
# Action icons of the book card.
icon() { # name sign...
    name=$1
    shift
    convert -size 64x64 xc:none -fill '#FF8A00' -stroke '#FF8A00' "$@" -depth 8 -strip "word-book/index/$name.png"
}
icon check-heat-map -draw "rectangle 10,36 20,54" -draw "rectangle 27,24 37,54" -draw "rectangle 44,12 54,54"
icon learning-record -fill none -strokewidth 5 -draw "roundrectangle 12,8 52,56 6,6" \
    -draw "line 20,22 44,22" -draw "line 20,32 44,32" -draw "line 20,42 36,42"
icon clear-record -fill none -strokewidth 5 -draw "line 14,16 50,16" -draw "roundrectangle 18,16 46,56 4,4" \
    -draw "line 26,8 38,8" -draw "line 28,26 28,46" -draw "line 36,26 36,46"
# Search: a magnifier in white (the views tint it).
convert -size 54x54 xc:none -fill none -stroke white -strokewidth 5 -draw "circle 22,22 22,6" \
    -draw "line 34,34 48,48" -depth 8 -strip word-book/search2.png
# The avatar placeholder: a grey head and shoulders on a light disc.
convert -size 132x132 xc:none -fill '#E6E8EE' -draw "circle 66,66 66,2" -fill '#B8BDC9' \
    -draw "circle 66,52 66,30" -draw "ellipse 66,112 40,30 180,360" -depth 8 -strip my/default-head.png
