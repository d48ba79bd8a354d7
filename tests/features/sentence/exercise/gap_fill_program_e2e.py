#!/usr/bin/env python3
"""The real movra's gap fill against the API stand-in program.

Runs inside an X display with a session bus (tools/with-display.sh,
dbus-run-session), with a PulseAudio null sink of its own, so that the clips
play in real time. The program starts on the stand-in's text page of unit 5
("/sentence/lecture-text-details"), logged in by its stored token; at
1280 x 720:

  open    the exercise cell's bubble opens and "选词填空" opens the gap fill,
          which asks for the page's dig words and plays the first of its four
          sentences (the pause glyph, the progress line at a quarter)
  wrong   "Good morning, class!": the second chip ("morning") at the first
          blank is wrong and stays highlighted (orange)
  right   the chips in order fill the three blanks; the first blank is drawn
          red (answered after a wrong try)
  next    1.5 s later the gap fill moves on to the second sentence (the
          progress line at a half), which plays

Views are told apart by the colours they draw; what was asked is read from
the stand-in's log. Taps repeat until their effect shows. Screenshots go to
the given folder.

usage: gap_fill_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

LOCATION = "/sentence/lecture-text-details?unitId=5&bookId=1&bookName=Unit%201"
PAGES = "unit/getBookUnitPageList"
DIG_WORDS = "unit/getUnitSentenceDigWords"
SIZES = ((1280, 720),)

ORANGE = (0xFF, 0x70, 0x00)   # the highlighted chip, the card's progress line
WRONG = (0xFF, 0x44, 0x00)    # a blank answered after a wrong try
WHITE = (255, 255, 255)       # the play glyph's triangle (the pause glyph leaves its middle grey)

# Points no colour finds, by window size: the text page's exercise cell and
# its "选词填空" row; the gap fill's first and second chip, the chip row's
# band, the sentence line's band, the progress line (row, ends) and the
# middle of the play button.
POINTS = {
    (1280, 720): {"exercise": (896, 609), "fill": (914, 549), "chip1": (108, 293), "chip2": (195, 293),
                  "chips": (80, 420, 280, 306), "line": (80, 300, 150, 178), "progress": (128, 79, 1201),
                  "play": (641, 680)},
}


def near(pixel, colour, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class Page(rp.WindowPicture):
    """The text page or the gap fill as one screenshot showed them."""

    def _any(self, band, colour):
        left, right, top, bottom = band
        return any(near(self.at(x, y), colour) for y in range(top, bottom, 2) for x in range(left, right, 2))

    def highlighted(self):
        return self._any(POINTS[tuple(self.size)]["chips"], ORANGE)

    def red_blank(self):
        return self._any(POINTS[tuple(self.size)]["line"], WRONG)

    def progress(self):
        """How much of the card's progress line is orange, 0 to 1."""
        y, left, right = POINTS[tuple(self.size)]["progress"]
        lit = [x for x in range(left, right, 2) if near(self.at(x, y), ORANGE, 16)]
        return (max(lit) - left) / float(right - left) if lit else 0.0

    def playing(self):
        """The middle button shows the pause glyph."""
        return not near(self.at(*POINTS[tuple(self.size)]["play"]), WHITE, 40)


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in_program, port, size, shots):
        super().__init__(check, program, rp.StandIn(stand_in_program, port), size, shots, "gap-fill",
                         LOCATION, Page)
        self.points = POINTS[tuple(size)]


def gap_fill_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots)
    try:
        run.start(lambda p: True)
        if not run.says(bool(rp.wait_for(lambda: run.stand_in.calls_to(PAGES), 30)), "the text page opens"):
            return
        px, py = run.points["exercise"]
        fx, fy = run.points["fill"]

        def opened():
            if run.stand_in.calls_to(DIG_WORDS):
                return True
            rp.tap(px, py)
            rp.wait_for(lambda: False, 1.5)
            rp.tap(fx, fy)
            return rp.wait_for(lambda: run.stand_in.calls_to(DIG_WORDS), 3)

        asked = rp.wait_for(opened, 30)
        if not run.says(bool(asked), "\"选词填空\" opens the gap fill, which asks for the dig words"):
            return
        first = run.until(lambda p: p.playing() and 0.15 < p.progress() < 0.35, 20)
        run.says(bool(first), "the first sentence of four plays by itself")
        run.shot("opened", first)

        wrong = run.tap_until(run.points["chip2"], lambda p: p.highlighted(), 15, every=3.0)
        if not run.says(bool(wrong), "a wrong chip stays highlighted"):
            return
        run.shot("wrong-chip", wrong)

        # The chips move up as they are used: the first one is always right.
        for blank in range(3):
            rp.tap(*run.points["chip1"])
            rp.wait_for(lambda: False, 0.6)
            run.says(not run.seen(lambda p: True).highlighted(), "a right chip clears the highlight (%d)" % blank)
        red = run.until(lambda p: p.red_blank(), 10)
        run.says(bool(red), "the blank answered after a wrong try is red")
        run.shot("solved", red)

        moved = run.until(lambda p: 0.4 < p.progress() < 0.6 and p.playing(), 15)
        run.says(bool(moved), "the gap fill moves on to the second sentence, which plays")
        run.shot("next", moved)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in rp.walked_sizes(SIZES):
            gap_fill_case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
