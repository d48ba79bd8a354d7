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
           orange frame)
  loop     the loop cell's bubble opens; "单句循环" closes it, and the lit word moves on with the sound and comes back to
           the start of the same sentence, and no other sentence's clip is
           asked for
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
WHITE = (255, 255, 255)      # the bubble over the cream page

# Points no colour finds, by window size: the first unit card of the book
# contents, the sentences' English lines (the first one's top and bottom,
# the step to the next), the loop cell, the bubble's inside and its
# "单句循环" row.
POINTS = {
    (1280, 720): {"unit": (320, 300), "line": (108, 145), "step": 103, "loop": (640, 609),
                  "bubble": [(600, 335), (700, 575)], "single": (658, 549)},
}


def near(pixel, colour, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class Page(rp.WindowPicture):
    """The book contents or the text page as one screenshot showed them."""

    def frame(self):
        """The lit word's frame: (sentence row, left edge, right edge), or
        None. The rows are the page's first four sentences."""
        points = POINTS[tuple(self.size)]
        top, bottom = points["line"]
        for row in range(4):
            shift = row * points["step"]
            xs = [x for y in range(top + shift, bottom + shift, 2) for x in range(20, self.size[0] // 2)
                  if near(self.at(x, y), FRAME, 6)]
            if len(xs) >= 8:
                return (row, min(xs), max(xs))
        return None

    def bubble(self):
        return all(near(self.at(x, y), WHITE, 2) for x, y in POINTS[tuple(self.size)]["bubble"])


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in_program, port, size, shots):
        super().__init__(check, program, rp.StandIn(stand_in_program, port), size, shots, "lecture-text",
                         LOCATION, Page)
        self.points = POINTS[tuple(size)]

    def clips(self):
        return [c["path"].split("/")[-1] for c in self.stand_in.requests() if AUDIO in c.get("path", "")]

    def frames(self, seconds):
        """The frames seen over `seconds`, one a picture apart."""
        seen = []
        rp.wait_for(lambda: seen.append(self.seen(lambda p: True).frame()) and False, seconds)
        return [f for f in seen if f]


def lecture_text_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots)
    try:
        run.start(lambda p: True)
        opened = run.tap_until(run.points["unit"], lambda p: run.stand_in.calls_to(PAGES), 30, every=3.0)
        if not run.says(bool(opened), "the first unit card opens the text page"):
            return
        played = rp.wait_for(lambda: "lecture_1.mp3" in run.clips(), 20)
        run.says(bool(played), "the first sentence plays by itself (%s)" % run.clips())
        first = run.until(lambda p: p.frame() and p.frame()[0] == 0, 20)
        if not run.says(bool(first), "a word of the first sentence is lit"):
            return
        run.shot("lit", first)

        # Single-sentence loop, picked while the first sentence sounds and
        # applied as its bubble closes.
        bubble = run.tap_until(run.points["loop"], lambda p: p.bubble(), 10, every=3.0)
        if not run.says(bool(bubble), "the loop cell opens its bubble"):
            return
        run.shot("loop-bubble", bubble)
        closed = run.tap_until(run.points["single"], lambda p: not p.bubble(), 10, every=3.0)
        run.says(bool(closed), "\"单句循环\" closes the bubble")
        asked = set(run.clips())

        # The lit word moves on with the sound and comes back to the start
        # of the same sentence, which never moves on.
        frames = run.frames(12)
        rows = {f[0] for f in frames}
        lefts = [f[1] for f in frames]
        moved = any(b > a + 20 for a, b in zip(lefts, lefts[1:]))
        back = any(b < a - 20 for a, b in zip(lefts, lefts[1:]))
        run.says(moved, "the lit word moves on with the sound (%s)" % lefts)
        run.says(len(rows) == 1 and back, "with \"单句循环\" its sentence starts over (rows %s)" % rows)
        run.says(set(run.clips()) == asked, "no other sentence is asked for (%s)" % (set(run.clips()) - asked))

        # A word of the playing sentence is looked up.
        lit = run.until(lambda p: p.frame(), 20)
        if run.says(bool(lit), "a word is lit to tap"):
            row, left, right = lit.frame()
            top, bottom = run.points["line"]
            y = (top + bottom) // 2 + row * run.points["step"]
            looked = rp.tap_until((left + right) // 2, y, lambda: run.stand_in.calls_to(MEANING), 20, 3.0)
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
