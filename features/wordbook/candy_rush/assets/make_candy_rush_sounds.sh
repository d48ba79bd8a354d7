#!/bin/sh
# Makes the candy rush's right-pair clip under $1: assets/mp3/success.mp3,
# a rising chime made with sox. The wrong-pair clip, failure.mp3, is the
# word-learning steps' own.
set -eu
out=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/assets/mp3"
sox -q -n -r 44100 -c 1 -b 16 "$tmp/success.wav" synth 0.35 sine 660:1320 sine 990:1980 fade q 0.005 0.35 0.2 vol 0.5
lame --quiet -b 96 "$tmp/success.wav" "$out/assets/mp3/success.mp3"
