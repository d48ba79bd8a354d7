#!/usr/bin/env bash
# Speaks the sample words and sentences with espeak-ng and encodes them with
# lame into OUT_DIR: apple.mp3, banana.mp3, i_like_apples.mp3,
# wo_xihuan_pingguo.mp3. Run by the build; idempotent.
set -euo pipefail
out="${1:?usage: make-audio-fixtures.sh OUT_DIR}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

speak() { # name voice text
  espeak-ng -v "$2" -s 150 -w "$work/$1.wav" "$3"
  lame --quiet --preset voice "$work/$1.wav" "$work/$1.mp3"
  mv -f "$work/$1.mp3" "$out/$1.mp3"
}

speak apple en "apple"
speak banana en "banana"
speak i_like_apples en "I like apples."
speak wo_xihuan_pingguo cmn "我喜欢苹果。"
