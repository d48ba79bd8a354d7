#!/usr/bin/env python3
"""The real movra on the word-series article list of the stand-in's seeded
custom book (its first unit) against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
The program starts at the list's route ("/wordbook/series-list" with the
custom book's source) in windows of 400 x 800, 800 x 1280 and 1280 x 720,
each a run of its own against a fresh stand-in:

  order    the list shows the course's sample article; "继续生成" opens the
           word selection, three words are chosen, "确认" opens the theme
           sheet, the third theme is chosen and "开始生成" orders the
           article with the three words, that theme and the count 50; the
           selection closes and the list shows the new article
  delete   the new article's card swiped towards the left asks "确认删除吗？"
           and springs back; the confirmation deletes it ("删除成功") and
           the card goes

The buttons are the accent colour's wide bands, the word rows the accent
strips along their cards' end edge, the chosen marks the accent dots at the
start edge, the articles their theme tags (the sample's green, the new
article's purple), the dialogs their dimming barrier. Taps repeat until
their effect shows. Screenshots go to the given folder.

usage: series_of_words_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..",
                                "support"))
import real_program as rp  # noqa: E402

WORDS = "userSelfBookV2/userSelfBookWordWritingList"
ORDER = "userWordsWriting/createMoreWordsWriting"
DELETE = "userWordsWriting/deleteWordsWritingInfoById"
LOCATION = "/wordbook/series-list?listType=4&courseId=70001&bookId=70001&unitId=70002"
SIZES = ((400, 800), (800, 1280), (1280, 720))
THIRD_THEME = 3

ACCENT = (0xF9, 0x84, 0x3A)
SAMPLE_TAG = b"\xe2\xf7\xea"   # theme 2
NEW_TAG = b"\xee\xe9\xff"      # theme 3


def accent(row, x, tolerance=10):
    return all(abs(row[3 * x + i] - ACCENT[i]) <= tolerance for i in range(3))


def orange_ish(row, x):
    """Near the accent, as its text is drawn soft."""
    r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
    return r >= 235 and 110 <= g <= 175 and b <= 110


class Page(rp.WindowPicture):
    """A word-series page as one screenshot showed it."""

    def bands(self, left=0):
        """Rows where the accent covers a sixth of the width or more,
        merged into bands (top, bottom, left, right), top first."""
        w, h = self.size
        bands = []
        for y in range(h):
            row = self.rows[y]
            xs = [x for x in range(left, w, 2) if accent(row, x)]
            if len(xs) * 2 < w // 6:
                continue
            if bands and bands[-1][1] == y - 1:
                top, _, l, r = bands[-1]
                bands[-1] = (top, y, min(l, xs[0]), max(r, xs[-1]))
            else:
                bands.append((y, y, xs[0], xs[-1]))
        return [b for b in bands if b[1] - b[0] >= 12]

    def button(self):
        """The middle of the lowest accent band: "继续生成", "确认" or
        "开始生成"."""
        bands = self.bands()
        if not bands:
            return None
        top, bottom, left, right = bands[-1]
        return ((left + right) // 2, (top + bottom) // 2)

    def barrier(self):
        w, h = self.size
        return self.dimmed([(2, 60), (w - 3, 60)])

    def tags(self, colour):
        return self.blobs(colour, 60)

    def strips(self):
        """The word rows: (top, bottom) of the accent strips along the
        cards' end edge."""
        w, h = self.size
        for x in range(w - 1, w * 4 // 5, -1):
            runs = [(top, top + length) for top, length in self.column_runs(bytes(ACCENT), x) if length >= 40]
            if runs:
                return runs
        return []

    def marks(self):
        """The chosen words' marks: accent dots at the start edge."""
        w, _ = self.size
        return self.blobs_where(lambda r, g, b: accent(bytes((r, g, b)), 0, 14), 30, w // 8)


def swipe(x, y, dx, steps=14):
    """A press at window pixel (x, y), a move of `dx` pixels sideways in
    `steps` motions and a release."""
    ox, oy = rp.WINDOW_ORIGIN
    rp._XTST.XTestFakeMotionEvent(rp.DISPLAY, -1, ox + x, oy + y, 0)
    rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 1, 1, 0)
    for i in range(1, steps + 1):
        rp._XTST.XTestFakeMotionEvent(rp.DISPLAY, -1, ox + x + dx * i // steps, oy + y, 30)
    rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 1, 0, 200)
    rp._X11.XFlush(rp.DISPLAY)


def toasts(app):
    return [line.split("toast: ", 1)[1].strip() for line in app.output().splitlines() if "toast: " in line]


def confirm_label(picture):
    """The dialog's confirm label: accent text in the window's middle,
    right half."""
    w, h = picture.size
    found = [(x, y) for y in range(h // 4, h * 3 // 4) for x in range(w // 2, w)
             if orange_ish(picture.rows[y], x)]
    if len(found) < 4:
        return None
    xs = [x for x, _ in found]
    ys = [y for _, y in found]
    return ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)


def selected_tile(picture, right_half):
    """The middle row of the selected theme tile, when it lies in the given
    half: the rows above the sheet's button where its accent border covers
    an eighth of the width or more."""
    w, h = picture.size
    bands = picture.bands()
    if not bands:
        return None
    xs = range(w // 2, w, 2) if right_half else range(0, w // 2, 2)
    rows = [y for y in range(h // 5, bands[-1][0] - 10)
            if sum(1 for x in xs if accent(picture.rows[y], x)) * 2 >= w // 8]
    return (rows[0] + rows[-1]) // 2 if rows else None


def third_theme(picture):
    """The third theme tile of the sheet: the columns split the width less
    5 % each side, three on phones and four on tablets; its row is the
    selected first tile's."""
    w, _ = picture.size
    row = selected_tile(picture, False)
    if row is None:
        return None
    columns = 3 if w < 600 else 4
    cell = w * 0.9 / columns
    return (int(w * 0.05 + cell * 2.5), row)


def asked_to_delete(picture):
    """The confirmation is open: its accent label shows and the light
    barrier has dimmed "继续生成" off the accent."""
    return confirm_label(picture) is not None and not picture.bands()


def order_case(check, program, stand_in_program, port, size, shots):
    run = rp.ProgramRun(check, program, rp.StandIn(stand_in_program, port), size, shots, "series-list", LOCATION,
                        Page)
    w, h = size
    try:
        listed = run.start(lambda p: p.button() and p.tags(SAMPLE_TAG) and not p.barrier())
        run.says(not listed.tags(NEW_TAG), "the list shows the course's sample article only")
        run.shot("list", listed)

        opened = run.tap_until(listed.button(), lambda p: run.stand_in.calls_to(WORDS) and p.strips(), 30, every=3.0)
        if not run.says(bool(opened), "\"继续生成\" opens the word selection with its words"):
            run.shot("no-selection")
            return
        # A wide banner can leave fewer than three rows in view: scroll on.
        selection = None
        for _ in range(6):
            selection = run.still(lambda p: p.strips(), 20)
            if selection and len(selection.strips()) >= 3:
                break
            rp.wheel(w // 2, h // 2, 3)
        if not run.says(bool(selection) and len(selection.strips()) >= 3, "three word rows show"):
            return
        for index, (top, bottom) in enumerate(selection.strips()[:3]):
            chosen = run.tap_until((w // 2, (top + bottom) // 2), lambda p, n=index + 1: len(p.marks()) >= n, 20,
                                   every=3.0)
            run.says(bool(chosen), "word %d is chosen" % (index + 1))
        picked = run.still(lambda p: len(p.marks()) >= 3, 20)
        run.shot("selection", picked)

        sheet = run.tap_until(picked.button(), lambda p: p.barrier() and third_theme(p), 30, every=3.0)
        if not run.says(bool(sheet), "\"确认\" opens the theme sheet"):
            return
        sheet = run.still(lambda p: p.barrier() and third_theme(p), 20)
        rp.tap(*third_theme(sheet))
        moved = run.until(lambda p: selected_tile(p, True) is not None and third_theme(p) is None, 20)
        run.says(bool(moved), "the third theme is chosen")
        run.shot("sheet", moved)
        ordered = run.tap_until((moved or sheet).button(), lambda p: run.stand_in.calls_to(ORDER), 30, every=3.0)
        run.says(bool(ordered), "\"开始生成\" orders the article")
        words = run.asked(ORDER, "wordsId")
        run.says(run.asked(ORDER, "theme") == [THIRD_THEME] and run.asked(ORDER, "wordLimit") == [50]
                 and len(words) == 1 and len(words[0]) == 3,
                 "the order has the third theme, the count 50 and three words (%s %s %s)"
                 % (run.asked(ORDER, "theme"), run.asked(ORDER, "wordLimit"), words))

        back = run.until(lambda p: p.tags(NEW_TAG) and p.tags(SAMPLE_TAG) and not p.barrier(), 30)
        if not run.says(bool(back), "back on the list with the new article"):
            return
        back = run.still(lambda p: p.tags(NEW_TAG) and not p.barrier(), 20)
        run.shot("ordered", back)

        left, top, right, bottom = back.tags(NEW_TAG)[0]
        asked = None
        for attempt in range(4):
            swipe(w * 2 // 3, bottom + 10, -w // 2)
            asked = run.until(asked_to_delete, 6)
            if asked:
                break
            run.shot("swiped-%d" % attempt)
        if not run.says(bool(asked), "a swipe towards the left asks before deleting"):
            return
        run.shot("asked", asked)
        run.says(not run.stand_in.calls_to(DELETE), "nothing is deleted before the confirmation")
        gone = run.tap_until(confirm_label(asked), lambda p: p.bands() and not p.tags(NEW_TAG), 30, every=3.0)
        run.says(bool(gone), "the confirmation deletes the article and its card goes")
        run.says(len(run.stand_in.calls_to(DELETE)) == 1, "one deletion is sent")
        said = rp.wait_for(lambda: run.app.alive() and "删除成功" in toasts(run.app), 20)
        run.says(bool(said), "the deletion says \"删除成功\"")
        if gone:
            run.shot("deleted", gone)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        for size in rp.walked_sizes(SIZES):
            order_case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
