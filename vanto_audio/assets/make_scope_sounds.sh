#!/bin/sh
# Makes the package's own sounds under $1: the two key clicks (WAV, for
# QSoundEffect) and the games' background music loop (MP3).
set -eu
out=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/assets/mp3/keyboard" "$out/assets/mp3/game"
# A short high tick.
sox -q -n -r 44100 -c 1 -b 16 "$out/assets/mp3/keyboard/key_pressed.wav" \
  synth 0.035 sine 1900 fade q 0.002 0.035 0.03 vol 0.5
# A lower double tick for delete.
sox -q -n -r 44100 -c 1 -b 16 "$tmp/a.wav" synth 0.03 sine 900 fade q 0.002 0.03 0.025 vol 0.5
sox -q -n -r 44100 -c 1 -b 16 "$tmp/gap.wav" trim 0 0.025
sox -q "$tmp/a.wav" "$tmp/gap.wav" "$tmp/a.wav" "$out/assets/mp3/keyboard/key_all_right.wav"
# Four soft bars of a major chord progression, looped by the player.
for chord in "262 330 392" "220 262 330" "175 220 262" "196 247 294"; do
  set -- $chord
  sox -q -n -r 44100 -c 2 -b 16 "$tmp/chord-$1.wav" synth 1 sine "$1" sine "$2" sine "$3" \
    fade q 0.05 1 0.2 vol 0.25
done
sox -q "$tmp/chord-262.wav" "$tmp/chord-220.wav" "$tmp/chord-175.wav" "$tmp/chord-196.wav" "$tmp/bk.wav"
lame --quiet -b 96 "$tmp/bk.wav" "$out/assets/mp3/game/bk.mp3"
