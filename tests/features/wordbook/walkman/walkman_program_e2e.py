#!/usr/bin/env python3
"""The real movra's walkman against the API stand-in program.

Runs inside an X display with a session bus (tools/with-display.sh,
dbus-run-session), with a PulseAudio null sink of its own, so that the clips
play in real time. The program starts on the home's content picker for the
walkman ("/wordbook/select-unit", exerciseType 7, slsHome 1), logged in, its
current book the stand-in's book 101; at 400 x 800, 800 x 1280 and
1280 x 720:

  open       the first unit's mark checks it, "确认选择" and "正序" open the
             walkman on the home's list of the unit's words, idle: no clip
             is asked before play
  play       play sounds the first word, then its syllable pieces; while a
             piece's clip is asked the word shows split (its band differs
             from the idle word's)
  next       next asks for another word's clip
  previous   previous brings the first word back (its band as it was idle)
  drawer     the list button opens "播放列表"; its fifth entry ("your", which
             the walkman's own playing reaches only long after) plays its
             word and closes the drawer
  settings   the gear opens the settings sheet with four switches on; the
             one off ("字母播报") turns on; the back key closes the sheet;
             back on the picker and into the walkman again, the sheet shows
             five switches on

Views are told apart by the colours they draw (the picker's by its own
script's page); what was asked is read from the stand-in's log. Taps repeat
until their effect shows. Screenshots go to the given folder.

usage: walkman_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "exercise_content_picker"))
import real_program as rp  # noqa: E402
import exercise_content_picker_program_e2e as picker  # noqa: E402

LIST = "bookUnit/selectWordsWalkmanList"
AUDIO = "static/audio/"
SIZES = ((400, 800), (800, 1280), (1280, 720))
if os.environ.get("CALIB_SIZES"):
    SIZES = tuple(tuple(map(int, s.split("x"))) for s in os.environ["CALIB_SIZES"].split(","))

ORANGE = (249, 132, 58)   # the play button, the switches that are on, the drawer's current row
OFF = (218, 218, 218)     # the switches that are off
SHEET = (245, 245, 245)   # the settings sheet's ground

# Points no colour finds, by window size: the player bar's buttons, the
# gear, the back arrow, and the rows of the word's band (between the tabs
# and the phonetic line).
POINTS = {
    (400, 800): {"list": (40, 765), "previous": (115, 765), "play": (200, 765), "next": (285, 765),
                 "gear": (374, 22), "back": (20, 22), "band": (110, 170)},
    (800, 1280): {"list": (65, 1245), "previous": (228, 1245), "play": (400, 1245), "next": (572, 1245),
                  "gear": (774, 22), "back": (20, 22), "band": (118, 212)},
    (1280, 720): {"list": (94, 684), "previous": (362, 684), "play": (640, 684), "next": (918, 684),
                  "gear": (1254, 22), "back": (20, 22), "band": (118, 212)},
}


def near(pixel, colour, tolerance=3):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class Page(picker.Page):
    """The picker or the walkman as one screenshot showed them."""

    def walkman(self):
        """The player bar's orange play button at its point, no barrier."""
        x, y = POINTS[tuple(self.size)]["play"]
        return near(self.at(x, y - 18), ORANGE) and not self.dimmed([(3, self.size[1] // 4)])

    def band(self):
        """The word's rows, as bytes."""
        top, bottom = POINTS[tuple(self.size)]["band"]
        return b"".join(bytes(self.rows[y]) for y in range(top, bottom))

    def switches(self):
        """The settings sheet's switches: (x, y, on) each, top first; none
        without the sheet's ground in the lower half."""
        w, h = self.size
        if not any(near(self.at(x, h * 3 // 4), SHEET, 1) for x in range(0, w // 3, 4)):
            return []
        found = []
        for colour, on in ((bytes(ORANGE), True), (bytes(OFF), False)):
            for b in self.blobs(colour, minimum=60):
                if b[0] > w // 2 and 14 <= b[3] - b[1] <= 70 and 10 <= b[2] - b[0] <= 90:
                    found.append(((b[0] + b[2]) // 2, (b[1] + b[3]) // 2, on))
        return sorted(found, key=lambda s: s[1])

    def drawer_row(self):
        """The drawer's current row: a point in it and its height, in the
        drawer's column at the left (45 % of the width); its play icon
        splits it into pieces. The row spans the drawer from the window's
        edge, which the page's chosen repeat tab (a pill with a margin)
        does not."""
        w = self.size[0]
        pieces = [b for b in self.blobs(bytes(ORANGE), minimum=100) if b[2] <= w * 0.47 and 20 <= b[3] - b[1] <= 80]
        for piece in pieces:
            row = [b for b in pieces if abs(b[1] - piece[1]) <= 2]
            if (sum(b[2] - b[0] for b in row) >= w * 0.3 and min(b[0] for b in row) <= 2
                    and max(b[2] for b in row) >= w * 0.44):
                return (w // 5, (piece[1] + piece[3]) // 2, piece[3] - piece[1])
        return None


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in_program, port, size, shots):
        stand_in = rp.StandIn(stand_in_program, port)
        stand_in.add_rule({"path": picker.CATALOGUE, "data": {"bookStageResultList": [],
                                                             "textbookEnglish": picker.CURRENT_BOOK, "topImage": ""}})
        super().__init__(check, program, stand_in, size, shots, "walkman", picker.location(7), Page)
        self.points = POINTS[tuple(size)]

    def clips(self):
        """The clips asked so far, oldest first: their file names."""
        return [c["path"].split("/")[-1] for c in self.stand_in.requests() if AUDIO in c.get("path", "")]

    def open_walkman(self, check_unit):
        """From the picker: the first unit checked (when asked), "确认选择",
        "正序", until the walkman shows."""
        shown = self.until(lambda p: p.content(), 30)
        if not shown:
            return None
        if check_unit:
            row = shown.unit_rows()[0]
            mark = shown.unit_mark(row)
            if not mark or not self.tap_until(mark[:2], lambda p: (p.unit_mark(row) or (0, 0, False))[2], 30, 3.0):
                return None
        dialog = self.tap_until(self.page().confirm(), lambda p: p.order_tiles(), 30, every=3.0)
        if not dialog:
            return None
        return self.tap_until(dialog.order_tiles()[0], lambda p: p.walkman(), 30, every=3.0) and \
            self.still(lambda p: p.walkman(), 20)

    def page(self):
        return self.seen(lambda p: True)

    def sheet(self):
        """Taps the gear until the sheet shows its five switches."""
        return self.tap_until(self.points["gear"], lambda p: len(p.switches()) == 5, 30, every=3.0) and \
            self.still(lambda p: len(p.switches()) == 5, 10)


def walkman_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots)
    try:
        run.start(lambda p: p.content())
        idle = run.open_walkman(True)
        if not run.says(bool(idle) and run.stand_in.calls_to(LIST), "\"正序\" opens the walkman on the home's list"):
            run.shot("not-opened")
            return
        run.shot("idle", idle)
        run.says(run.clips() == [], "no clip is asked before play")
        first_band = idle.band()

        # Play: the first word, then its pieces, the word split meanwhile.
        played = run.tap_until(run.points["play"], lambda p: run.clips(), 20, every=3.0)
        first = (run.clips() or [""])[0]
        run.says(bool(played) and first.startswith("word_"), "play sounds the first word (%s)" % first)
        split = rp.wait_for(lambda: any(c.startswith("letters_") for c in run.clips()) and
                            run.seen(lambda p: p.walkman() and p.band() != first_band), 30)
        run.says(bool(split), "the word shows split while its pieces sound")
        if split:
            run.shot("split", split)

        # Next asks for another word; previous brings the first back.
        words = lambda: [c for c in run.clips() if c.startswith("word_")]  # noqa: E731
        moved = run.tap_until(run.points["next"], lambda p: len(set(words())) >= 2, 30, every=3.0)
        run.says(bool(moved), "next sounds another word (%s)" % words())
        # A second tap would go one word further: the drawer tells.
        back = run.tap_until(run.points["previous"], lambda p: p.walkman() and p.band() == first_band, 30, every=12.0)
        run.says(bool(back), "previous brings the first word back")

        # The drawer marks the first entry; its fifth plays its word and
        # closes it.
        before = set(words())
        drawer = run.tap_until(run.points["list"], lambda p: p.drawer_row(), 20, every=3.0)
        if not run.says(bool(drawer), "the list button opens the drawer with its current row"):
            run.shot("no-drawer")
        else:
            run.shot("drawer", drawer)
            x, y, height = drawer.drawer_row()
            run.says(y < size[1] // 5, "the first entry is the current one (at %d)" % y)
            chosen = run.tap_until((x, y + 4 * height), lambda p: p.walkman() and "word_your.mp3" in words(),
                                   30, every=3.0)
            run.says(bool(chosen), "the fifth entry plays its word (%s)" % (set(words()) - before))

        # A setting kept after reopening.
        sheet = run.sheet()
        ons = [s[2] for s in sheet.switches()] if sheet else []
        if not run.says(ons == [True, True, True, False, True], "the sheet shows the stored switches %s" % ons):
            run.shot("no-sheet")
            return
        run.shot("settings", sheet)
        letter = sheet.switches()[3]
        run.says(bool(run.tap_until(letter[:2], lambda p: [s[2] for s in p.switches()] == [True] * 5, 20, 3.0)),
                 "\"字母播报\" turns on")
        closed = rp.wait_for(lambda: (rp.press_escape() or True) and run.still(lambda p: p.walkman(), 3), 20)
        run.says(bool(closed), "the back key closes the sheet")
        again = run.tap_until(run.points["back"], lambda p: p.content(), 30, every=3.0) and run.open_walkman(False)
        if run.says(bool(again), "back on the picker and into the walkman again"):
            sheet = run.sheet()
            ons = [s[2] for s in sheet.switches()] if sheet else []
            run.says(ons == [True] * 5, "the changed switch is kept %s" % ons)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in rp.walked_sizes(SIZES):
            walkman_case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
