#!/bin/sh
# Makes the spoken feedback of read-after scores under $1, by score band:
#   assets/mp3/greate.mp3 ("Great!"), assets/mp3/good.mp3 ("Good!") and
#   assets/mp3/try_again.mp3 ("Try again!"), spoken by espeak-ng and encoded
#   by lame.
set -eu
out=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/assets/mp3"

say() { # name, text
  espeak-ng -v en -s 150 -w "$tmp/$1.wav" "$2"
  lame --quiet --preset voice "$tmp/$1.wav" "$tmp/$1.mp3"
  mv -f "$tmp/$1.mp3" "$out/assets/mp3/$1.mp3"
}
say greate "Great!"
say good "Good!"
say try_again "Try again!"
