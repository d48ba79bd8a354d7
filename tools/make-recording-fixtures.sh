#!/usr/bin/env bash
# Makes the recordings that tests hand to the recorder, as 16 kHz mono 16-bit
# WAV files in OUT_DIR:
#   spoken_apple.wav   "apple" spoken by espeak-ng
#   spoken_banana.wav  "banana" spoken by espeak-ng
#   spoken_orange.wav  "orange" spoken by espeak-ng
#   silence.wav        digital silence as long as the word and a second (no sound)
#   short_200ms.wav    the first 200 ms of spoken_apple.wav (too short)
# Run by the build; idempotent.
set -euo pipefail
out="${1:?usage: make-recording-fixtures.sh OUT_DIR}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

to_pcm16k() { # in out [sox effects...]
  local in="$1" target="$2"
  shift 2
  sox -D "$in" -r 16000 -c 1 -b 16 -e signed-integer "$work/out.wav" "$@"
  mv -f "$work/out.wav" "$target"
}

speak() { # name text
  espeak-ng -v en -s 140 -w "$work/$1.raw.wav" "$2"
  to_pcm16k "$work/$1.raw.wav" "$out/$1.wav"
}

speak spoken_apple "apple"
speak spoken_banana "banana"
speak spoken_orange "orange"
# espeak-ng at amplitude 0 speaks nothing audible; a second more of zeros.
espeak-ng -v en -a 0 -w "$work/quiet.wav" "apple"
to_pcm16k "$work/quiet.wav" "$out/silence.wav" vol 0 pad 0 1
to_pcm16k "$out/spoken_apple.wav" "$out/short_200ms.wav" trim 0 0.2
