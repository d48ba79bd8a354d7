#!/bin/sh
# Draws the pictures of the word-list bars, the exercise buttons and the
# spelling bar (ImageMagick): simple orange and grey signs on transparent
# ground, at twice their largest shown size.
set -e
cd "$(dirname "$0")/image"
mkdir -p word-book/walkman word-book/index word-book/detail word-book/candy-rush orange
orange='#F9843A'
grey='#B8B8B8'
sign() { # file size draw...
    file=$1 size=$2
    shift 2
    convert -size "$size" xc:none "$@" -depth 8 -strip "$file"
}
# walkman: list, previous, play, next, words shown, words hidden, pause, small play
sign word-book/walkman/1.png 96x96 -fill "$orange" \
    -draw "roundrectangle 14,20 82,30 4,4" -draw "roundrectangle 14,43 82,53 4,4" -draw "roundrectangle 14,66 60,76 4,4"
sign word-book/walkman/2.png 84x64 -fill "$orange" -draw "polygon 44,6 44,58 6,32" -draw "polygon 80,6 80,58 42,32"
sign word-book/walkman/3.png 192x192 -fill "$orange" -draw "circle 96,96 96,4" -fill white -draw "polygon 76,56 76,136 140,96"
sign word-book/walkman/4.png 84x64 -fill "$orange" -draw "polygon 4,6 4,58 42,32" -draw "polygon 40,6 40,58 78,32"
sign word-book/walkman/5.png 96x96 -fill none -stroke "$orange" -strokewidth 7 \
    -draw "ellipse 48,48 38,24 0,360" -fill "$orange" -draw "circle 48,48 48,36"
sign word-book/walkman/6.png 96x96 -fill none -stroke "$grey" -strokewidth 7 \
    -draw "arc 10,24 86,72 20,160" -draw "line 20,70 14,82" -draw "line 48,76 48,88" -draw "line 76,70 82,82"
sign word-book/walkman/7.png 192x192 -fill "$orange" -draw "circle 96,96 96,4" -fill white \
    -draw "roundrectangle 66,58 86,134 6,6" -draw "roundrectangle 106,58 126,134 6,6"
sign word-book/walkman/play.png 96x96 -fill white -draw "circle 48,48 48,6" -fill "$orange" -draw "polygon 38,28 38,68 70,48"
# operate bar: exercises (a target) and series of words (a page)
sign word-book/index/specialized-training.png 140x108 -fill none -stroke "$orange" -strokewidth 9 \
    -draw "circle 70,54 70,10" -draw "circle 70,54 70,32" -fill "$orange" -draw "circle 70,54 70,46"
sign word-book/index/article.png 132x124 -fill none -stroke "$orange" -strokewidth 9 \
    -draw "roundrectangle 24,10 108,114 12,12" -draw "line 44,40 88,40" -draw "line 44,62 88,62" -draw "line 44,84 72,84"
# answer marks
sign word-book/detail/select-success.png 64x64 -fill '#0BD098' -draw "circle 32,32 32,2" -fill none -stroke white \
    -strokewidth 6 -draw "polyline 17,33 28,44 47,22"
sign word-book/detail/select-error.png 64x64 -fill '#EF4148' -draw "circle 32,32 32,2" -fill none -stroke white \
    -strokewidth 6 -draw "line 21,21 43,43" -draw "line 43,21 21,43"
# move buttons: enabled orange, disabled grey
move() { # file colour up|down
    if [ "$3" = up ]; then points="16,54 44,26 72,54"; else points="16,34 44,62 72,34"; fi
    sign "$1" 88x88 -fill none -stroke "$2" -strokewidth 6 -draw "circle 44,44 44,4" -strokewidth 8 -draw "polyline $points"
}
move word-book/nextTop.png "$orange" up
move word-book/oneTop.png "$grey" up
move word-book/next.png "$orange" down
move word-book/oneNext.png "$grey" down
# spelling bar confirm, and the timed games' clock
sign orange/confirm.png 140x140 -fill "$orange" -draw "circle 70,70 70,4" -fill none -stroke white -strokewidth 11 \
    -draw "polyline 38,72 60,94 104,48"
sign word-book/candy-rush/image431.png 64x64 -fill white -stroke "$orange" -strokewidth 5 -draw "circle 32,34 32,8" \
    -strokewidth 5 -draw "line 32,34 32,20" -draw "line 32,34 42,40" -fill "$orange" -stroke none \
    -draw "roundrectangle 26,0 38,6 2,2"
# selection bar: the wrong-word book note (a round "!")
mkdir -p common
sign common/tips-1.png 64x64 -fill "$orange" -draw "circle 32,32 32,3" -fill white \
    -draw "roundrectangle 28,14 36,40 3,3" -draw "circle 32,49 32,44"
# collect marks: collected a filled star, not collected its grey outline
star="polygon 24,3 30,17 45,18 33,28 37,44 24,35 11,44 15,28 3,18 18,17"
sign word-book/collect-active.png 48x48 -fill "$orange" -draw "$star"
sign word-book/collect-none.png 48x48 -fill none -stroke '#C4C4C4' -strokewidth 3 -draw "$star"
