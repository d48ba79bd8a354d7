#!/usr/bin/env python3
"""The real movra from "/reading" to the bookshelf and the course search,
against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
For each window size (400 x 800, 800 x 1280, 1280 x 720), against a fresh
stand-in whose shelf answers two books, logged in by the stored token: the
tab's shelf button (top right) opens the shelf; an entry's "删除" and the
dialog's "确认" delete it on the stand-in; "读物" shows the catalogue, whose
"搜资源" replaces the page with the search; the typed name "fox" finds a
book, and a tap on it opens its contents (the stand-in is asked for the
book's catalogue page).

The shelf's and the search's cards are found as white boxes under the top
bar, the dialog as the white box over the dimmed page. Screenshots go to
the given folder.

usage: course_search_selection_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

USER_HOME = "read-book-info/loadUserHomeReading"
SHELF = "read-book-info/loadUserReadingList"
DELETE = "read-book-info/deleteUserBookshelf"
CATALOGUE = "read-book-info/getReadBookStageAll"
SEARCH = "read-book-info/findReadBook"
SAVE_READ = "read-book-info/saveUserRead"
CONTENTS = "read-book-info/bookDetailData"
SIZES = ((400, 800), (800, 1280), (1280, 720))
WHITE = b"\xff\xff\xff"
BAR = 66  # the tab's top bar; the other pages' bars are lower


def shelf_book(book_id, name):
    return {"autoId": book_id, "bookName": name, "bookDesc": "外研社读物", "readKindType": 2, "stageType": 3,
            "addTime": "2025-03-02 添加", "chapterNum": 30}


class Page(rp.WindowPicture):
    """A page of the course flow as one screenshot showed it."""

    def cards(self):
        """The white cards under the bar, top then left first."""
        w, h = self.size
        found = [b for b in self.blobs(WHITE, 4000) if b[1] > 40 and b[2] - b[0] > w // 4
                 and b[3] - b[1] < h // 3]
        return sorted(found, key=lambda b: (b[1] // 20, b[0]))

    def barrier(self):
        w, _ = self.size
        return self.dimmed([(2, 10), (w - 3, 10)])

    def dialog(self):
        """The dialog's white card over the dimmed page."""
        if not self.barrier():
            return None
        found = self.blobs(WHITE, 4000)
        return max(found, key=lambda b: (b[2] - b[0]) * (b[3] - b[1])) if found else None


def middle(box):
    return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


def run_size(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    stand_in.add_rule({"path": SHELF, "times": 1,
                       "data": [shelf_book(2001, "The Fox and the Little Star"), shelf_book(2004, "The Brave Little Boat")]})
    run = rp.ProgramRun(check, program, stand_in, size, shots, "course-selection", "/reading", Page)
    w, h = size
    try:
        run.start(lambda p: stand_in.calls_to(USER_HOME))
        run.still(lambda p: True, 20)

        # The shelf button, the top bar's rightmost picture.
        shelf_button = (w - 18, BAR // 2)
        shelf = run.tap_until(shelf_button, lambda p: stand_in.calls_to(SHELF) and len(p.cards()) >= 2, 20, every=3.0)
        if not run.says(bool(shelf), "the tab's shelf button opens the shelf with its two books"):
            return
        shelf = run.still(lambda p: len(p.cards()) >= 2 and not p.barrier(), 10)
        run.shot("shelf", shelf)

        # "删除" at the first card's bottom right, then "确认".
        first = shelf.cards()[0]
        asking = run.tap_until((first[2] - 30, first[3] - 14), lambda p: p.dialog() is not None, 15, every=3.0)
        if not run.says(bool(asking), "\"删除\" asks for a confirmation"):
            return
        asking = run.still(lambda p: p.dialog() is not None, 10)
        run.shot("delete-dialog", asking)
        box = asking.dialog()
        deleted = run.tap_until((box[0] + (box[2] - box[0]) * 3 // 4, box[3] - 20),
                                lambda p: stand_in.calls_to(DELETE) and not p.barrier() and len(p.cards()) == 1,
                                15, every=3.0)
        run.says(bool(deleted) and run.asked(DELETE, "textBookId") == [2001],
                 "\"确认\" deletes the first book %s" % run.asked(DELETE, "textBookId"))
        if not deleted:
            return

        # "读物" (left of "书架" in the bar's middle) shows the catalogue.
        reading = run.tap_until((w // 2 - 40, 22), lambda p: stand_in.calls_to(CATALOGUE) and len(p.cards()) >= 1,
                                20, every=3.0)
        if not run.says(bool(reading), "\"读物\" shows the catalogue"):
            return
        reading = run.still(lambda p: len(p.cards()) >= 1, 10)
        run.shot("catalogue", reading)

        # "搜资源" at the bar's right replaces the page with the search.
        searching = run.tap_until((w - 40, 22), lambda p: not p.cards(), 20, every=3.0)
        if not run.says(bool(searching), "\"搜资源\" opens the search"):
            return
        rp.wait_for(lambda: run.app.alive() and rp.arrived(), 10)
        rp.type_text("fox")
        found = run.until(lambda p: stand_in.calls_to(SEARCH) and len(p.cards()) >= 1, 20)
        run.says(bool(found) and run.asked(SEARCH, "bookName")[-1:] == ["fox"],
                 "the typed name is searched once the typing pauses %s" % run.asked(SEARCH, "bookName"))
        if not found:
            return
        found = run.still(lambda p: len(p.cards()) >= 1, 10)
        run.shot("search", found)
        opened = run.tap_until(middle(found.cards()[0]), lambda p: stand_in.calls_to(CONTENTS), 20, every=3.0)
        run.says(bool(opened) and run.asked(SAVE_READ, "textBookId")[:1] == [2001]
                 and run.asked(CONTENTS, "bookId")[:1] == [2001],
                 "the book is reported and its contents open %s %s"
                 % (run.asked(SAVE_READ, "textBookId"), run.asked(CONTENTS, "bookId")))
        rp.wait_for(lambda: run.app.alive() and rp.arrived(), 10)
        run.shot("book-contents")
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
