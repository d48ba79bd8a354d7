#!/bin/sh
# Draws the dictation page's pictures (ImageMagick) into image/ and gif/:
# the headphones read-out picture, still and animated (sound waves that grow
# in turn) and the manual replay and next-word buttons. The completion
# dialog's replay and camera actions are the wordbook presentation's
# (make_shared_pictures.sh).
set -e
cd "$(dirname "$0")"
mkdir -p image/word-book/walkman image/word-book/index gif
phones() {
    # Headphones on an orange disc, on a 240x240 canvas, into $1; the rest:
    # extra draw commands (the waves).
    out=$1
    shift
    convert -size 240x240 xc:none -fill '#FFEEE6' -draw "circle 120,120 120,8" \
        -stroke '#F9843A' -strokewidth 14 -fill none -draw "arc 58,56 182,180 180,360" \
        -stroke none -fill '#F9843A' -draw "roundrectangle 44,112 80,176 14,14" \
        -draw "roundrectangle 160,112 196,176 14,14" "$@" -depth 8 -strip "$out"
}
phones image/word-book/walkman/read-sentences.png
frames=""
for step in 0 1 2; do
    args=""
    for wave in 0 1 2; do
        if [ "$wave" -le "$step" ]; then
            r=$((18 + 14 * wave))
            args="$args -stroke '#FF8A00' -strokewidth 6 -fill none -draw \"arc $((120 - r)),$((150 - r)) $((120 + r)),$((150 + r)) 220,320\""
        fi
    done
    eval phones "wave$step.png" $args
    frames="$frames wave$step.png"
done
convert -delay 30 -loop 0 -dispose background $frames gif/read-sentences.gif
rm -f $frames
# Replay: a round arrow; next word: a right arrow; both white on orange.
convert -size 160x160 xc:none -fill '#F9843A' -draw "circle 80,80 80,4" \
    -stroke white -strokewidth 12 -fill none -draw "arc 40,40 120,120 40,320" \
    -stroke none -fill white -draw "polygon 104,28 126,58 92,62" -depth 8 -strip image/word-book/again.png
convert -size 160x160 xc:none -fill '#F9843A' -draw "circle 80,80 80,4" \
    -stroke white -strokewidth 12 -draw "line 44,80 108,80" \
    -stroke none -fill white -draw "polygon 96,52 126,80 96,108" -depth 8 -strip image/word-book/manual.png
