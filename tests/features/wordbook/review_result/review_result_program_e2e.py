#!/usr/bin/env python3
"""The real movra on "/wordbook/review-result" and "/wordbook/aibhs-show"
against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own (the spelling exercise sounds its
words). In windows of 400 x 800, 800 x 1280 and 1280 x 720, each case a
program run of its own against a fresh stand-in:

  spell    the result page of three of the stand-in's words; "字母拼写"
           opens the spelling exercise on its third tab with exactly those
           words, and back does not return to the result page but to the
           home
  skip     "暂不拼写" pops the result page: the home shows again
  method   the review method page from its route: with the build's static
           host on the stand-in ("MOVRA_E2E_STATIC_HOST", as the build was
           configured) its two pictures, served by the stand-in, fill the
           width; without a static host the page shows no picture and asks
           for none

The result page's three spelling buttons are found as the bands of the
theme's orange gradient; the spelling tab in use is the wide orange run of
its tab pill. Taps repeat until their effect shows. Screenshots go to the
given folder.

usage: review_result_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

SPELL_WORDS = "bookUnit/selectWordsExerciseList"
PICTURES = ("app/static/aibihaosi-show1.png", "app/static/aibihaosi-show2.png")
COURSE = 1025
SIZES = ((400, 800), (800, 1280), (1280, 720))
ORANGE = b"\xf9\x84\x3a"     # the spelling tab pill's indicator and border
PALE = b"\xff\xf3\xea"       # the method pictures' ground
WHITE = b"\xff\xff\xff"


def result_location(ids):
    return ("/wordbook/review-result?selectType=2&bookId=102&reviewDay=3&wordsType=1&allIdList=%s"
            % ",".join(str(i) for i in ids))


def gradient_bands(picture):
    """The spelling buttons: bands of rows whose middle is the theme's
    orange gradient over at least a quarter of the width; (top, bottom,
    left, right) each, top first."""
    w, h = picture.size
    bands = []
    for y in range(h):
        row = picture.rows[y]
        xs = [x for x in range(0, w, 2) if _orange_ish(row, x)]
        wide = len(xs) * 2 >= w // 4
        if wide and bands and bands[-1][1] == y - 1:
            top, _, left, right = bands[-1]
            bands[-1] = (top, y, min(left, xs[0]), max(right, xs[-1]))
        elif wide:
            bands.append((y, y, xs[0], xs[-1]))
    return [b for b in bands if b[1] - b[0] >= 20]


def spelling_buttons(picture):
    """The three spelling buttons: the last bands of one width (the title
    ribbon above them is orange too)."""
    bands = gradient_bands(picture)
    same = [b for b in bands if bands and (b[2], b[3]) == (bands[-1][2], bands[-1][3])]
    return same[-3:] if len(same) >= 3 else []


def _orange_ish(row, x):
    r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
    return r >= 235 and 95 <= g <= 175 and b <= 90


def near(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def selected_tab(picture):
    """Which third of the spelling tab pill is filled (0, 1 or 2), or None.
    On the pill's rows (those of the top third with much orange) the fill
    is the columns orange on most of them; the unselected tabs' orange text
    covers fewer. The pill runs from the first to the last orange pixel."""
    w, h = picture.size
    rows = []
    for y in range(40, h // 3):
        row = picture.rows[y]
        xs = [x for x in range(w) if near(tuple(row[3 * x:3 * x + 3]), tuple(ORANGE), 24)]
        if len(xs) >= w // 10:
            rows.append(xs)
    if len(rows) < 10:
        return None
    counts = {}
    for xs in rows:
        for x in xs:
            counts[x] = counts.get(x, 0) + 1
    fill = [x for x, n in counts.items() if n * 4 >= len(rows) * 3]
    if len(fill) < w // 12:
        return None
    pill_left, pill_right = min(counts), max(counts)
    third = (pill_right - pill_left) / 3.0
    centre = (min(fill) + max(fill)) / 2.0
    return min(2, max(0, int((centre - pill_left) // third))) if third > 0 else None


class Run(rp.ProgramRun):
    """One program run at one window size against a fresh stand-in."""

    def __init__(self, check, program, stand_in_program, port, size, shots, location):
        super().__init__(check, program, rp.StandIn(stand_in_program, port), size, shots, "review-result", location)

    @staticmethod
    def home_again():
        """The home shows again: neither the result's buttons nor the
        spelling exercise's tabs (a home without a book asks for nothing)."""
        return lambda p: not spelling_buttons(p) and selected_tab(p) is None


def buttons_shown(p):
    return bool(spelling_buttons(p))


def settled_result(run):
    """The result page once it stands still: its buttons where the picture
    before showed them (the page slides in over the home)."""
    run.start(buttons_shown)
    last = [None]

    def still(p):
        bands = spelling_buttons(p)
        same = bool(bands) and bands == last[0]
        last[0] = bands
        return same

    return run.until(still, 20)


def spell_case(check, program, stand_in_program, port, size, shots):
    ids = [i for _, i in rp.sample_word_ids(COURSE)][:3]
    run = Run(check, program, stand_in_program, port, size, shots, result_location(ids))
    try:
        result = settled_result(run)
        if not run.says(bool(result), "the result page shows its three spelling buttons"):
            return
        run.shot("result", result)
        top, bottom, left, right = spelling_buttons(result)[2]
        asked = run.tap_until(((left + right) // 2, (top + bottom) // 2),
                              lambda p: run.stand_in.calls_to(SPELL_WORDS), 30, every=3.0)
        words = [rp.call_argument(c, "wordsBasicIdList") for c in run.stand_in.calls_to(SPELL_WORDS)]
        run.says(bool(asked) and words[:1] == [ids],
                 "\"字母拼写\" opens the spelling exercise with exactly the reviewed words %s (%s)" % (words, ids))
        # The tab pill slides to its tab as the page slides in.
        spelling = asked and run.until(lambda p: selected_tab(p) == 2, 30)
        tab = selected_tab(spelling or run.view(run.size)) if asked else None
        if run.says(tab == 2, "the spelling exercise shows its third tab, \"字母拼写\" (%s)" % tab):
            run.shot("spell", spelling)
        home = run.tap_until((20, 22), run.home_again(), 30, every=3.0)
        run.says(bool(home), "back from the spelling exercise shows the home, not the result page")
        if home:
            run.shot("spell-back", home)
    finally:
        run.stop()


def skip_case(check, program, stand_in_program, port, size, shots):
    ids = [i for _, i in rp.sample_word_ids(COURSE)][:3]
    run = Run(check, program, stand_in_program, port, size, shots, result_location(ids))
    try:
        result = settled_result(run)
        if not run.says(bool(result), "the result page shows its three spelling buttons"):
            return
        top, bottom, left, right = spelling_buttons(result)[2]
        gap = spelling_buttons(result)[2][0] - spelling_buttons(result)[1][1]
        # "暂不拼写" stands one gap under the last button, its text about as
        # high as the gap.
        skip = ((left + right) // 2, bottom + gap + gap // 2 + 4)
        home = run.tap_until(skip, run.home_again(), 30, every=3.0)
        run.says(bool(home), "\"暂不拼写\" pops the result page: the home shows again")
        run.says(run.stand_in.calls_to(SPELL_WORDS) == [], "\"暂不拼写\" opens no spelling exercise")
    finally:
        run.stop()


def method_case(check, program, stand_in_program, port, size, shots):
    host = os.environ.get("MOVRA_E2E_STATIC_HOST", "").rstrip("/")
    run = Run(check, program, stand_in_program, port, size, shots, "/wordbook/aibhs-show")
    w, h = size
    try:
        if host != run.stand_in.base.rstrip("/"):
            # Without a static host: a white page under its bar, no picture asked.
            page = run.start(lambda p: p.count(WHITE) * 10 > w * h * 9)
            run.says(bool(page) and not any(run.stand_in.calls_to(f) for f in PICTURES),
                     "without a static host the method page shows no picture and asks for none")
            run.shot("method-no-host", page)
            return
        shown = run.start(lambda p: p.count(PALE) * 3 > w * h)
        # The page slides in over the home: measured once it stands still.
        page = run.still(lambda p: p.count(PALE) * 3 > w * h) or shown
        served = rp.wait_for(lambda: run.app.alive() and all(run.stand_in.calls_to(f) for f in PICTURES), 20)
        statuses = [c["status"] for f in PICTURES for c in run.stand_in.calls_to(f)]
        run.says(bool(served) and statuses == [200, 200],
                 "the method page asks the static host for its two pictures %s" % statuses)
        rows = [y for y in range(60, h - 10, 10) if page.at(1, y) == tuple(PALE) and page.at(w - 2, y) == tuple(PALE)]
        run.says(len(rows) * 10 > (h - 70) // 2, "the first picture fills the width")
        run.shot("method", page)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in rp.walked_sizes(SIZES):
            for case in (spell_case, skip_case, method_case):
                case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
