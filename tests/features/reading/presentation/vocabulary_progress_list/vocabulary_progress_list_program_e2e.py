#!/usr/bin/env python3
"""The real movra on "/reading/list" against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
The program starts logged in by its stored token, at the learned list, in
a window of 1280 x 720:

  pages     the first page (cursor 0), then page 2 (cursor 7010) once the
            list is scrolled to its end
  filter    "未掌握" asks again from cursor 0 with wordsType 4
  master    the first row's master tile asks for a confirmation, whose
            confirm button marks the word ("bookV2/masterWordBasic")
  study     then "开始学习" opens word learning, which asks the stand-in
            for its strip of the learned words

The confirmation is found by its barrier (the page darkened around it),
then its white box, then the filled orange button inside that box; the
other points stand in a table. Taps repeat until their effect shows.
Screenshots go to the given folder.

usage: vocabulary_progress_list_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

LEARNED = "userStudyWord/userStudyWordList"
MASTER = "bookV2/masterWordBasic"
STRIP = "userStudyWord/userStudyWordDetailTopList"
SIZE = (1280, 720)
WHITE = b"\xff\xff\xff"
ORANGE = b"\xf9\x84\x3a"  # the confirmation's filled button and the selected row's outline
# The filter capsule, its "未掌握" entry, a point inside its open menu
# (white there, the list's grey otherwise), the first row, "开始学习".
POINTS = {"filter": (1181, 71), "unmastered": (1169, 154), "menu": (1130, 165), "row": (120, 144),
          "study": (113, 690)}
# The master tile from the selected row's bottom right corner.
MASTER_FROM_CORNER = (-96, -21)


def drag(x, y, dy, steps=12):
    """A press at window pixel (x, y), a move of `dy` pixels in `steps`
    motions and a release: a pull past the end of a list that fits."""
    ox, oy = rp.WINDOW_ORIGIN
    rp._XTST.XTestFakeMotionEvent(rp.DISPLAY, -1, ox + x, oy + y, 0)
    rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 1, 1, 0)
    for i in range(1, steps + 1):
        rp._XTST.XTestFakeMotionEvent(rp.DISPLAY, -1, ox + x, oy + y + dy * i // steps, 30)
    rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 1, 0, 200)
    rp._X11.XFlush(rp.DISPLAY)


class Page(rp.WindowPicture):
    """The list as one screenshot showed it."""

    def dialog_box(self):
        """The confirmation's white box while its barrier darkens the page
        (left edge and nav bar), or None."""
        w, h = self.size
        if not self.dimmed([(4, h // 2), (w // 2, 4), (w // 4, h - 4)]):
            return None
        boxes = [b for b in self.blobs(WHITE, w * h // 40)
                 if b[0] < w // 2 < b[2] and b[1] < h * 3 // 4 and b[3] > h // 4]
        return max(boxes, key=lambda b: (b[2] - b[0]) * (b[3] - b[1])) if boxes else None

    def selected_row(self):
        """The selected row's orange outline (between the operate bar and
        the bottom bar) while no dialog stands over it, or None."""
        w, h = self.size
        if self.dimmed([(4, h // 2)]):
            return None
        found = self.box(ORANGE, 0, 95, w, h - 70)
        return found if found and found[2] - found[0] > w // 2 and found[3] - found[1] > 60 else None

    def confirm_button(self):
        """The middle of the filled orange button inside the confirmation's
        box, or None."""
        box = self.dialog_box()
        if not box:
            return None
        found = self.box(ORANGE, *box)
        if not found or found[2] - found[0] < 60 or found[3] - found[1] < 16:
            return None
        return ((found[0] + found[2]) // 2, (found[1] + found[3]) // 2)


def list_case(check, program, stand_in_program, port, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, SIZE, shots, "vocabulary-list", "/reading/list", Page)
    w, h = SIZE
    try:
        run.start(lambda p: rp.arrived() and run.stand_in.calls_to(LEARNED))
        run.says(run.asked(LEARNED, "lasStudyId")[:1] == [0], "the list opens on its first page")
        run.shot("learned", run.still(lambda p: True, 10))

        # Page 2 once the list is scrolled (or pulled) to its end, every 1.5 s at most.
        moved = [0.0]

        def second_page():
            if 7010 in run.asked(LEARNED, "lasStudyId"):
                return True
            if time.monotonic() - moved[0] >= 1.5:
                moved[0] = time.monotonic()
                rp.wheel(w // 2, h // 2, 5)
                drag(w // 2, h * 2 // 3, -h // 3)
            return None
        paged = rp.wait_for(lambda: run.app.alive() and second_page(), 30)
        run.says(bool(paged), "scrolling asks for page 2 %s" % run.asked(LEARNED, "lasStudyId"))
        rp.wheel(w // 2, h // 2, -30)

        # "未掌握": the first page again with wordsType 4.
        run.still(lambda p: True, 10)
        menu = run.tap_until(POINTS["filter"], lambda p: min(p.at(*POINTS["menu"])) >= 250, 20)
        if run.says(bool(menu), "the filter opens its menu"):
            run.shot("filter-menu", menu)
            filtered = run.tap_until(POINTS["unmastered"], lambda p: run.asked(LEARNED, "wordsType")[-1:] == [4], 20)
            run.says(bool(filtered) and run.asked(LEARNED, "lasStudyId")[-1] == 0,
                     "\"未掌握\" asks for wordsType 4 from the first page")
        run.shot("unmastered", run.still(lambda p: True, 10))

        # The first row's master tile, after its confirmation; taps on a list at rest.
        run.still(lambda p: True, 10)
        row = run.tap_until(POINTS["row"], lambda p: p.selected_row(), 20)
        row = run.still(lambda p: p.selected_row(), 10) if row else None
        if not run.says(bool(row), "a tap selects the first row"):
            return
        x1, y1 = row.selected_row()[2:]
        master = (x1 + MASTER_FROM_CORNER[0], y1 + MASTER_FROM_CORNER[1])
        asking = run.tap_until(master, lambda p: p.confirm_button(), 20)
        if run.says(bool(asking), "marking a word asks first"):
            run.shot("confirm", asking)
            marked = run.tap_until(asking.confirm_button(), lambda p: run.stand_in.calls_to(MASTER), 20)
            run.says(bool(marked), "the confirmation marks the word")
        if not run.says(bool(run.still(lambda p: not p.dialog_box(), 10)), "the confirmation closes"):
            return

        # "开始学习": word learning on the list's words.
        opened = run.tap_until(POINTS["study"], lambda p: run.stand_in.calls_to(STRIP), 20)
        run.says(bool(opened), "\"开始学习\" opens word learning with its strip")
        if opened:
            run.shot("study", run.still(lambda p: True, 15))
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        list_case(check, program, stand_in_program, port, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
