#!/bin/sh
# Makes the PK battles' sounds under $1/assets/mp3/game/ (sox, lame): the
# countdown's three beeps (ready.mp3), a rising fanfare for a win (win.mp3)
# and a falling pair for a loss (fail.mp3).
set -eu
out=$1/assets/mp3/game
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
tone() { # file, seconds, frequency
    sox -q -n -r 44100 -c 1 -b 16 "$tmp/$1.wav" synth "$2" sine "$3" fade q 0.01 "$2" 0.08 vol 0.4
}
gap() { sox -q -n -r 44100 -c 1 -b 16 "$tmp/$1.wav" trim 0 "$2"; }
tone b1 0.15 660
gap g1 0.15
tone b2 0.35 990
sox -q "$tmp/b1.wav" "$tmp/g1.wav" "$tmp/b1.wav" "$tmp/g1.wav" "$tmp/b2.wav" "$tmp/ready.wav"
tone w1 0.15 523
tone w2 0.15 659
tone w3 0.5 784
sox -q "$tmp/w1.wav" "$tmp/w2.wav" "$tmp/w3.wav" "$tmp/win.wav"
tone f1 0.3 392
tone f2 0.6 294
sox -q "$tmp/f1.wav" "$tmp/f2.wav" "$tmp/fail.wav"
for name in ready win fail; do
    lame --quiet -b 96 "$tmp/$name.wav" "$out/$name.mp3"
done
