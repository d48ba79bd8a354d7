#!/bin/sh
# Draws the review views' pictures (ImageMagick): the review-logic icon, the
# dialog's close icon and, under static/, the two sample pictures of the
# review schedule that a stand-in static host serves.
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book image/common static
orange='#F9843A'
light='#FFB07A'
pale='#FFF3EA'
grey='#B8B8B8'
# Review logic: an orange clock face.
convert -size 48x48 xc:none -fill "$orange" -draw "circle 24,24 24,3" \
    -fill white -draw "circle 24,24 24,9" \
    -stroke "$orange" -strokewidth 4 -draw "line 24,24 24,14" -draw "line 24,24 32,28" \
    -depth 8 -strip image/word-book/aibhs-icon.png
# Close: a grey cross in a light ring.
convert -size 48x48 xc:none -fill none -stroke "$grey" -strokewidth 3 -draw "circle 24,24 24,4" \
    -strokewidth 4 -draw "line 16,16 32,32" -draw "line 32,16 16,32" -depth 8 -strip image/common/close-3.png
# Schedule pictures (750 wide): a forgetting curve with its review points,
# then a row of review days.
convert -size 750x900 xc:"$pale" \
    -fill none -stroke '#DDDDDD' -strokewidth 2 -draw "line 80,780 700,780" -draw "line 80,120 80,780" \
    -stroke "$orange" -strokewidth 6 \
    -draw "line 80,140 98,266 line 98,266 117,363 line 117,363 135,437 line 135,437 153,494 line 153,494 172,538 line 172,538 190,571 line 190,571 208,596 line 208,596 227,616 line 227,616 245,631 line 245,631 263,642 line 263,642 282,651 line 282,651 300,658" \
    -draw "line 300,300 317,380 line 317,380 333,441 line 333,441 350,487 line 350,487 367,523 line 367,523 383,550 line 383,550 400,571 line 400,571 417,587 line 417,587 433,600 line 433,600 450,609 line 450,609 467,616 line 467,616 483,622 line 483,622 500,626" \
    -draw "line 500,260 517,321 line 517,321 533,367 line 533,367 550,403 line 550,403 567,431 line 567,431 583,451 line 583,451 600,468 line 600,468 617,480 line 617,480 633,489 line 633,489 650,496 line 650,496 667,502 line 667,502 683,506 line 683,506 700,509" \
    -stroke none -fill "$orange" -draw "circle 300,300 300,286" -draw "circle 500,260 500,246" \
    -depth 8 -strip static/aibihaosi-show1.png
convert -size 750x520 xc:"$pale" -fill "$light" \
    -draw "roundrectangle 60,80 200,220 20,20" -draw "roundrectangle 230,80 370,220 20,20" \
    -draw "roundrectangle 400,80 540,220 20,20" -draw "roundrectangle 570,80 690,220 20,20" \
    -fill "$orange" -draw "roundrectangle 60,300 690,340 20,20" \
    -fill white -draw "circle 130,150 130,120" -draw "circle 300,150 300,120" \
    -draw "circle 470,150 470,120" -draw "circle 630,150 630,120" \
    -depth 8 -strip static/aibihaosi-show2.png
