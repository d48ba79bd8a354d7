#!/usr/bin/env bash
# Draws the sample book covers cover_<bookId>.png (240x320, one colour per
# edition with the book's grade and term) for every book of BOOKS_TSV, and
# the catalogue's top picture catalogue_top.png (750x220), the word-series
# article covers series_cover_<theme>.png (320x200, one colour per theme 1
# to 4) and banners series_top.png (1200x300) and series_top_phone.png
# (750x300), with ImageMagick into OUT_DIR, then touches OUT_DIR/covers.stamp.
# Run by the build.
set -euo pipefail
out="${1:?usage: make-cover-fixtures.sh OUT_DIR BOOKS_TSV}"
books="${2:?usage: make-cover-fixtures.sh OUT_DIR BOOKS_TSV}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
colours=('#4F8EF7' '#FF8A3D' '#36B37E' '#9B6BF2' '#F25C7A' '#1FB5C4')
while IFS=$'\t' read -r _ _ _ typeId _ bookId _ grade term _; do
  [[ -z "$bookId" || "$bookId" == \#* || ! "$bookId" =~ ^[0-9]+$ ]] && continue
  colour="${colours[$((typeId % ${#colours[@]}))]}"
  convert -size 240x320 xc:"$colour" \
    -fill '#FFFFFF' -draw "roundrectangle 24,28 216,92 10,10" \
    -fill "$colour" -draw "rectangle 44,48 196,56" -draw "rectangle 44,66 160,74" \
    -fill '#FFFFFF55' -draw "circle 120,190 120,130" \
    -fill '#FFFFFF' -draw "roundrectangle 96,160 144,220 8,8" \
    -fill "$colour" -draw "rectangle $((100 + (grade % 4) * 8)),$((168 + term * 12)) $((140 - (grade % 4) * 4)),$((176 + term * 12))" \
    -fill '#FFFFFFAA' -draw "roundrectangle 24,270 216,292 8,8" \
    -strip "$work/cover_$bookId.png"
  mv -f "$work/cover_$bookId.png" "$out/cover_$bookId.png"
done < "$books"
convert -size 750x220 gradient:'#FFB648'-'#FF7A2E' \
  -fill '#FFFFFF44' -draw "circle 640,60 720,60" -draw "circle 90,190 150,190" \
  -fill '#FFFFFF' -draw "roundrectangle 60,60 300,100 16,16" -draw "roundrectangle 60,120 220,150 12,12" \
  -strip "$work/catalogue_top.png"
mv -f "$work/catalogue_top.png" "$out/catalogue_top.png"
theme=1
for colour in '#5B8DEF' '#F5A623' '#3CC48C' '#E8677F'; do
  convert -size 320x200 xc:"$colour" \
    -fill '#FFFFFF44' -draw "circle 260,50 300,50" -draw "circle 60,170 100,170" \
    -fill '#FFFFFF' -draw "roundrectangle 40,60 200,84 10,10" -draw "roundrectangle 40,104 150,120 8,8" \
    -fill '#FFFFFFAA' -draw "rectangle $((40 + theme * 20)),140 $((120 + theme * 20)),148" \
    -strip "$work/series_cover_$theme.png"
  mv -f "$work/series_cover_$theme.png" "$out/series_cover_$theme.png"
  theme=$((theme + 1))
done
for banner in series_top:1200 series_top_phone:750; do
  name="${banner%%:*}"
  width="${banner##*:}"
  convert -size "${width}x300" gradient:'#7B6CF6'-'#4FA8F7' \
    -fill '#FFFFFF33' -draw "circle $((width - 120)),80 $((width - 40)),80" -draw "circle 100,260 160,260" \
    -fill '#FFFFFF' -draw "roundrectangle 60,90 $((width / 2)),140 18,18" -draw "roundrectangle 60,170 $((width / 3)),200 12,12" \
    -strip "$work/$name.png"
  mv -f "$work/$name.png" "$out/$name.png"
done
touch "$out/covers.stamp"
