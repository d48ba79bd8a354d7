#!/usr/bin/env python3
"""The real movra on the unit word editor against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
For each window size (400 x 800, 800 x 1280, 1280 x 720), against a fresh
stand-in whose account starts with the seeded book "我的单词本" (units of
60, 5, no and 40 words): on "单词本" the seeded book's cover opens its
detail; "编辑" and its second entry "修改单词" open the editor on the first
unit, which asks for 15 words; the first row's down arrow moves its word
down; the second row slid aside and its delete remove that word; a tap on
the title opens the unit drawer, whose second row shows the second unit;
"新增单词" opens adding words for that unit, where "apple" is typed and
sent, and "知道了" comes back to the editor, which reloads; back on the
detail the first unit is asked for again and its first rows show the
changed order. What happened is read from the stand-in's log; points stand
in a table per window size. Screenshots go to the given folder.

usage: unit_word_edit_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402
import custom_wordbook_detail_program_e2e as detail_script  # noqa: E402

LIST = "userSelfBookV2/selfBookList"
UNITS = "userSelfBookV2/getSelfBookUnitList"
WORDS = "userSelfBookV2/getSelfBookWords"
MOVE = "userSelfBookV2/userSelfBookUnitWordsMove"
REMOVE = "userSelfBookV2/removeSelfBookWords"
ADD = "userSelfBookV2/addSelfBookWords"
SIZES = ((400, 800), (800, 1280), (1280, 720))
# Per window size: "编辑" of the detail, the first row's down arrow, the
# second row's swipe (from, to) and its delete, the title, the drawer's
# second row, "新增单词", "提交" of adding words, the
# back arrow.
POINTS = {
    (400, 800): {"edit": (357, 22), "down": (365, 88), "swipe": ((300, 165), (120, 165)), "delete": (350, 165),
                 "title": (190, 22), "unit2": (120, 115), "add": (350, 22),
                 "submit": (349, 22), "back": (22, 22)},
    (800, 1280): {"edit": (763, 22), "down": (737, 88), "swipe": ((600, 165), (300, 165)), "delete": (688, 165),
                  "title": (390, 22), "unit2": (240, 135), "add": (750, 22),
                  "submit": (749, 22), "back": (22, 22)},
    (1280, 720): {"edit": (1243, 22), "down": (1192, 88), "swipe": ((1000, 165), (500, 165)),
                  "delete": (1101, 165), "title": (630, 22), "unit2": (384, 179), "add": (1230, 22),
                  "submit": (1229, 22), "back": (22, 22)},
}


class Page(detail_script.Page):
    """A page of the flow as one screenshot showed it: the list's covers and
    the detail's edit menu as the detail's script finds them, and the
    editor's and adding words' parts."""

    def red_delete(self, point):
        """Whether the slid row's red delete shows at `point`."""
        r, g, b = self.at(*point)
        return r >= 200 and g < 110 and b < 120

    def orange_button(self):
        """The centre of the lowest orange pill below the window's top
        third (the result dialog's "知道了"), None without one."""
        w, h = self.size
        found = [b for b in self.blobs_where(lambda r, g, b: r >= 230 and 100 <= g <= 170 and b < 90, 150)
                 if b[1] > h // 3]
        if not found:
            return None
        x0, y0, x1, y1 = max(found, key=lambda b: b[1])
        return ((x0 + x1) // 2, (y0 + y1) // 2)

    def hint(self):
        """The centre of the words field's grey hint (the lowest grey text
        in the upper part of the window), None without one."""
        w, h = self.size
        found = [b for b in self.blobs_where(lambda r, g, b: abs(r - g) < 8 and abs(g - b) < 8 and 90 <= r <= 160, 20)
                 if 80 < b[1] < h * 0.6 and b[0] < w // 3 and b[2] < w - 30]
        if not found:
            return None
        x0, y0, x1, y1 = max(found, key=lambda b: b[1])
        return ((x0 + x1) // 2, (y0 + y1) // 2)

    def region(self, area):
        left, top, right, bottom = area
        return [self.at(x, y) for y in range(top, bottom, 3) for x in range(left, right, 3)]


def run_size(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, size, shots, "unit-word-edit", "/wordbook/my-book-list", Page)
    points = POINTS[size]
    w, h = size
    try:
        run.start(lambda p: p.covers() and stand_in.calls_to(LIST))
        page = run.still(lambda p: len(p.covers()) >= 2, 20)
        x0, y0, x1, y1 = page.covers()[0]
        opened = run.tap_until(((x0 + x1) // 2, (y0 + y1) // 2), lambda p: stand_in.calls_to(WORDS), 30, every=5.0)
        if not run.says(bool(opened), "the seeded book's cover opens its detail"):
            return
        first_unit = rp.call_argument(stand_in.calls_to(WORDS)[0], "unitId")
        detail = run.still(lambda p: not p.covers() and rp.arrived(), 20)
        rows_area = (0, 50, w, 250)
        before = detail.region(rows_area)

        # "编辑" → "修改单词": the editor asks for 15 words of the first unit.
        menu = run.tap_until(points["edit"], lambda p: p.menu_rows(), 20, every=3.0)
        if not run.says(bool(menu), "\"编辑\" opens its menu"):
            return
        menu = run.still(lambda p: p.menu_rows(), 10)
        x0, y0, x1, y1 = menu.menu_rows()[1]
        words = len(stand_in.calls_to(WORDS))
        editing = run.tap_until(((x0 + x1) // 2, (y0 + y1) // 2),
                                lambda p: len(stand_in.calls_to(WORDS)) > words, 20, every=3.0)
        if not run.says(bool(editing), "\"修改单词\" opens the editor"):
            return
        asked = stand_in.calls_to(WORDS)[-1]
        run.says(rp.call_argument(asked, "pageSize") == 15 and rp.call_argument(asked, "unitId") == first_unit,
                 "the editor asks for 15 words of the unit")
        editor = run.still(lambda p: rp.arrived(), 20)
        run.shot("opened", editor)

        # The first word down.
        moved = run.tap_until(points["down"], lambda p: stand_in.calls_to(MOVE), 20, every=3.0)
        run.says(bool(moved) and rp.call_argument(stand_in.calls_to(MOVE)[0], "moveType") == 2,
                 "the first row's down arrow moves its word down")
        run.still(lambda p: True, 10)

        # The second row slid aside, then deleted.
        (sx, sy), (tx, ty) = points["swipe"]
        slid = None
        for _ in range(5):
            rp.drag(sx, sy, tx, ty)
            slid = run.until(lambda p: p.red_delete(points["delete"]), 3)
            if slid:
                break
        if not run.says(bool(slid), "a slid row shows its delete"):
            return
        run.shot("slid", run.still(lambda p: p.red_delete(points["delete"]), 10))
        removed = run.tap_until(points["delete"], lambda p: stand_in.calls_to(REMOVE), 20, every=3.0)
        run.says(bool(removed) and rp.call_argument(stand_in.calls_to(REMOVE)[0], "unitId") == first_unit,
                 "the slid row's delete removes its word")
        run.still(lambda p: rp.arrived(), 10)

        # The drawer's second unit.
        units = len(stand_in.calls_to(UNITS))
        drawer = run.tap_until(points["title"], lambda p: len(stand_in.calls_to(UNITS)) > units, 20, every=3.0)
        if not run.says(bool(drawer), "a tap on the title asks for the units"):
            return
        run.shot("drawer", run.still(lambda p: True, 10))
        words = len(stand_in.calls_to(WORDS))
        switched = run.tap_until(points["unit2"], lambda p: len(stand_in.calls_to(WORDS)) > words, 20, every=3.0)
        second_unit = rp.call_argument(stand_in.calls_to(WORDS)[-1], "unitId") if switched else None
        run.says(bool(switched) and second_unit != first_unit, "the drawer's second row shows the second unit")
        run.still(lambda p: rp.arrived(), 10)

        # Adding words to the unit shown; back on the editor, it reloads.
        shown = run.still(lambda p: True, 10)
        adding = run.tap_until(points["add"], lambda p: p.region((0, 50, w, 250)) != shown.region((0, 50, w, 250)),
                               20, every=3.0)
        if not run.says(bool(adding), "\"新增单词\" opens adding words"):
            return
        empty = run.still(lambda p: rp.arrived() and p.hint(), 10)
        if not run.says(bool(empty), "adding words shows its words field"):
            return
        fx, fy = empty.hint()
        hint = (0, fy - 20, w, fy + 20)
        typed = None
        for _ in range(4):
            rp.tap(fx, fy)
            rp.wait_for(lambda: run.app.alive() and rp.arrived(), 5)
            rp.type_text("apple")
            typed = run.until(lambda p: p.region(hint) != empty.region(hint), 3)
            if typed:
                break
        if not run.says(bool(typed), "the words field takes \"apple\""):
            return
        sent = run.tap_until(points["submit"], lambda p: stand_in.calls_to(ADD), 20, every=3.0)
        if not run.says(bool(sent) and rp.call_argument(stand_in.calls_to(ADD)[0], "unitId") == second_unit,
                        "the words go to the unit shown"):
            return
        result = run.until(lambda p: p.orange_button(), 20)
        if not run.says(bool(result), "the result dialog shows"):
            return
        words = len(stand_in.calls_to(WORDS))
        back = run.tap_until(result.orange_button(), lambda p: len(stand_in.calls_to(WORDS)) > words, 20, every=3.0)
        run.says(bool(back) and rp.call_argument(stand_in.calls_to(WORDS)[-1], "unitId") == second_unit,
                 "back on the editor the unit reloads")
        run.shot("added", run.still(lambda p: rp.arrived(), 10))

        # Back on the detail: the first unit again, its first rows changed.
        words = len(stand_in.calls_to(WORDS))
        returned = run.tap_until(points["back"], lambda p: len(stand_in.calls_to(WORDS)) > words, 20, every=3.0)
        run.says(bool(returned) and rp.call_argument(stand_in.calls_to(WORDS)[-1], "unitId") == first_unit,
                 "back on the detail the first unit loads again")
        after = run.still(lambda p: rp.arrived(), 20)
        run.shot("detail", after)
        run.says(after.region(rows_area) != before, "the detail's first rows show the changes")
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
