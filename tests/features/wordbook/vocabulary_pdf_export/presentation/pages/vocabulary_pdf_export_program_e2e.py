#!/usr/bin/env python3
"""The real movra on "/wordbook/export-pdf" against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
The program opens, by its location at start, the export of the stand-in's
course 1015, whose preview lists 23 words ten to a page, in windows of
400 x 800, 800 x 1280 and 1280 x 720, and for each size:

  normal    the normal table of the first page
  last      two turns of the page: page 3 holds three words with their
            check boxes and seven blank rows (ten rows in all); its next
            arrow is grey
  phonics   the word setting's menu, "自然拼读": the preview is asked for
            again and the first page's words show their pieces' colours
  picture   the template menu, "中英对照": its sample sheet, no page
            turner
  export    "生成单词本PDF" while the stand-in holds the export: the
            loading overlay; released, the address dialog, whose
            "复制链接" puts the stand-in's address on the clipboard (read
            through Tk) and says "已复制"
  failure   a refused export and one without pdfUrl each give
            "生成pdf失败" once ("toast: " lines of the program's output)
            and open no dialog

The states are told apart by what the page draws: the turner's arrows
beside the export button, the table's frame, its rows' dashed rules and
check boxes, the pieces' colours, the sample sheet, an open menu's rules,
the dimming barrier and the dialog's copy button. Taps repeat until their
effect shows. Screenshots go to the given folder.

usage: vocabulary_pdf_export_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

PREVIEW = "pdfWordData/bookCoursePdfDataList"
CREATE = "exportWordPdf/createBookCoursePdfUrl"
COURSE = 1015
LOCATION = "/wordbook/export-pdf?selectType=2&bookId=101&bookType=1&courseId=%d" % COURSE
SIZES = ((400, 800), (800, 1280), (1280, 720))

ORANGE = (0xF9, 0x84, 0x3A)   # the export button, the arrows that turn, the copy button
GREY = (0xC3, 0xBE, 0xBB)     # the arrows that cannot turn
INK = (0x33, 0x33, 0x33)      # the check boxes' frame, the table's texts
# The stand-in's piece colours as the phonics setting draws them ("#42a5f5"
# through the letter colour rule).
PIECES = ((0x1E, 0x88, 0xE5), (0xEF, 0x53, 0x50), (0x66, 0xBB, 0x6A), (0xFF, 0xA7, 0x26))
SHEET_INK = (0x55, 0x55, 0x55)  # the sample sheets' word blocks
DASH = (0xF5, 0xF5, 0xF5)       # the body rows' dashed rules
MENU_RULE = (0xE5, 0xE5, 0xE5)  # the rules of an open filter menu
DRAWER_TAB = 14                 # how wide the develop build's drawer tab at the right edge is


def near(pixel, colour, tolerance=18):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class Page(rp.WindowPicture):
    """The export page as one screenshot showed it."""

    def patches_in(self, matches, left, top, right, bottom, minimum=5):
        """As blobs_where, inside the rectangle (left, top, right, bottom)."""
        def row_xs(row):
            for x in range(left, right):
                if matches(row[3 * x], row[3 * x + 1], row[3 * x + 2]):
                    yield x
        found = self._patches((row_xs(self.rows[y]) for y in range(top, bottom)), minimum)
        return [(l, t + top, r, b + top) for l, t, r, b in found]

    def bar_band(self):
        """The heights (top, bottom) of the bottom bar's line: the export
        button's, widened by half its height each way."""
        button = self.export_patch()
        if not button:
            return None
        half = (button[3] - button[1]) // 2
        return button[1] - half, min(self.size[1], button[3] + half)

    def export_patch(self):
        """"生成单词本PDF": the widest orange patch of the lowest sixth,
        right of the middle."""
        w, h = self.size
        patches = [b for b in self.blobs(bytes(ORANGE), minimum=200)
                   if b[1] >= h * 5 // 6 and b[0] >= w * 0.4 and b[2] - b[0] >= w // 4]
        return max(patches, key=lambda b: b[2] - b[0]) if patches else None

    def export_button(self):
        b = self.export_patch()
        return ((b[0] + b[2]) // 2, (b[1] + b[3]) // 2) if b else None

    def arrows(self):
        """(prev, next) of the turner: ("orange" or "grey", middle) each,
        from the bar left of the export button; None when not shown."""
        button = self.export_patch()
        band = self.bar_band()
        if not button or band is None:
            return None
        top, bottom = band
        found = []
        for colour, name, tolerance in ((ORANGE, "orange", 40), (GREY, "grey", 25)):
            for b in self.patches_in(lambda r, g, bl, c=colour, t=tolerance: near((r, g, bl), c, t),
                                     0, top, button[0] - 2, bottom):
                if b[3] - b[1] >= 6:
                    found.append((b[0], name, ((b[0] + b[2]) // 2, (b[1] + b[3]) // 2)))
        if len(found) != 2:
            return None
        found.sort()
        return found[0][1:], found[1][1:]

    def page_state(self):
        """"first", "middle", "last" or "only" by the arrows' colours, or None."""
        arrows = self.arrows()
        if not arrows:
            return None
        return {("grey", "orange"): "first", ("orange", "orange"): "middle",
                ("orange", "grey"): "last", ("grey", "grey"): "only"}[(arrows[0][0], arrows[1][0])]

    def table(self):
        """The preview table's box: the frame drawn in the text colour,
        from the header's rule down to its bottom or, when that is out of
        sight (the table scrolls under the bar), to the bar's line, as
        (left, top, right, bottom); None when not shown."""
        w, h = self.size
        band = self.bar_band()
        if band is None:
            return None
        top = band[0]
        rules = [y for y in range(top) if self.rows[y][3 * (w // 4):3 * (3 * w // 4)] == bytes(INK) * (w // 2)]
        if not rules:
            return None
        left = next((x for x in range(w // 4) if self.at(x, rules[0]) == INK), 0)
        right = next((x for x in range(w - 1, 3 * w // 4, -1) if self.at(x, rules[0]) == INK), w - 1)
        # The frame's top, the header's rule and, when in sight, the frame's bottom.
        rules = [y for i, y in enumerate(rules) if i == 0 or y - rules[i - 1] > 1]
        return left, rules[0], right, rules[2] if len(rules) >= 3 else top

    def check_boxes(self):
        """The check boxes of the table's last column: small square frames
        of greys, about as wide as high. The develop build's drawer tab
        covers the window's last columns; a box it cuts is narrower."""
        box = self.table()
        if not box:
            return []
        left, top, right, bottom = box
        limit = min(right - 2, self.size[0] - DRAWER_TAB)
        found = self.patches_in(lambda r, g, b: r == g == b and r <= 205, left + (right - left) * 4 // 5,
                                top + 2, limit, bottom, minimum=20)
        return [b for b in found if 7 <= b[3] - b[1] <= 40 and
                (abs((b[2] - b[0]) - (b[3] - b[1])) <= 3 or b[2] == limit - 1 and 7 <= b[2] - b[0] <= b[3] - b[1])]

    def body_rows(self):
        """The body rows under the header: the dashed rules across the
        whole number column (a light grey, lighter where a rule falls
        between two pixel rows), as their heights, top first."""
        box = self.table()
        if not box:
            return []
        left, top, right, bottom = box
        x0, x1 = left + 2, left + (right - left) // 12
        rules = []
        for y in range(top + 2, bottom):
            row = self.rows[y]
            marked = [x for x in range(x0, x1) if row[3 * x] == row[3 * x + 1] == row[3 * x + 2]
                      and DASH[0] - 9 <= row[3 * x] <= DASH[0] + 7]
            if len(marked) >= (x1 - x0) // 3 and marked[0] - x0 <= 6 and x1 - marked[-1] <= 6 and \
                    (not rules or y - rules[-1] > 3):
                rules.append(y)
        return rules

    def pieces(self):
        """How many pixels of each piece colour the table shows."""
        box = self.table()
        if not box:
            return [0] * len(PIECES)
        left, top, right, bottom = box
        counts = [0] * len(PIECES)
        for y in range(top, bottom):
            row = self.rows[y]
            for x in range(left, right):
                pixel = (row[3 * x], row[3 * x + 1], row[3 * x + 2])
                for i, colour in enumerate(PIECES):
                    if near(pixel, colour, 24):
                        counts[i] += 1
        return counts

    def sample_sheet(self):
        """How much of the sample sheet's word blocks shows."""
        return self.sampled(lambda r, g, b: (r, g, b) == SHEET_INK, step=2)

    def filter_faces(self):
        """The middles of the filters' faces, left to right: the clusters
        of their orange contents in the filter bar under the title."""
        w, h = self.size
        table = self.table()
        bottom = table[1] if table else h // 5
        xs = sorted({x for y in range(h // 20, bottom) for x in self._orange_xs(self.rows[y], w)})
        ys = [y for y in range(h // 20, bottom) if any(True for _ in self._orange_xs(self.rows[y], w))]
        if not xs or not ys:
            return []
        groups = [[xs[0], xs[0]]]
        for x in xs[1:]:
            if x - groups[-1][1] > max(12, w // 40):
                groups.append([x, x])
            else:
                groups[-1][1] = x
        middle = (ys[0] + ys[-1]) // 2
        return [((a + b) // 2, middle) for a, b in groups]

    @staticmethod
    def _orange_xs(row, w):
        for x in range(w):
            if near((row[3 * x], row[3 * x + 1], row[3 * x + 2]), ORANGE, 30):
                yield x

    def menu_options(self):
        """The open menu's entries, top first, by the card's rules (the
        last one darker over the card's shadow; a sample sheet's rules are
        lighter and as wide as the sheet): the middle of each entry above
        its rule."""
        w, h = self.size
        if self.barrier():
            return []
        found = []
        for y in range(h // 20, h * 5 // 6):
            row = self.rows[y]
            run = best = 0
            end = 0
            for x in range(w):
                r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
                run = run + 1 if r == g == b and MENU_RULE[0] - 6 <= r <= MENU_RULE[0] + 1 else 0
                if run > best:
                    best, end = run, x
            if 30 <= best < w * 0.4 and (not found or y - found[-1][0] > 3):
                found.append((y, end - best // 2))
        if len(found) < 2:
            return []
        # Entries of one height, the first under the filter bar.
        step = found[1][0] - found[0][0]
        steps = [b[0] - a[0] for a, b in zip(found, found[1:])]
        if step > 60 or found[0][0] > 4 * step or max(steps) - min(steps) > 2:
            return []
        return [(found[0][1], y - step // 2) for y, _ in found]

    def barrier(self):
        w, h = self.size
        return self.dimmed([(3, h // 3), (w - 4, h // 3), (3, h - 5)])

    def overlay(self):
        """The loading overlay: the window dimmed, white text in the middle,
        no bright orange."""
        w, h = self.size
        middle = self.box(b"\xff\xff\xff", w // 3, h // 3, 2 * w // 3, 2 * h // 3)
        return self.barrier() and middle is not None and self.box(bytes(ORANGE)) is None

    def copy_button(self):
        """The dialog's "复制链接": the one bright orange patch over the
        barrier."""
        if not self.barrier():
            return None
        patches = [b for b in self.blobs(bytes(ORANGE), minimum=300) if b[2] - b[0] > self.size[0] // 5]
        if len(patches) != 1:
            return None
        b = patches[0]
        return ((b[0] + b[2]) // 2, (b[1] + b[3]) // 2)


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in, size, shots):
        super().__init__(check, program, stand_in, size, shots, "pdf-export", LOCATION, Page)

    def page(self):
        return self.seen(lambda p: True)

    def toasts(self, text):
        return self.app.output().count("toast: " + text)

    def flow(self):
        first = self.start(lambda p: p.page_state() == "first" and len(p.check_boxes()) >= 5)
        asked = self.asked(PREVIEW, "courseId")
        self.says(asked[:1] == [COURSE], "the preview asks for course %d %s" % (COURSE, asked))
        self.shot("normal", first)
        self.last_page()
        self.phonics()
        self.picture()
        self.export()
        self.failures()

    def turn_to(self, state):
        page = self.page()
        arrows = page.arrows()
        if not arrows:
            return None
        return self.tap_until(arrows[1][1], lambda p: p.page_state() == state, 30, every=3.0)

    def last_page(self):
        middle = self.turn_to("middle")
        last = middle and self.turn_to("last")
        if not self.says(bool(last), "two turns reach the last page, whose next arrow is grey"):
            self.shot("no-last-page")
            return
        last = self.until(lambda p: p.page_state() == "last" and len(p.body_rows()) == 10, 10) or last
        boxes, rows = len(last.check_boxes()), len(last.body_rows())
        self.says(boxes == 3 and rows == 10,
                  "the last page shows three words with check boxes and seven blank rows (%d boxes, %d rows)"
                  % (boxes, rows))
        self.shot("last", last)

    def choose(self, filter_index, option_index, effect, what):
        """Opens filter `filter_index`'s menu and picks its entry
        `option_index` until `effect` holds."""
        faces = self.page().filter_faces()
        if len(faces) != 3:
            self.says(False, "the three filters show (%s)" % faces)
            self.shot("no-filters")
            return None
        menu = self.tap_until(faces[filter_index], lambda p: len(p.menu_options()) >= option_index + 1, 30,
                              every=3.0)
        if not self.says(bool(menu), "the %s menu opens" % what):
            self.shot("no-menu")
            return None
        self.shot("menu-%d" % filter_index, menu)
        option = menu.menu_options()[option_index]
        return self.tap_until(option, lambda p: not p.menu_options() and effect(p), 30, every=3.0)

    def phonics(self):
        before = len(self.stand_in.calls_to(PREVIEW))
        shown = self.choose(0, 2, lambda p: len(self.stand_in.calls_to(PREVIEW)) > before
                            and p.page_state() == "first" and sum(1 for n in p.pieces() if n >= 8) >= 3,
                            "word setting")
        pieces = shown.pieces() if shown else self.page().pieces()
        self.says(bool(shown), "\"自然拼读\" asks again and shows the first page's words in their pieces' "
                  "colours %s" % pieces)
        if shown:
            self.shot("phonics", shown)
        else:
            self.shot("no-phonics")

    def picture(self):
        shown = self.choose(1, 1, lambda p: p.sample_sheet() >= 100 and p.arrows() is None
                            and p.export_button(), "template")
        self.says(bool(shown), "\"中英对照\" shows its sample sheet without the page turner")
        if shown:
            self.shot("picture", shown)
        else:
            self.shot("no-picture")

    def export(self):
        self.stand_in.add_rule({"path": CREATE, "hold": "create", "times": 1})
        point = self.page().export_button()
        overlay = point and self.tap_until(point, lambda p: p.overlay(), 30, every=3.0)
        if not self.says(bool(overlay), "\"生成单词本PDF\" shows the loading overlay while the export runs"):
            self.shot("no-overlay")
            return
        self.shot("overlay", overlay)
        self.says(rp.wait_for(lambda: self.stand_in.waiting_at("create") == 1, 10) is not None,
                  "the export waits at the stand-in")
        self.stand_in.release("create")
        dialog = self.until(lambda p: p.copy_button(), 30)
        if not self.says(bool(dialog), "the address dialog opens once the export answers"):
            self.shot("no-dialog")
            return
        self.shot("dialog", dialog)
        address = self.stand_in.base + "static/pdf/word-list.pdf"
        copied = self.tap_until(dialog.copy_button(), lambda p: not p.barrier() and rp.clipboard() == address, 30,
                                every=3.0)
        self.says(bool(copied), "\"复制链接\" closes the dialog and puts %s on the clipboard (%r)"
                  % (address, rp.clipboard()))
        self.says(self.toasts("已复制") == 1, "the copy says \"已复制\"")

    def failures(self):
        for rule, what in (({"path": CREATE, "code": 500, "msg": "busy", "times": 1}, "a refused export"),
                           ({"path": CREATE, "data": {"pdfUrl": ""}, "times": 1}, "an export without pdfUrl")):
            before = self.toasts("生成pdf失败")
            self.stand_in.add_rule(rule)
            point = self.page().export_button()
            told = point and self.tap_until(point, lambda p: self.toasts("生成pdf失败") > before, 30, every=5.0)
            settled = told and self.until(lambda p: not p.barrier() and p.export_button(), 20)
            self.says(bool(told) and bool(settled) and self.toasts("生成pdf失败") == before + 1,
                      "%s gives \"生成pdf失败\" once and opens no dialog" % what)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        for size in rp.walked_sizes(SIZES):
            run = Run(check, program, rp.StandIn(stand_in_program, port), size, shots)
            try:
                run.flow()
            finally:
                run.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
