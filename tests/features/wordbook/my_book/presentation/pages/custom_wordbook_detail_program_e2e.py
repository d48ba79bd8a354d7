#!/usr/bin/env python3
"""The real movra on the custom wordbook detail against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
For each window size (400 x 800, 800 x 1280, 1280 x 720), against a fresh
stand-in whose account starts with the seeded book "我的单词本" (units of
60, 5 and no words): on "单词本" the seeded book's cover (the first teal
cover) opens its detail, which asks for 20 words of its first unit; the
second unit's tab asks for that unit, the first unit's tab for the first
again; the mouse wheel over the list loads the next 15 words after the last
loaded one; "编辑" opens the menu (the white card under it) whose third
entry "批量删除" shows the check boxes; two checked words and "确认" send
one batch delete of those two ids; back on "单词本" the list is asked for
again. What happened is read from the
stand-in's log; points without a colour of their own stand in a table per
window size. Screenshots go to the given folder.

usage: custom_wordbook_detail_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

LIST = "userSelfBookV2/selfBookList"
UNITS = "userSelfBookV2/getSelfBookUnitList"
WORDS = "userSelfBookV2/getSelfBookWords"
BATCH = "userSelfBookV2/userSelfWordBatchDeletion"
SIZES = ((400, 800), (800, 1280), (1280, 720))
# Per window size: the unit tabs' centres, the check boxes of the first two
# rows, "确认", the back arrow, "编辑".
POINTS = {
    (400, 800): {"tabs": ((75, 65), (200, 65)), "checks": ((32, 193), (32, 289)), "confirm": (292, 766),
                 "back": (22, 22), "edit": (357, 22)},
    (800, 1280): {"tabs": ((160, 66), (400, 66)), "checks": ((59, 203), (59, 299)), "confirm": (582, 1245),
                  "back": (22, 22), "edit": (763, 22)},
    (1280, 720): {"tabs": ((255, 65), (640, 65)), "checks": ((84, 203), (84, 299)), "confirm": (932, 686),
                  "back": (22, 22), "edit": (1243, 22)},
}


class Page(rp.WindowPicture):
    """The list or the detail as one screenshot showed it."""

    def covers(self):
        """The teal book covers, top then left first."""
        found = self.blobs_where(lambda r, g, b: r < 80 and 150 <= g <= 210 and 170 <= b <= 220, 400)
        return sorted(found, key=lambda b: (b[1] // 20, b[0]))

    def orange_check(self, point):
        """Whether a check box at `point` is ticked (filled orange)."""
        x, y = point
        return sum(1 for dx in (-4, 0, 4) for dy in (-4, 0, 4)
                   if self.at(x + dx, y + dy)[0] >= 230 and 100 <= self.at(x + dx, y + dy)[1] <= 170) >= 3

    def menu_rows(self):
        """The edit menu's three entries, top first: the white card (its
        dividers do not reach its edges) in the right half of the window's
        top third, in three equal rows."""
        w, h = self.size
        found = [b for b in self.blobs_where(lambda r, g, b: r == g == b == 255, 300)
                 if b[0] > w // 2 and b[1] < h // 3]
        if not found:
            return []
        x0, y0 = min(b[0] for b in found), min(b[1] for b in found)
        x1, y1 = max(b[2] for b in found), max(b[3] for b in found)
        row = (y1 - y0) / 3
        return [(x0, int(y0 + i * row), x1, int(y0 + (i + 1) * row)) for i in range(3)]

    def appeared(self, before, area):
        """The box of what changed in `area` (left, top, right, bottom)
        since `before`, None when nothing did."""
        left, top, right, bottom = area
        xs, ys = [], []
        for y in range(top, bottom, 2):
            for x in range(left, right, 2):
                if self.at(x, y) != before.at(x, y):
                    xs.append(x)
                    ys.append(y)
        return (min(xs), min(ys), max(xs), max(ys)) if len(xs) > 50 else None


def asked_units(stand_in):
    return [rp.call_argument(c, "unitId") for c in stand_in.calls_to(WORDS)]


def run_size(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, size, shots, "custom-wordbook-detail", "/wordbook/my-book-list", Page)
    points = POINTS[size]
    try:
        run.start(lambda p: p.covers() and stand_in.calls_to(LIST))
        page = run.still(lambda p: len(p.covers()) >= 2, 20)
        x0, y0, x1, y1 = page.covers()[0]
        opened = run.tap_until(((x0 + x1) // 2, (y0 + y1) // 2), lambda p: stand_in.calls_to(WORDS), 30, every=5.0)
        if not run.says(bool(opened), "the seeded book's cover opens its detail"):
            run.shot("no-detail")
            return
        first = stand_in.calls_to(WORDS)[0]
        units = asked_units(stand_in)
        run.says(rp.call_argument(first, "pageSize") == 20 and rp.call_argument(first, "startWordsId") == 0,
                 "the first page asks for 20 words from the start")
        detail = run.still(lambda p: not p.covers() and rp.arrived(), 20)
        run.shot("opened", detail)

        # Switch units: the second, then the first again.
        switched = run.tap_until(points["tabs"][1], lambda p: len(asked_units(stand_in)) >= 2, 20, every=3.0)
        second = asked_units(stand_in)[-1] if switched else None
        run.says(bool(switched) and second != units[0], "the second tab asks for its unit")
        run.still(lambda p: True, 10)
        back_first = run.tap_until(points["tabs"][0], lambda p: len(asked_units(stand_in)) >= 3, 20, every=3.0)
        run.says(bool(back_first) and asked_units(stand_in)[-1] == units[0], "the first tab asks for the first unit")
        run.still(lambda p: True, 10)

        # Load more with the wheel over the list.
        w, h = size
        more = None
        for _ in range(30):
            rp.wheel(w // 2, h // 2, 10)
            more = rp.wait_for(lambda: [c for c in stand_in.calls_to(WORDS) if rp.call_argument(c, "startWordsId")], 1)
            if more:
                break
        run.says(bool(more) and rp.call_argument(more[0], "pageSize") == 15, "the list's end loads 15 more words")
        for _ in range(30):
            rp.wheel(w // 2, h // 2, -10)
        top = run.still(lambda p: rp.arrived(), 20)

        # Batch delete: "编辑", its third entry, two checks and "确认".
        menu = run.tap_until(points["edit"], lambda p: p.menu_rows(), 20, every=3.0)
        if not run.says(bool(menu), "\"编辑\" opens its menu"):
            run.shot("no-menu")
            return
        menu = run.still(lambda p: p.menu_rows(), 10)
        run.shot("menu", menu)
        x0, y0, x1, y1 = menu.menu_rows()[2]
        third = ((x0 + x1) // 2, (y0 + y1) // 2)
        cx, cy = points["checks"][0]
        editing = run.tap_until(third, lambda p: not p.menu_rows()
                                and p.appeared(top, (0, cy - 30, w // 3, cy + 30)), 20, every=3.0)
        if not run.says(bool(editing), "\"批量删除\" shows the check boxes"):
            run.shot("no-edit-mode")
            return
        for point in points["checks"]:
            ticked = run.tap_until(point, lambda p, point=point: p.orange_check(point), 15, every=3.0)
            run.says(bool(ticked), "a tapped check box is ticked")
        run.shot("edit", run.still(lambda p: True, 10))
        sent = run.tap_until(points["confirm"], lambda p: stand_in.calls_to(BATCH), 20, every=3.0)
        if not run.says(bool(sent), "\"确认\" sends the batch delete"):
            return
        batch = stand_in.calls_to(BATCH)[0]
        ids = rp.call_argument(batch, "idList") or []
        run.says(len(ids) == 2 and rp.call_argument(batch, "isAllCheck") == 0 and rp.call_argument(batch, "unitId")
                 == units[0], "two words of the first unit are deleted, not the whole unit")
        run.shot("deleted", run.still(lambda p: rp.arrived(), 10))

        # Back on the list, asked for again.
        lists = len(stand_in.calls_to(LIST))
        returned = run.tap_until(points["back"], lambda p: len(stand_in.calls_to(LIST)) > lists, 20, every=3.0)
        run.says(bool(returned), "back on \"单词本\" the list loads again")
        listed = run.still(lambda p: len(p.covers()) >= 2, 20)
        run.shot("list", listed)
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
