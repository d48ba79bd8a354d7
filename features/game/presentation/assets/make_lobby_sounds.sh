#!/bin/sh
# Makes the PK lobby's sounds under $1/assets/mp3/game/ (sox, lame): the
# whoosh of the sliding halves (matching.mp3), the two-note sting of a
# found match (match.mp3) and the coin's chime (gold.mp3).
set -eu
out=$1/assets/mp3/game
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
sox -q -n -r 44100 -c 1 -b 16 "$tmp/matching.wav" synth 1.2 pinknoise bandpass 1800 1.5k fade q 0.3 1.2 0.5 vol 0.4
sox -q -n -r 44100 -c 1 -b 16 "$tmp/a.wav" synth 0.15 square 523 vol 0.3
sox -q -n -r 44100 -c 1 -b 16 "$tmp/b.wav" synth 0.3 square 784 fade q 0.01 0.3 0.15 vol 0.3
sox -q "$tmp/a.wav" "$tmp/b.wav" "$tmp/match.wav"
sox -q -n -r 44100 -c 1 -b 16 "$tmp/gold.wav" synth 0.5 sine 1568 sine 2093 fade q 0.005 0.5 0.4 vol 0.4
for name in matching match gold; do
    lame --quiet -b 96 "$tmp/$name.wav" "$out/$name.mp3"
done
