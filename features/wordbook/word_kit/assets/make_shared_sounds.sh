#!/bin/sh
# Makes the sounds that several wordbook pages play under $1:
# assets/mp3/success.mp3, the rising chime of a matched pair (sox, lame).
set -eu
out=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/assets/mp3"
sox -q -n -r 44100 -c 1 -b 16 "$tmp/success.wav" synth 0.4 sine 659-1319 fade q 0.01 0.4 0.15 vol 0.5
lame --quiet -b 96 "$tmp/success.wav" "$out/assets/mp3/success.mp3"
