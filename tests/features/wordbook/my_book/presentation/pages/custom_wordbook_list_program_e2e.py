#!/usr/bin/env python3
"""The real movra on "/wordbook/my-book-list" against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
For each window size (400 x 800, 800 x 1280, 1280 x 720), against a fresh
stand-in whose account starts with its two seeded books: the create cell
(found by its orange add sign) opens the name dialog, "alpha" and Enter
create a book ("词本创建成功"); the edit toggle (the topmost orange text)
shows the edit bars (dark bands); the third bar's pin (its leftmost white
icon) pins the new book ("置顶成功"); the first bar's rename (its second
white icon from the right) renames it to "beta" ("修改成功"); its delete
(the rightmost) asks first, and the confirmation's orange button deletes
it ("删除成功"). Each change is read from the stand-in's log. Screenshots
go to the given folder.

usage: custom_wordbook_list_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

LIST = "userSelfBookV2/selfBookList"
ADD = "userSelfBook/addSelfBook"
TOP = "userSelfBook/topUserSelfWordsBook"
RENAME = "userSelfBook/updateSelfBook"
DELETE = "userSelfBookV2/deleteUserSelfBookById"
SIZES = ((400, 800), (800, 1280), (1280, 720))
ORANGE = b"\xf9\x84\x3a"


class Page(rp.WindowPicture):
    """The custom wordbook list as one screenshot showed it."""

    def oranges(self):
        """Patches near the brand orange (its text is drawn soft)."""
        return self.blobs_where(lambda r, g, b: r >= 240 and 115 <= g <= 185 and 40 <= b <= 130, 6)

    def add_sign(self):
        found = [b for b in self.blobs(ORANGE, 200)]
        if not found:
            return None
        x0, y0, x1, y1 = max(found, key=lambda b: (b[2] - b[0]) * (b[3] - b[1]))
        return ((x0 + x1) // 2, (y0 + y1) // 2)

    def toggle(self):
        w, _ = self.size
        found = [b for b in self.oranges() if b[0] > w * 2 // 3]
        if not found:
            return None
        x0, y0, x1, y1 = min(found, key=lambda b: b[1])
        return ((x0 + x1) // 2, (y0 + y1) // 2)

    def bars(self):
        """The edit bars' bands over the white cards, top then left first."""
        merged = []
        for box in self.blobs_where(lambda r, g, b: r == g == b and 60 <= r <= 95, 400):
            same = next((m for m in merged if box[0] <= m[2] and m[0] <= box[2] and box[1] <= m[3] and m[1] <= box[3]),
                        None)
            if same:
                same[:] = [min(same[0], box[0]), min(same[1], box[1]), max(same[2], box[2]), max(same[3], box[3])]
            else:
                merged.append(list(box))
        return sorted((tuple(b) for b in merged if b[2] - b[0] > 3 * (b[3] - b[1])), key=lambda b: (b[1] // 20, b[0]))

    def bar_icons(self, bar):
        """The white icons on a bar's middle row, left to right: runs of
        white with dark around them, from the card's left edge."""
        x0, y0, x1, y1 = bar
        y = (y0 + y1) // 2
        left = x0
        while left > 0 and max(self.at(left - 1, y)) < 160:
            left -= 1
        runs, start = [], None
        for x in range(left, x1):
            white = min(self.at(x, y)) >= 200 or any(min(self.at(x, yy)) >= 200 for yy in range(y0 + 2, y1 - 2, 2))
            if white and start is None:
                start = x
            if not white and start is not None:
                runs.append((start, x))
                start = None
        groups = []
        for a, b in runs:
            if groups and a - groups[-1][1] <= 6:
                groups[-1] = (groups[-1][0], b)
            else:
                groups.append((a, b))
        # The card's rounded edge gives thin slivers of white.
        return [((a + b) // 2, y) for a, b in groups if b - a >= 4]

    def barrier(self):
        w, h = self.size
        return self.dimmed([(2, h // 8), (w - 3, h // 8)])

    def confirm_button(self):
        """The confirmation's orange confirm label, in the right half of
        the window's middle (the page under the barrier is dimmed)."""
        w, h = self.size
        found = [b for b in self.oranges() if b[0] >= w // 2 and h // 4 <= b[1] <= h * 3 // 4]
        if not found:
            return None
        x0, y0 = min(b[0] for b in found), min(b[1] for b in found)
        x1, y1 = max(b[2] for b in found), max(b[3] for b in found)
        return ((x0 + x1) // 2, (y0 + y1) // 2)


def toasts(app):
    return [line.split("toast: ", 1)[1].strip() for line in app.output().splitlines() if "toast: " in line]


def run_size(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, size, shots, "custom-wordbook-list", "/wordbook/my-book-list", Page)
    try:
        run.start(lambda p: p.add_sign() and p.toggle() and stand_in.calls_to(LIST))
        # The covers loaded and the page at rest.
        page = run.still(lambda p: p.add_sign() and p.toggle(), 20)
        run.shot("list", page)
        # Create.
        opened = run.tap_until(page.add_sign(), lambda p: p.barrier(), 30, every=5.0)
        if not run.says(bool(opened), "the create cell opens the name dialog"):
            run.shot("no-name-dialog")
            return
        rp.wait_for(lambda: run.app.alive() and rp.arrived(), 10)
        rp.type_text("alpha")
        rp.press_key("Return")
        created = rp.wait_for(lambda: run.app.alive() and stand_in.calls_to(ADD), 20)
        run.says(bool(created) and rp.call_argument(stand_in.calls_to(ADD)[0], "bookName") == "alpha",
                 "the dialog creates \"alpha\"")
        said = rp.wait_for(lambda: run.app.alive() and "词本创建成功" in toasts(run.app), 20)
        run.says(bool(said), "creating says \"词本创建成功\"")
        # Edit mode: three bars once the reload brought the new book.
        page = run.still(lambda p: not p.barrier() and p.toggle() and not p.bars(), 20)
        edit = run.tap_until(page.toggle(), lambda p: len(p.bars()) == 3, 20, every=3.0)
        if not run.says(bool(edit), "the edit toggle shows three edit bars"):
            run.shot("no-edit-bars")
            return
        edit = run.still(lambda p: len(p.bars()) == 3, 10)
        run.shot("edit", edit)
        pins = edit.bar_icons(edit.bars()[2])
        if not run.says(len(pins) >= 3, "the third bar has its three actions %s" % pins):
            return
        pinned = run.tap_until(pins[0], lambda p: stand_in.calls_to(TOP), 20, every=3.0)
        run.says(bool(pinned), "the pin is sent")
        said = rp.wait_for(lambda: run.app.alive() and "置顶成功" in toasts(run.app), 20)
        run.says(bool(said), "pinning says \"置顶成功\"")
        # The pin leaves edit mode; enter it again and rename the first book.
        page = run.still(lambda p: not p.bars() and p.toggle(), 20)
        edit = run.tap_until(page.toggle(), lambda p: len(p.bars()) == 3, 20, every=3.0)
        edit = run.still(lambda p: len(p.bars()) == 3, 10)
        icons = edit.bar_icons(edit.bars()[0])
        renaming = run.tap_until(icons[-2], lambda p: p.barrier(), 20, every=3.0)
        if not run.says(bool(renaming), "rename opens the name dialog"):
            return
        rp.wait_for(lambda: run.app.alive() and rp.arrived(), 10)
        for _ in range(12):
            rp.press_key("BackSpace")
        rp.type_text("beta")
        rp.press_key("Return")
        renamed = rp.wait_for(lambda: run.app.alive() and stand_in.calls_to(RENAME), 20)
        run.says(bool(renamed) and rp.call_argument(stand_in.calls_to(RENAME)[0], "bookName") == "beta",
                 "the first book, the pinned one, is renamed \"beta\"")
        said = rp.wait_for(lambda: run.app.alive() and "修改成功" in toasts(run.app), 20)
        run.says(bool(said), "renaming says \"修改成功\"")
        # Delete it after the confirmation.
        edit = run.still(lambda p: not p.barrier() and len(p.bars()) == 3, 20)
        icons = edit.bar_icons(edit.bars()[0])
        asking = run.tap_until(icons[-1], lambda p: p.barrier() and p.confirm_button(), 20, every=3.0)
        if not run.says(bool(asking), "delete asks first"):
            run.shot("no-confirmation")
            return
        run.shot("delete", asking)
        deleted = run.tap_until(asking.confirm_button(), lambda p: stand_in.calls_to(DELETE), 20, every=3.0)
        run.says(bool(deleted) and rp.call_argument(stand_in.calls_to(DELETE)[0], "bookId")
                 == rp.call_argument(stand_in.calls_to(RENAME)[0], "bookId"), "the renamed book is deleted")
        said = rp.wait_for(lambda: run.app.alive() and "删除成功" in toasts(run.app), 20)
        run.says(bool(said), "deleting says \"删除成功\"")
        left = run.still(lambda p: not p.barrier() and len(p.bars()) == 2, 20)
        run.says(bool(left), "two books stay")
        run.shot("deleted", left)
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
