#!/usr/bin/env python3
"""The real movra on a scene book, "/sentence/ai-speaking-detail", against
the API stand-in program, logged in by the stored token, at the walked
window size (real_program.walked_sizes; the page's window tests draw all
three):

  tabs      the page asks the stand-in for the scene index and the AI switch
            and shows its five tabs; a tap on each tab moves the underline
            under it
  chapter   back on the first tab, the chapter menu opens the drawer with
            the current book's row marked; a tap on the second book closes
            it, and the drawer opened again marks that book; the scene index
            is not asked for again

The tab strip's underline and the drawer's marked row are found by their
colours (the theme's orange and its orange tint); the tabs and the chapter
menu stand in a table per window size, taken from the window test's
layout. Screenshots go to the given folder.

usage: scene_book_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), *([".."] * 6), "support"))
import real_program as rp  # noqa: E402

INDEX = "scene/sceneIndexListV2"
JUDGE = "app-version/judgeShowAiFun"
LOCATION = "/sentence/ai-speaking-detail?autoId=9101&sceneId=201&bookName=%E6%9C%BA%E5%9C%BA%E9%97%AE%E8%B7%AF"

ORANGE = b"\xf9\x84\x3a"   # the tab underline
TINT = b"\xff\xee\xe6"     # the marked row of the drawer

# Per window size: the tab labels' centres, the chapter menu, the drawer's
# left edge and its rows' centres.
LAYOUTS = [
    {"size": (1280, 720), "tabs": [(330, 24), (485, 24), (640, 24), (795, 24), (950, 24)],
     "menu": (1212, 116), "drawer_left": 768, "rows": [(1000, 42), (1000, 90), (1000, 138)]},
]


class Page(rp.WindowPicture):
    """The scene book page as one screenshot showed it."""

    def underline_x(self):
        """The middle of the orange underline in the bar, or None."""
        found = self.box(ORANGE, 0, 34, self.size[0], 48)
        return (found[0] + found[2]) // 2 if found and found[2] - found[0] >= 8 else None

    def marked_row_y(self, left):
        """The middle of the drawer's tinted row, or None."""
        found = self.box(TINT, left + 20, 0, self.size[0] - 20, self.size[1])
        return (found[1] + found[3]) // 2 if found and found[3] - found[1] >= 10 else None


def under(tab):
    return lambda p: p.underline_x() is not None and abs(p.underline_x() - tab[0]) <= 12


def walk(check, program, stand_in_program, port, layout, shots):
    size = layout["size"]
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, size, shots, "scene-book", LOCATION, Page)
    tabs, rows, left = layout["tabs"], layout["rows"], layout["drawer_left"]
    try:
        page = run.start(under(tabs[0]))
        run.says(bool(stand_in.calls_to(INDEX)) and bool(stand_in.calls_to(JUDGE)),
                 "the page asked for the scene index and the AI switch")
        run.shot("tabs", page)
        for number, tab in enumerate(tabs[1:], start=2):
            moved = run.tap_until(tab, under(tab), 20)
            run.says(bool(moved), "a tap on tab %d moves the underline under it" % number)
        back = run.tap_until(tabs[0], under(tabs[0]), 20)
        if not run.says(bool(back), "a tap on the first tab brings the underline back"):
            return

        run.tap_until(layout["menu"], lambda p: p.marked_row_y(left) is not None, 20, every=3.0)
        # At rest: the drawer has ended its slide.
        opened = run.still(lambda p: p.marked_row_y(left) is not None, 20)
        if not run.says(bool(opened), "the chapter menu opens the drawer with a marked row"):
            return
        run.says(abs(opened.marked_row_y(left) - rows[0][1]) <= 20, "the drawer marks the current book")
        run.shot("drawer", opened)
        indexed = len(stand_in.calls_to(INDEX))
        closed = run.tap_until(rows[1], lambda p: p.marked_row_y(left) is None and under(tabs[0])(p), 20, every=3.0)
        run.says(bool(closed), "a pick closes the drawer on the first tab")
        run.tap_until(layout["menu"], lambda p: p.marked_row_y(left) is not None, 20, every=3.0)
        reopened = run.still(lambda p: p.marked_row_y(left) is not None, 20)
        run.says(bool(reopened) and abs(reopened.marked_row_y(left) - rows[1][1]) <= 20,
                 "the drawer opened again marks the picked book")
        if reopened:
            run.shot("drawer-picked", reopened)
        run.says(len(stand_in.calls_to(INDEX)) == indexed, "a chapter change does not ask for the index again")
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        for layout in rp.walked_sizes(LAYOUTS):
            walk(check, program, stand_in_program, port, layout, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
