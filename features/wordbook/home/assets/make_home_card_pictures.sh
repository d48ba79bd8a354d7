#!/bin/sh
# Draws the pictures of the home tab's study and plan cards (ImageMagick):
# the study cards' art, the phone course banner, the plan picture and the
# two arrows.
set -e
cd "$(dirname "$0")/image"
mkdir -p study-icons word-book plan common

# Study card art: a book, a stack of word cards, a sheet with an arrow.
convert -size 180x160 xc:none \
    -fill '#FFB74D' -draw "roundrectangle 20,30 90,140 10,10" \
    -fill '#FF8A3D' -draw "roundrectangle 90,30 160,140 10,10" \
    -stroke white -strokewidth 5 -draw "line 90,36 90,134" \
    -draw "line 36,60 76,60" -draw "line 36,80 76,80" -draw "line 104,60 144,60" -draw "line 104,80 144,80" \
    -depth 8 -strip study-icons/study_course_art.png
wordcards() { # file colour1 colour2
    convert -size 160x144 xc:none \
        -fill "$2" -draw "roundrectangle 40,10 140,110 14,14" \
        -fill "$3" -draw "roundrectangle 20,34 120,134 14,14" \
        -fill white -draw "roundrectangle 40,60 100,72 6,6" -draw "roundrectangle 40,84 86,96 6,6" \
        -depth 8 -strip "$1"
}
exportsheet() { # file colour
    convert -size 160x144 xc:none \
        -fill "$2" -draw "roundrectangle 34,8 126,136 12,12" \
        -stroke white -strokewidth 9 -draw "line 80,34 80,96" -draw "line 56,74 80,98" -draw "line 104,74 80,98" \
        -draw "line 54,116 106,116" \
        -depth 8 -strip "$1"
}
wordcards study-icons/study_wordbook_art.png '#9FD3FF' '#4A9BFF'
wordcards study-icons/phone_study_wordbook_art.png '#9FD3FF' '#4A9BFF'
exportsheet study-icons/study_export_art.png '#6CCB8C'
exportsheet study-icons/phone_study_export_art.png '#6CCB8C'

# The phone's course study banner: a warm gradient with an open book on
# the right.
convert -size 694x148 gradient:'#FFE9C9-#FFD1A8' \
    -fill '#FFFFFF50' -draw "circle 600,20 660,60" \
    -fill '#FFB74D' -draw "roundrectangle 470,34 560,126 10,10" \
    -fill '#FF8A3D' -draw "roundrectangle 560,34 650,126 10,10" \
    -stroke white -strokewidth 5 -draw "line 560,40 560,120" \
    \( -size 694x148 xc:none -fill white -draw "roundrectangle 0,0 693,147 24,24" \) \
    -compose DstIn -composite -depth 8 -strip word-book/study.png

# Plan picture: a calendar page with a check mark.
convert -size 96x96 xc:none \
    -fill '#FF8A3D' -draw "roundrectangle 10,16 86,88 14,14" \
    -fill white -draw "roundrectangle 18,34 78,80 8,8" \
    -fill '#FF8A3D' -draw "roundrectangle 26,8 34,26 4,4" -draw "roundrectangle 62,8 70,26 4,4" \
    -fill none -stroke '#FF8A3D' -strokewidth 7 -draw "polyline 32,56 44,68 66,46" \
    -depth 8 -strip plan/plan_icon.png

# Arrows: a chevron in a soft circle, and a plain grey chevron.
convert -size 48x48 xc:none -fill '#FFFFFFCC' -draw "circle 24,24 24,2" \
    -fill none -stroke '#FF8A3D' -strokewidth 5 -draw "polyline 19,13 30,24 19,35" \
    -depth 8 -strip plan/right.png
convert -size 48x48 xc:none -fill none -stroke '#999999' -strokewidth 5 \
    -draw "polyline 18,10 32,24 18,38" -depth 8 -strip common/arrow-right-2.png
