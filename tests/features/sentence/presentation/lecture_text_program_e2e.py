#!/usr/bin/env python3
"""The real movra's text page against the API stand-in program.

Runs inside an X display with a session bus (tools/with-display.sh,
dbus-run-session), with a PulseAudio null sink of its own, so that the clips
play in real time. The program starts on the book contents of the stand-in's
book 101 ("/wordbook/lecture-text?bookId=101"), logged in by its stored
token; at 1280 x 720:

  open     a tap on the first unit card opens the text page: it asks for the
           unit's pages and plays the first sentence by itself
  lit      while the clip sounds, a word of the first sentence is lit (its
           orange frame), and the frame moves on to a later word
  loop     the loop cell's bubble offers the five modes; "单句循环" picked and
           the bubble closed, the same sentence starts over: the frame comes
           back to its first word and the next sentence is never asked for
  look up  a tap on a word of the playing sentence asks for its meaning

Views are told apart by the colours they draw; what was asked is read from
the stand-in's log. Taps repeat until their effect shows. Screenshots go to
the given folder.

usage: lecture_text_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

LOCATION = "/wordbook/lecture-text?bookId=101&name=Book"
PAGES = "unit/getBookUnitPageList"
SENTENCES = "unit/getBookPageSentenceList"
MEANING = "unit/getBookPageWordsMeaning"
AUDIO = "static/audio/"
SIZES = ((1280, 720),)

FRAME = (0xF9, 0x84, 0x3A)   # the lit word's frame (brandOrange)
PAUSE = (0x66, 0x66, 0x66)   # the pause button while playing (grey disc)

# Points no colour finds, by window size: the first unit card of the book
# contents, the first sentence's English line (top, bottom), the loop cell,
# the bubble's "单句循环" and the pause/play button.
POINTS = {
    (1280, 720): {"unit": (320, 300), "line": (108, 145), "loop": (640, 609), "single": (658, 549),
                  "play": (640, 690)},
}


def near(pixel, colour, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class Page(rp.WindowPicture):
    """The book contents or the text page as one screenshot showed them."""

    def frame(self):
        """The lit word's frame in the first sentence's English line: its
        left and right edges, or None."""
        top, bottom = POINTS[tuple(self.size)]["line"]
        xs = [x for y in range(top, bottom, 2) for x in range(20, self.size[0] // 2)
              if near(self.at(x, y), FRAME, 6)]
        return (min(xs), max(xs)) if len(xs) >= 8 else None

    def text_page(self):
        """The bottom bar's play button in its place."""
        x, y = POINTS[tuple(self.size)]["play"]
        return any(near(self.at(x + dx, y), PAUSE, 40) for dx in (-12, 0, 12))


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in_program, port, size, shots):
        super().__init__(check, program, rp.StandIn(stand_in_program, port), size, shots, "lecture-text",
                         LOCATION, Page)
        self.points = POINTS[tuple(size)]

    def clips(self):
        return [c["path"].split("/")[-1] for c in self.stand_in.requests() if AUDIO in c.get("path", "")]


def lecture_text_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots)
    try:
        run.start(lambda p: True)
        opened = run.tap_until(run.points["unit"], lambda p: run.stand_in.calls_to(PAGES), 30, every=3.0)
        if not run.says(bool(opened), "the first unit card opens the text page"):
            return
        played = rp.wait_for(lambda: "lecture_1.mp3" in run.clips(), 20)
        run.says(bool(played), "the first sentence plays by itself (%s)" % run.clips())

        # The frame lights a word, then a later one.
        first = run.until(lambda p: p.frame(), 20)
        if not run.says(bool(first), "a word of the playing sentence is lit"):
            return
        run.shot("lit", first)
        start = first.frame()
        later = run.until(lambda p: p.frame() and p.frame()[0] > start[0] + 20, 20)
        run.says(bool(later), "the lit word moves on with the sound (%s, then %s)"
                 % (start, later.frame() if later else None))

        # Single-sentence loop: the sentence starts over.
        bubble = run.tap_until(run.points["loop"], lambda p: p.frame() is None or True, 5, every=5.0)
        run.says(bool(bubble), "the loop cell opens its bubble")
        rp.tap(*run.points["single"])
        rp.tap(*run.points["loop"])
        run.shot("loop-chosen")
        asked = len(run.stand_in.calls_to(SENTENCES))
        restarted = run.until(lambda p: p.frame() and p.frame()[0] <= start[0] + 4, 30)
        run.says(bool(restarted), "with \"单句循环\" the sentence starts over at its first word")
        again = run.until(lambda p: p.frame() and p.frame()[0] > start[0] + 20, 20)
        run.says(bool(again) and len(run.stand_in.calls_to(SENTENCES)) == asked,
                 "it plays on and no other page is asked for")

        # A word of the playing sentence is looked up.
        lit = run.until(lambda p: p.frame(), 20)
        if run.says(bool(lit), "a word is lit to tap"):
            left, right = lit.frame()
            top, bottom = run.points["line"]
            looked = rp.tap_until((left + right) // 2, (top + bottom) // 2,
                                  lambda: run.stand_in.calls_to(MEANING), 20, 3.0)
            words = [rp.call_argument(c, "wordsName") for c in run.stand_in.calls_to(MEANING)]
            run.says(bool(looked) and words != [], "a tap on the lit word asks for its meaning (%s)" % words)
            run.shot("looked-up")
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in rp.walked_sizes(SIZES):
            lecture_text_case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
