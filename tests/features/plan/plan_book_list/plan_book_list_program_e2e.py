#!/usr/bin/env python3
"""The real movra on "/plan/history" against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
The program opens the plan book list with the plan book's id (the
stand-in's plan book 101, first in its history of 24 books over pages of
10) in windows of 400 x 800, 800 x 1280 and 1280 x 720 (two columns), and
for each size, each run against a fresh stand-in:

  list      the skeleton while the stand-in holds the first page; then the
            books, the plan book with its badge and no delete icon; the
            delete icon of book 102 asks for a confirmation, whose confirm
            button removes it ("删除成功"); scrolling to the end asks for
            page 2 (history and progress); a tap on a book makes it the plan
            book ("选择成功") and closes the page: the home shows again
  empty     an empty history: the empty view above "添加词书", which opens
            the plan catalogue

The books are found by their icons' colours (the delete icon's grey, the
badge's orange), the confirmation by its dimming barrier and its orange
confirm label, the add button by the theme's orange gradient. Taps repeat
until their effect shows. Screenshots go to the given folder.

usage: plan_book_list_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

HISTORY = "userSelfBookV2/loadUserHistorySelfBook"
PROGRESS = "userSelfBookV2/loadUserHistorySelfBookProgress"
REMOVE = "userSelfBookV2/delUserHistorySelfBookRecord"
CHOOSE = "userBookPlanUnit/addChoice"
CATALOGUE = "userBookPlanUnit/bookPlanStageDataList"
PLAN_BOOK = 101
SIZES = ((400, 800), (800, 1280), (1280, 720))

DELETE = b"\xb5\xb5\xb5"    # the delete icon
BADGE = b"\xff\x8a\x1f"     # the plan book's badge
ORANGE = b"\xf9\x84\x3a"    # the confirmation's confirm label
BONE = b"\xed\xed\xed"      # the skeleton's bones


class Page(rp.WindowPicture):
    """The plan book list as one screenshot showed it."""

    def deletes(self):
        # The lid and the can are patches of their own.
        return self.blobs(DELETE, 12)

    def badges(self):
        return self.blobs(BADGE, 40)

    def listed(self):
        return len(self.deletes()) >= 2 and not self.barrier()

    def barrier(self):
        """Whether a modal's barrier darkens the page."""
        w, h = self.size
        return self.dimmed([(2, h // 8), (w - 3, h // 8)])

    def confirm_button(self):
        """The confirm label of the confirmation card: orange text in the
        window's middle."""
        w, h = self.size
        # Its text is drawn soft: near the orange, not on it.
        found = [(x, y) for y in range(h // 4, h * 3 // 4) for x in range(w // 2, w)
                 if all(abs(a - b) <= 6 for a, b in zip(self.at(x, y), ORANGE))]
        if len(found) < 4:
            return None
        xs = [x for x, _ in found]
        ys = [y for _, y in found]
        return ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)

    def add_button(self):
        """The middle of "添加词书", the orange gradient band at the bottom."""
        w, h = self.size
        for y in range(h - 2, h * 3 // 4, -1):
            row = self.rows[y]
            xs = [x for x in range(0, w, 2) if row[3 * x] >= 235 and 95 <= row[3 * x + 1] <= 175
                  and row[3 * x + 2] <= 90]
            if len(xs) * 2 >= w // 4:
                top = y
                while top > h // 2 and sum(1 for x in xs if self.at(x, top - 1)[0] >= 235) * 2 >= len(xs):
                    top -= 1
                return ((xs[0] + xs[-1]) // 2, (top + y) // 2)
        return None


def settled(run, condition, timeout=30, pictures=2):
    """The window once `condition` holds on `pictures` pictures in a row
    that show the same (a list that was wheeled has stopped)."""
    last = [None, 0]

    def same(p):
        if not condition(p):
            last[:] = [None, 0]
            return False
        last[1] = last[1] + 1 if last[0] == p.pixels else 1
        last[0] = p.pixels
        return last[1] >= pictures
    return run.until(same, timeout)


def icons(page):
    """The delete icons (left, top, right, bottom) of a picture of the list,
    top first: a lid and the can under it are one icon."""
    found = []
    for x0, y0, x1, y1 in sorted(page.blobs(DELETE, 12), key=lambda b: (b[1], b[0])):
        lid = next((i for i in found if x0 <= i[2] and i[0] <= x1 and y0 - i[3] <= 8), None)
        if lid:
            lid[:] = [min(lid[0], x0), lid[1], max(lid[2], x1), max(lid[3], y1)]
        else:
            found.append([x0, y0, x1, y1])
    return [tuple(i) for i in found]


def card_after_plan_book(page, rest):
    """A point on the card that follows the plan book's, or None unless the
    picture shows the list at rest at its top (the badge where it stood
    when the list first showed, `rest`; a wheeled list overshoots its top
    and springs back) and that card where it belongs: under the badged card
    one row apart in one column, beside it in two. The point lies on the
    card's text, left of its delete icon."""
    w, h = page.size
    badges, found = page.badges(), icons(page)
    if len(badges) != 1 or len(found) < 2 or page.barrier() or abs(badges[0][1] - rest[1]) > 1:
        return None
    badge, first = badges[0], found[0]
    if w > h:
        if abs(first[1] - badge[1]) > 30 or badge[0] > w // 2 or first[0] < w // 2:
            return None
    else:
        pitch = found[1][1] - first[1]
        if pitch < 40 or abs(first[1] - badge[1] - pitch) > pitch // 4:
            return None
    return (max(10, first[0] - 80), (first[1] + first[3]) // 2 + 10)


def drag(x, y, dy, steps=12):
    """A press at window pixel (x, y), a move of `dy` pixels down (up when
    below 0) in `steps` motions and a release: a pull past the list's end
    where the wheel cannot move a list that fits its window."""
    ox, oy = rp.WINDOW_ORIGIN
    rp._XTST.XTestFakeMotionEvent(rp.DISPLAY, -1, ox + x, oy + y, 0)
    rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 1, 1, 0)
    for i in range(1, steps + 1):
        rp._XTST.XTestFakeMotionEvent(rp.DISPLAY, -1, ox + x, oy + y + dy * i // steps, 30)
    rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 1, 0, 200)
    rp._X11.XFlush(rp.DISPLAY)


def toasts(app):
    return [line.split("toast: ", 1)[1].strip() for line in app.output().splitlines() if "toast: " in line]


class Run(rp.ProgramRun):
    """One program run at one window size against a fresh stand-in with
    `rules`."""

    def __init__(self, check, program, stand_in_program, port, size, shots, rules):
        stand_in = rp.StandIn(stand_in_program, port)
        for rule in rules:
            stand_in.add_rule(rule)
        super().__init__(check, program, stand_in, size, shots, "plan-book-list",
                         "/plan/history?bookId=%d" % PLAN_BOOK, Page)


def list_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots,
              [{"path": HISTORY, "hold": "history", "times": 1}])
    w, h = size
    try:
        run.start(lambda p: p.count(BONE) > 1500)
        run.shot("skeleton")
        run.says(run.stand_in.holding("history"), "the skeleton shows while the first page is held")
        run.stand_in.release("history")
        # Found on a page at rest: under load the page may still slide in
        # when its books come, and a tap where a moving icon stood hits
        # the card under it.
        page = settled(run, lambda p: rp.arrived() and p.listed() and p.badges())
        if not run.says(bool(page), "the books show, the plan book with its badge"):
            return
        badge, first_delete = page.badges()[0], page.deletes()[0]
        # The plan book is the first: its badge stands above or beside the
        # first delete icon, and that row has no delete icon of its own.
        run.says(badge[1] <= first_delete[1] + 5 and len([d for d in page.deletes() if abs(d[1] - badge[1]) < 10
                                                          and abs(d[0] - badge[0]) < w // 3]) == 0,
                 "the plan book has its badge and no delete icon")
        run.shot("list-two-columns" if w > h else "list", page)

        # Removal of book 102 (the first delete icon) after the confirmation.
        x0, y0, x1, y1 = first_delete
        confirm = run.tap_until(((x0 + x1) // 2, (y0 + y1) // 2), lambda p: p.barrier() and p.confirm_button(), 20)
        if run.says(bool(confirm), "the delete icon asks for a confirmation"):
            run.shot("confirm", confirm)
            removed = run.tap_until(confirm.confirm_button(), lambda p: run.stand_in.calls_to(REMOVE), 20)
            run.says(bool(removed) and run.asked(REMOVE, "bookId") == [102],
                     "the confirmation removes book 102 %s" % run.asked(REMOVE, "bookId"))
            said = rp.wait_for(lambda: run.app.alive() and "删除成功" in toasts(run.app), 20)
            run.says(bool(said), "the removal says \"删除成功\"")
            run.until(lambda p: p.listed(), 20)

        # Page 2, history and progress, when the list is scrolled to its end.
        # A list that fits its window does not move under the wheel: it is
        # pulled up past its end, every 1.5 s at most.
        moved = [0.0]

        def second_page():
            if 2 in run.asked(HISTORY, "pageNo") and 2 in run.asked(PROGRESS, "pageNo"):
                return True
            if time.monotonic() - moved[0] >= 1.5:
                moved[0] = time.monotonic()
                rp.wheel(w // 2, h // 2, 5)
                drag(w // 2, h * 2 // 3, -h // 3)
            return None
        paged = rp.wait_for(lambda: run.app.alive() and second_page(), 30)
        run.says(bool(paged), "scrolling to the end asks for page 2 of the history and its progress (%s, %s)"
                 % (run.asked(HISTORY, "pageNo"), run.asked(PROGRESS, "pageNo")))
        page = run.until(lambda p: p.listed(), 20)
        if not page:
            return
        run.shot("list-page-2", page)

        # A choice: book 103, the first book after the plan book once 102 is
        # gone (further down lies 108, whose entry lacks its bookType and
        # sends nothing), back at the top of the list.
        # The card is tapped on a list at rest only, found afresh for each
        # tap: a tap on a list still moving only stops it.
        top = chosen = None
        for _ in range(4):
            if not run.seen(lambda p: p.badges()):
                rp.wheel(w // 2, h // 2, -15)
            top = settled(run, lambda p: p.listed() and card_after_plan_book(p, badge), 15, pictures=3)
            if not top:
                continue
            rp.tap(*card_after_plan_book(top, badge))
            chosen = rp.wait_for(lambda: run.app.alive() and run.stand_in.calls_to(CHOOSE), 5)
            if chosen:
                break
        if not run.says(bool(top), "the list scrolls back to its top"):
            return
        run.shot("list-top", top)
        run.says(bool(chosen) and run.asked(CHOOSE, "bookId") == [103],
                 "a tap on book 103 makes it the plan book %s" % run.asked(CHOOSE, "bookId"))
        said = rp.wait_for(lambda: run.app.alive() and "选择成功" in toasts(run.app), 20)
        run.says(bool(said), "the choice says \"选择成功\"")
        # The list gone: no badge and not the list's delete icons (the
        # home in tablet landscape draws one patch of their grey; the page
        # under it asks the stand-in for nothing of its own when it has no
        # book).
        back = run.until(lambda p: not p.listed() and not p.badges(), 30)
        run.says(bool(back), "the choice closes the page: the home shows again")
        run.shot("chosen", back)
    finally:
        run.stop()


def empty_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots,
              [{"path": HISTORY, "data": {"data": [], "haveNextPage": 2}}])
    try:
        page = run.start(lambda p: p.add_button() and p.count(BONE) < 500 and run.stand_in.calls_to(HISTORY))
        run.says(not page.deletes() and not page.badges(), "an empty history shows no book, only the add button")
        run.shot("empty", page)
        opened = run.tap_until(page.add_button(), lambda p: run.stand_in.calls_to(CATALOGUE), 30, every=3.0)
        run.says(bool(opened), "\"添加词书\" opens the plan catalogue")
        if opened:
            rp.wait_for(lambda: run.app.alive() and run.seen(lambda p: p.count(BONE) < 500), 20)
            run.shot("catalogue")
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        for size in rp.walked_sizes(SIZES):
            for case in (list_case, empty_case):
                case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
