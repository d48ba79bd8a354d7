#!/bin/sh
# Makes the feedback clips under $1:
#   assets/mp3/greate.mp3 ("Great!"), assets/mp3/good.mp3 ("Good!") and
#   assets/mp3/try_again.mp3 ("Try again!"), the read-after score bands,
#   spoken by espeak-ng and encoded by lame;
#   assets/mp3/{success-1,letter_success,failure-1,success}.mp3, the tones
#   of a right answer, a right piece, a wrong answer and a finished round or
#   matched pair, made with sox and encoded by lame.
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

tone() { # name, then sox synth arguments
  name=$1
  shift
  sox -q -n -r 44100 -c 1 -b 16 "$tmp/$name.wav" "$@"
  lame --quiet -b 96 "$tmp/$name.wav" "$tmp/$name.mp3"
  mv -f "$tmp/$name.mp3" "$out/assets/mp3/$name.mp3"
}
# A bright two-note blip for a right piece.
tone letter_success synth 0.16 sine 880:1320 fade q 0.005 0.16 0.04 vol 0.6
# A rising sweep for a right answer, a falling one for a wrong answer.
tone success-1 synth 0.5 sine 523-1047 fade q 0.01 0.5 0.2 vol 0.5
tone failure-1 synth 0.4 triangle 330-220 fade q 0.01 0.4 0.15 vol 0.5
# The rising chime of a matched pair or a finished round.
tone success synth 0.4 sine 659-1319 fade q 0.01 0.4 0.15 vol 0.5
