#!/usr/bin/env python3
"""The real movra on "/reading" against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
For each window size (400 x 800, 800 x 1280, 1280 x 720), against a fresh
stand-in, logged in by the stored token: the tab shows its modules and
module 0's textbooks; the grade (right of the kind capsule) opens the
grade sheet, where "五年级" and "选择" ask for grade 5's textbooks; module 1
(the first blue module card) shows its stages' chips; back on module 0 a
textbook cover opens the book contents, which ask the stand-in for that
book's units. A restart in the same home asks for no panel: the grade's
textbooks come from the tab's cache.

The covers are found by their teal, the module cards by their blue, the
kind capsule by its orange gradient, the sheet's options and the chips by
their grey boxes, the highlighted option by the brand orange. Screenshots
go to the given folder.

usage: reading_tab_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

USER_HOME = "read-book-info/loadUserHomeReading"
KINDS = "read-book-info/loadBookKindByGrade"
TEXTBOOKS = "read-book-info/loadBookGradeList"
STAGES = "read-book-info/getReadBookStageByKind"
PANELS = (KINDS, TEXTBOOKS, STAGES, "read-book-info/getReadBookExpansionStageAll")
UNITS = "unit/getBookUnitInfo"
# The stand-in's first textbook of grade 5 (kind 12, first term).
GRADE_5_BOOK = 10524
SIZES = ((400, 800), (800, 1280), (1280, 720))

TEAL = b"\x1f\xb5\xc4"      # the covers
BLUE = b"\x4f\x8e\xf7"      # the module cards not chosen
GREY = b"\xf4\xf4\xf4"      # the options and chips not chosen
ORANGE = b"\xf9\x84\x3a"    # the highlighted option
CHIP = b"\xff\xe9\xd6"      # the chosen chip


class Page(rp.WindowPicture):
    """The reading tab as one screenshot showed it."""

    def modules(self):
        """The three blue module cards, left first: the runs of blue along a
        row just above their bottom, which an icon's circle may split in
        as many pieces on each card."""
        found = self.blobs(BLUE, 400)
        if not found:
            return []
        top, bottom = min(b[1] for b in found), max(b[3] for b in found)
        row = self.rows[bottom - 4]
        runs = []
        for x in range(self.size[0]):
            if row[3 * x:3 * x + 3] != BLUE:
                continue
            if runs and x - runs[-1][1] <= 2:
                runs[-1][1] = x
            else:
                runs.append([x, x])
        runs = [r for r in runs if r[1] - r[0] >= 20]
        if not runs or len(runs) % 3:
            return []
        pieces = len(runs) // 3
        return [(runs[i][0], top, runs[i + pieces - 1][1], bottom) for i in range(0, len(runs), pieces)]

    def capsule(self):
        """The kind capsule's box: the orange gradient between the module
        cards and the covers."""
        modules = self.modules()
        if len(modules) != 3:
            return None
        top = max(m[3] for m in modules) + 4
        found = self.blobs_where(lambda r, g, b: r == 255 and 100 <= g <= 190 and b <= 70, 200)
        found = [b for b in found if b[1] > top and b[1] < top + self.size[1] // 6]
        return min(found, key=lambda b: b[1]) if found else None

    def covers(self):
        """The covers under the capsule, top then left first."""
        capsule = self.capsule()
        if not capsule:
            return []
        return sorted((b for b in self.blobs(TEAL, 2000) if b[1] > capsule[3]), key=lambda b: (b[1] // 20, b[0]))

    def textbooks(self):
        return len(self.covers()) >= 2 and not self.barrier()

    def grade_point(self):
        """A point of the grade's tap target, the toolbar right of the capsule."""
        x0, y0, x1, y1 = self.capsule()
        return ((x1 + self.size[0] * 9 // 10) // 2, (y0 + y1) // 2)

    def barrier(self):
        """Whether a sheet's barrier darkens the window's top, above every
        sheet."""
        w, _ = self.size
        return self.dimmed([(2, 10), (w - 3, 10)])

    def options(self):
        """The sheet's option boxes, top then left first."""
        boxes = self.blobs(GREY, 600) + self.blobs(ORANGE, 600)
        return sorted(boxes, key=lambda b: (b[1] // 10, b[0]))

    def highlighted(self):
        return self.blobs(ORANGE, 600)

    def confirm(self):
        """The middle of "选择", the sheet's gradient button."""
        found = self.blobs_where(lambda r, g, b: r == 255 and 110 <= g <= 185 and 20 <= b <= 100, 600)
        if not found:
            return None
        return middle(max(found, key=lambda b: (b[2] - b[0]) * (b[3] - b[1])))

    def chips(self):
        return self.blobs(GREY, 300), self.blobs(CHIP, 300)


def middle(box):
    return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


def run_size(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, size, shots, "reading-tab", "/reading", Page)
    try:
        run.start(lambda p: p.textbooks() and stand_in.calls_to(USER_HOME))
        page = run.still(lambda p: p.textbooks(), 20)
        run.says(bool(page) and run.asked(TEXTBOOKS, "grade") == [3], "the tab shows grade 3's textbooks %s"
                 % run.asked(TEXTBOOKS, "grade"))
        if not page:
            return
        run.shot("textbooks", page)

        # The grade sheet: "五年级", the fifth option, then "选择".
        sheet = run.tap_until(page.grade_point(), lambda p: p.barrier() and len(p.options()) >= 9, 20, every=3.0)
        if not run.says(bool(sheet), "the grade opens its sheet"):
            return
        sheet = run.still(lambda p: p.barrier() and len(p.options()) >= 9, 10)
        run.shot("grade-sheet", sheet)
        fifth = sheet.options()[4]
        moved = run.tap_until(middle(fifth), lambda p: [middle(b) for b in p.highlighted()] == [middle(fifth)]
                              and p.confirm(), 10)
        if not run.says(bool(moved), "a tap highlights \"五年级\""):
            return
        chosen = run.tap_until(moved.confirm(), lambda p: 5 in run.asked(KINDS, "grade")
                               and 5 in run.asked(TEXTBOOKS, "grade"), 20, every=3.0)
        run.says(bool(chosen), "\"选择\" asks for grade 5's textbooks")
        page = run.still(lambda p: p.textbooks(), 20)
        if not page:
            return

        # Module 1: its stages' chips.
        module = page.modules()[0]
        staged = run.tap_until(middle(module), lambda p: stand_in.calls_to(STAGES) and len(p.chips()[0]) >= 2
                               and len(p.chips()[1]) == 1, 20, every=3.0)
        run.says(bool(staged) and run.asked(STAGES, "kindId") == [14],
                 "module 1 shows its stages' chips %s" % run.asked(STAGES, "kindId"))
        if staged:
            run.shot("module-1", run.still(lambda p: len(p.chips()[1]) == 1, 10))

        # Back on module 0, a cover opens the book contents.
        back = run.tap_until((module[0] - (module[2] - module[0]) // 2, (module[1] + module[3]) // 2),
                             lambda p: p.textbooks(), 20, every=3.0)
        if not run.says(bool(back), "module 0 shows its textbooks again"):
            return
        back = run.still(lambda p: p.textbooks(), 10)
        opened = run.tap_until(middle(back.covers()[0]), lambda p: stand_in.calls_to(UNITS), 20, every=3.0)
        run.says(bool(opened) and run.asked(UNITS, "bookId") == [GRADE_5_BOOK],
                 "a cover opens the book contents of book %d %s" % (GRADE_5_BOOK, run.asked(UNITS, "bookId")))
        rp.wait_for(lambda: run.app.alive() and rp.arrived(), 10)
        run.shot("book-contents")

        # A restart in the same home: the panel from the tab's cache.
        run.app.stop()
        stand_in.clear_requests()
        run.app = rp.Movra(program, run.home, ["/reading"])
        page = run.start(lambda p: p.textbooks() and stand_in.calls_to(USER_HOME))
        page = run.still(lambda p: p.textbooks(), 20)
        asked = [c["path"] for c in stand_in.requests(*PANELS)]
        run.says(bool(page) and not asked, "a restart asks for no panel %s" % asked)
        run.shot("restarted", page)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        for size in rp.walked_sizes(SIZES):
            run_size(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
