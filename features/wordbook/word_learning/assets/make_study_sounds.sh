#!/bin/sh
# Makes the word-learning steps' own sounds under $1:
#   assets/mp3/{letter_failure,ding,failure,press2}.mp3, feedback tones and
#   the key click made with sox (letter_success, success-1, failure-1 and
#   success are vanto_audio's feedback clips);
#   assets/man/<name>.mp3 and assets/woman/<name>.mp3, the letter and
#   phonetic-symbol sounds that the words' letterSymbolFile and symbolFile
#   name, spoken by espeak-ng from man_voice_sounds.txt in a male and a
#   female voice.
set -eu
out=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/assets/mp3" "$out/assets/man" "$out/assets/woman"

tone() { # name, then sox synth arguments
  name=$1
  shift
  sox -q -n -r 44100 -c 1 -b 16 "$tmp/$name.wav" "$@"
  lame --quiet -b 96 "$tmp/$name.wav" "$out/assets/mp3/$name.mp3"
}
# A low buzz for a wrong piece.
tone letter_failure synth 0.18 square 196 fade q 0.005 0.18 0.06 vol 0.35
# A bell for a right word, a falling pair for a wrong one.
tone ding synth 0.6 sine 1568 sine 2349 fade q 0.005 0.6 0.5 vol 0.5
tone failure synth 0.45 sine 392-262 fade q 0.01 0.45 0.15 vol 0.5
# The typed letter's click.
tone press2 synth 0.04 square 1800 fade q 0.002 0.04 0.03 vol 0.3

speak() { # folder, espeak-ng voice, name, espeak-ng phonemes
  espeak-ng -v "$2" -s 120 -w "$tmp/$1-$3.wav" "[[$4]]"
  lame --quiet --preset voice "$tmp/$1-$3.wav" "$out/assets/$1/$3.mp3"
}
grep -v '^#' "$(dirname "$0")/man_voice_sounds.txt" | while read -r name phonemes; do
  speak man en "$name" "$phonemes"
  speak woman en-us+f3 "$name" "$phonemes"
done
