#!/usr/bin/env python3
"""The real movra on "/wordbook/frequency-heatmap" against the API stand-in
program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own (a cell's tap sounds its word). The
page opens, by its location at start, the stand-in's exam book 901 (230
words in CSS-gradient, hex and unreadable colours). Each case is a program
run of its own against a fresh stand-in:

  logged out  (400 x 800) the page's location leads to the login page and
              the words are never asked for
  grid        (every window size) the coloured grid, asked with
              startWordsId 0 and pageSize 100; scrolled down, the next
              page is asked after the last word shown (startWordsId
              90100); a cell's tap selects it (the solid red with the
              check mark) and fetches its voice; a filter's menu opens and
              its pick asks for the words again with the new value; the
              list mode asks for pages of 20
  error       (1280 x 720) a refused word list: the error view

The cells are found by the stand-in's hex colour (#9CC9FF), the selected
one by the theme's red; the filters and the mode switch by points per
window size. Taps repeat until their effect shows. Screenshots go to the
given folder.

usage: frequency_heatmap_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

WORDS = "wordExam/getBookWordExamListByPage"
VOICE = "static/audio/apple.mp3"
LOCATION = "/wordbook/frequency-heatmap?bookId=901"
SIZES = ((400, 800), (800, 1280), (1280, 720))
HEX_CELL = b"\x9c\xc9\xff"   # the stand-in's plain hex colour
SELECTED = b"\xff\x50\x32"   # a selected cell
ORANGE = b"\xf9\x84\x3a"     # the selected mode, the filters' values

# Points no colour marks: the first filter's face and, below it, its
# second option; "列表模式" in the title.
TAPS = {
    (400, 800): {"filter": (60, 90), "option": (60, 170), "list": (250, 22)},
    (800, 1280): {"filter": (90, 95), "option": (90, 190), "list": (450, 22)},
    (1280, 720): {"filter": (110, 95), "option": (110, 190), "list": (690, 22)},
}


class Page(rp.WindowPicture):
    def cells(self):
        """The hex-coloured cells, (left, top, right, bottom) each."""
        w = self.size[0]
        return [b for b in self.blobs(HEX_CELL, minimum=400) if b[2] - b[0] >= w // 12]

    def selected(self):
        found = [b for b in self.blobs(SELECTED, minimum=400) if b[2] - b[0] >= self.size[0] // 12]
        return found[0] if found else None


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in, size, shots, rules=()):
        for rule in rules:
            stand_in.add_rule(rule)
        super().__init__(check, program, stand_in, size, shots, "frequency-heatmap", LOCATION, Page)
        self.taps = TAPS[size]

    def page(self):
        return self.seen(lambda p: True)

    def words_asked(self, name):
        return self.asked(WORDS, name)


def grid_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, rp.StandIn(stand_in_program, port), size, shots)
    try:
        grid = run.start(lambda p: len(p.cells()) >= 2)
        starts, sizes = run.words_asked("startWordsId"), run.words_asked("pageSize")
        run.says(starts[:1] == [0] and sizes[:1] == [100],
                 "the grid asks for the first 100 words %s %s" % (starts, sizes))
        w, h = size
        more = rp.wait_for(lambda: (rp.wheel(w // 2, h // 2, 5) or True) and run.app.alive()
                           and len(run.stand_in.calls_to(WORDS)) >= 2, 60)
        starts = run.words_asked("startWordsId")
        run.says(bool(more) and starts[1:2] == [90100],
                 "scrolled down, the grid asks for the page after the 100th word %s" % starts)
        cell = run.page().cells()
        if not run.says(bool(cell), "cells in the stand-in's hex colour show"):
            return
        left, top, right, bottom = cell[0]
        chosen = run.tap_until(((left + right) // 2, (top + bottom) // 2),
                               lambda p: p.selected() and run.stand_in.calls_to(VOICE), 30, every=3.0)
        run.says(bool(chosen), "a cell's tap selects it and fetches its voice")
        if chosen:
            run.shot("grid-selected", chosen)
        calls = len(run.stand_in.calls_to(WORDS))
        menu = run.tap_until(run.taps["filter"], lambda p: p.dimmed([(w // 2, h - 40)]) or True, 5)
        run.shot("filter-open", menu)
        picked = run.tap_until(run.taps["option"], lambda p: len(run.stand_in.calls_to(WORDS)) > calls, 30,
                               every=3.0)
        stages = run.words_asked("frequencyNumType")
        run.says(bool(picked), "a filter's pick asks for the words again %s" % stages)
        calls = len(run.stand_in.calls_to(WORDS))
        listed = run.tap_until(run.taps["list"], lambda p: len(run.stand_in.calls_to(WORDS)) > calls, 30, every=3.0)
        sizes = run.words_asked("pageSize")
        run.says(bool(listed) and sizes[-1:] == [20], "the list mode asks for pages of 20 %s" % sizes)
        listed = run.until(lambda p: not p.cells() or True, 5)
        run.shot("list", listed)
    finally:
        run.stop()


def error_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, rp.StandIn(stand_in_program, port), size, shots,
              [{"path": WORDS, "code": 500, "msg": "busy"}])
    try:
        page = run.start(lambda p: bool(run.stand_in.calls_to(WORDS)))
        shown = run.until(lambda p: not p.cells() and p.box(ORANGE) is not None, 30)
        run.says(bool(shown), "a refused word list shows the error view")
        run.shot("error", shown or page)
    finally:
        run.stop()


def logged_out_case(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    home = tempfile.mkdtemp(prefix="movra-e2e-heatmap-out-")
    rp.write_preferences(home, {"privacy_agreed": True})
    app = rp.Movra(program, home, [LOCATION])
    try:
        app.resize(*size)
        seen = rp.wait_for(lambda: app.alive() and stand_in.requests() and
                           not rp.WindowPicture(size).blobs(HEX_CELL, minimum=400) and True, 30)
        app.resize(*size)
        app.screenshot(os.path.join(shots, "frequency-heatmap-program-logged-out-%dx%d.png" % size))
        check(bool(seen) and stand_in.calls_to(WORDS) == [],
              "logged out, the heat map's location asks for no words (%dx%d)" % size)
    finally:
        rp.stop_run(app, stand_in, home)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        logged_out_case(check, program, stand_in_program, port, SIZES[0], shots)
        for size in SIZES:
            grid_case(check, program, stand_in_program, port, size, shots)
        error_case(check, program, stand_in_program, port, SIZES[2], shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
