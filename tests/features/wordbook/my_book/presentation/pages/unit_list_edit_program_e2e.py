#!/usr/bin/env python3
"""The real movra on the unit list editor against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
At the walked window size, against a fresh stand-in whose account starts
with the seeded book "我的单词本" (four units): on "单词本" the seeded book's
cover opens its detail; "编辑" and its first entry "修改目录" open the
editor, which asks for the book's units; the book's name gets "x" typed on,
saved when a tap elsewhere takes the focus; a tap on the cover uploads a
generated picture (MOVRA_TEST_PICKED_PHOTO), sends its address and fetches
the picture back from the storage; the
first unit's name gets "y" typed on and its down arrow saves the name, then
moves the unit; "新增单元" adds "unitz"; the last row slid aside and its
delete, confirmed, remove it; back on the detail the units are asked for
again. What happened is read from the stand-in's log. Screenshots go to the
given folder.

usage: unit_list_edit_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402
import custom_wordbook_detail_program_e2e as detail_script  # noqa: E402

LIST = "userSelfBookV2/selfBookList"
UNITS = "userSelfBookV2/getSelfBookUnitList"
BASIC = "userSelfBookV2/editSelfBookBasic"
RENAME = "userSelfBookV2/editSelfBookUnit"
MOVE = "userSelfBookV2/userSelfBookUnitMove"
ADD = "userSelfBookV2/addSelfBookUnit"
DELETE = "userSelfBookV2/deleteUserSelfBookUnitById"
SIZES = ((400, 800), (800, 1280), (1280, 720))
# Per window size: "编辑" of the detail, the editor's cover, book name, a
# free spot, the first unit's name and down arrow, "新增单元", the dialog's
# field and "确认", the last row's swipe (from, to) and its delete, "确定" of
# the delete dialog, the back arrow.
POINTS = {
    (1280, 720): {"edit": (1243, 22), "cover": (67, 100), "name": (150, 98), "free": (640, 650),
                  "unit1": (60, 256), "down1": (1227, 256), "add": (1208, 201),
                  "field": (640, 352), "confirm": (640, 480), "swipe": ((1000, 523), (500, 523)),
                  "delete": (1213, 523), "sure": (700, 420), "back": (22, 22)},
}


def run_size(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, size, shots, "unit-list-edit", "/wordbook/my-book-list",
                        detail_script.Page)
    points = POINTS[size]
    try:
        run.start(lambda p: p.covers() and stand_in.calls_to(LIST))
        page = run.still(lambda p: len(p.covers()) >= 2, 20)
        x0, y0, x1, y1 = page.covers()[0]
        opened = run.tap_until(((x0 + x1) // 2, (y0 + y1) // 2), lambda p: stand_in.calls_to(UNITS), 30, every=5.0)
        if not run.says(bool(opened), "the seeded book's cover opens its detail"):
            return
        run.still(lambda p: not p.covers() and rp.arrived(), 20)

        # "编辑" → "修改目录": the editor asks for the units.
        menu = run.tap_until(points["edit"], lambda p: p.menu_rows(), 20, every=3.0)
        if not run.says(bool(menu), "\"编辑\" opens its menu"):
            return
        menu = run.still(lambda p: p.menu_rows(), 10)
        x0, y0, x1, y1 = menu.menu_rows()[0]
        units = len(stand_in.calls_to(UNITS))
        editing = run.tap_until(((x0 + x1) // 2, (y0 + y1) // 2),
                                lambda p: len(stand_in.calls_to(UNITS)) > units, 20, every=3.0)
        if not run.says(bool(editing), "\"修改目录\" opens the editor"):
            return
        run.shot("opened", run.still(lambda p: rp.arrived(), 20))

        # The book's name: "x" typed on, saved on the focus loss.
        rp.tap(*points["name"])
        rp.wait_for(lambda: run.app.alive() and rp.arrived(), 5)
        rp.press_key("End")
        rp.type_text("x")
        run.shot("name", run.still(lambda p: True, 5))
        renamed = run.tap_until(points["free"], lambda p: stand_in.calls_to(BASIC), 20, every=3.0)
        run.says(bool(renamed) and rp.call_argument(stand_in.calls_to(BASIC)[0], "bookName") == "我的单词本x",
                 "the book's new name is saved on the focus loss")
        run.still(lambda p: rp.arrived(), 10)

        # The cover: the uploaded address, not the local path.
        covered = run.tap_until(points["cover"], lambda p: len(stand_in.calls_to(BASIC)) > 1, 30, every=5.0)
        cover = rp.call_argument(stand_in.calls_to(BASIC)[-1], "bookCover") if covered else None
        run.says(bool(cover) and str(cover).startswith("http"), "a new cover sends the uploaded address")
        if cover:
            # The editor shows it: the storage serves the uploaded picture back.
            stored = str(cover).split("/", 3)[-1]
            fetched = rp.wait_for(lambda: [c for c in stand_in.calls_to(stored) if c.get("status") == 200], 15)
            run.says(bool(fetched), "the uploaded cover is fetched back from the storage")
        run.shot("cover", run.still(lambda p: rp.arrived(), 10))

        # The first unit's name typed on; its down arrow saves it, then moves it.
        rp.tap(*points["unit1"])
        rp.wait_for(lambda: run.app.alive() and rp.arrived(), 5)
        rp.press_key("End")
        rp.type_text("y")
        moved = run.tap_until(points["down1"], lambda p: stand_in.calls_to(MOVE), 20, every=3.0)
        run.says(bool(moved) and stand_in.calls_to(RENAME)
                 and rp.call_argument(stand_in.calls_to(RENAME)[0], "unitName") == "Unit 1y"
                 and rp.call_argument(stand_in.calls_to(MOVE)[0], "moveType") == 2,
                 "the down arrow saves the typed name, then moves the unit")
        run.still(lambda p: rp.arrived(), 10)

        # "新增单元": the dialog's text added.
        rp.tap(*points["add"])
        dialog = rp.wait_for(lambda: run.app.alive() and rp.arrived(), 10)
        run.shot("add", run.still(lambda p: rp.arrived(), 10))
        rp.tap(*points["field"])
        rp.wait_for(lambda: run.app.alive() and rp.arrived(), 5)
        rp.type_text("unitz")
        added = run.tap_until(points["confirm"], lambda p: stand_in.calls_to(ADD), 20, every=3.0)
        run.says(bool(dialog) and bool(added) and rp.call_argument(stand_in.calls_to(ADD)[0], "unitName") == "unitz",
                 "\"新增单元\" adds the typed unit")
        run.still(lambda p: len(stand_in.calls_to(UNITS)) > units + 1 and rp.arrived(), 20)

        # The last row slid aside; its delete asks, "确定" removes it.
        (sx, sy), (tx, ty) = points["swipe"]
        rp.drag(sx, sy, tx, ty)
        run.shot("slid", run.still(lambda p: rp.arrived(), 10))
        rp.tap(*points["delete"])
        run.shot("delete", run.still(lambda p: rp.arrived(), 10))
        deleted = run.tap_until(points["sure"], lambda p: stand_in.calls_to(DELETE), 20, every=3.0)
        run.says(bool(deleted) and rp.call_argument(stand_in.calls_to(DELETE)[0], "unitName") == "unitz",
                 "the slid row's delete, confirmed, removes the unit")
        run.still(lambda p: rp.arrived(), 10)

        # Back on the detail: the units again.
        units = len(stand_in.calls_to(UNITS))
        back = run.tap_until(points["back"], lambda p: len(stand_in.calls_to(UNITS)) > units, 20, every=3.0)
        run.says(bool(back), "back on the detail the units load again")
        run.shot("detail", run.still(lambda p: rp.arrived(), 20))
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    photo = os.path.join(tempfile.mkdtemp(prefix="movra-e2e-cover-"), "cover.png")
    subprocess.run(["convert", "-size", "300x400", "xc:#2E8B8B", photo], check=True)
    os.environ["MOVRA_TEST_PICKED_PHOTO"] = photo
    check = rp.Checks()
    with rp.session_keyring():
        for size in rp.walked_sizes(SIZES):
            if size in POINTS:
                run_size(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
