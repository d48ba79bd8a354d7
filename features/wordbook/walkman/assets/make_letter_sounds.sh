#!/bin/sh
# Makes the walkman's letter clips under $1: assets/mp3/BCD/<c>.mp3 for the
# letters a to z, the digits 0 to 9 and "-", each spoken by espeak-ng and
# encoded by lame.
set -eu
out=$1/assets/mp3/BCD
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

speak() { # name, text
  espeak-ng -v en -s 130 -w "$tmp/$1.wav" "$2"
  lame --quiet --preset voice "$tmp/$1.wav" "$out/$1.mp3"
}
for c in a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9; do
  speak "$c" "$c"
done
speak - "hyphen"
