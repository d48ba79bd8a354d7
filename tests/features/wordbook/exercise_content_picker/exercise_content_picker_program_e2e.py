#!/usr/bin/env python3
"""The real movra on "/wordbook/select-unit" ("请选择内容") against the API
stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
The account's current book is the stand-in's book 101 (by a rule on the
catalogue). The picker opens by its location at start, with the query the
home tab's entries push (slsHome 1). Each case is a program run of its own
against a fresh stand-in:

  dictation  (every window size) the skeleton while the stand-in holds the
             units; the first unit's mark checks the unit, whose words
             arrive checked; the unit opens, one word is cleared;
             "确认选择" opens the order dialog and "倒序" opens the
             dictation, which asks for exactly the remaining words, in
             order, reversed (sequenceType 2), through the home's word
             list (navType 2); the stored ids are those words in order
  collected  (400 x 800) "收藏本" with no words: the order dialog, then
             "暂无单词" ("toast: " in the program's output)
  wrong      (800 x 1280) the spelling entry (exerciseType 5) with three
             wrong words: "错词本" and "正序" open the spelling exercise on
             the wrong words' list, not the home's (no navType)
  export     (1280 x 720) type 8: "收藏本" with three words and "正序"
             reach the PDF export page, which asks for the collected words'
             preview

Rows are found by the pictures the page draws (the word books' tiles, the
units' dark arrows, the marks' grey ring and orange tick, the order tiles,
the confirm button's orange gradient). Taps repeat until their effect
shows. Screenshots go to the given folder.

usage: exercise_content_picker_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

CATALOGUE = "book/bookStageDataList"
UNITS = "bookV2/getHomeUnitTrainingInfo"
UNIT_WORDS = "bookUnit/getWordsListByCourseId"
WORD_BOOKS = "userSelfBook/selfWordBookData"
HOME_WORDS = "bookUnit/selectWordsExerciseList"
WRONG_WORDS = "userWrongWord/userWrongWordExerciseList"
COLLECTED_PDF = "pdfWordData/userCollectPdfDataList"
SIZES = ((400, 800), (800, 1280), (1280, 720))
# The stand-in's first sample book as the account's current book.
CURRENT_BOOK = {"autoId": 101, "bookCover": "{{baseUrl}}static/image/cover_101.png", "bookName": "三年级上册",
                "bookType": 1, "bookVersion": "新起点出版社", "grade": 3, "stageId": 1, "stageType": 1,
                "typeId": 11, "typeName": "新起点出版社", "wordsNum": 70}

COLLECTED_TILE = b"\xff\xb0\x20"  # "收藏本"'s picture
WRONG_TILE = b"\xff\x6b\x6b"      # "错词本"'s picture
UNIT_ARROW = b"\x7d\x85\x94"      # a unit's arrow
MARK_ON = b"\xf9\x84\x3a"         # a checked or half-checked mark (an unchecked one is a soft grey ring)
EXPORT_BUTTON = b"\xf9\x84\x3a"   # the export page's "生成单词本PDF"
ORDER_TILE = b"\xff\xf1\xe6"      # the ground of the order dialog's outer tiles


def location(exercise_type):
    return "/wordbook/select-unit?exerciseType=%d&slsHome=1" % exercise_type


class Page(rp.WindowPicture):
    """The picker as one screenshot showed it."""

    def confirm(self):
        """The middle of "确认选择" (the orange gradient at the bottom)."""
        w, h = self.size
        xs, ys = [], []
        for y in range(h * 3 // 4, h, 2):
            row = self.rows[y]
            for x in range(w // 2, w, 2):
                r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
                if r == 255 and 105 <= g <= 160 and b <= 60:
                    xs.append(x)
                    ys.append(y)
        if len(xs) < 200:
            return None
        return ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)

    def tile(self, colour):
        """The middle of a word book's row picture."""
        found = [b for b in self.blobs(colour, minimum=150) if b[0] < self.size[0] // 3]
        return ((found[0][0] + found[0][2]) // 2, (found[0][1] + found[0][3]) // 2) if found else None

    def unit_rows(self):
        """The middle heights of the units' rows, top first: the arrows in
        the right half with a mark on their row (the word books' arrows
        have none)."""
        w = self.size[0]
        marks = [m[1] for m in self.marks()]
        rows = [(b[1] + b[3]) // 2 for b in self.blobs(UNIT_ARROW, minimum=15) if b[0] > w // 2]
        return [y for y in rows if any(abs(y - m) <= 12 for m in marks)]

    def marks(self):
        """The marks of the left half of the window (the content is a
        middle column in tablet landscape): (x, y, on) each, top first; a
        unit's mark stands left of its words' marks."""
        w = self.size[0]
        found = []
        for found_blobs, on in ((self.rings(), False), (self.blobs(MARK_ON, minimum=25), True)):
            for b in found_blobs:
                if b[2] < w // 2 and 10 <= b[2] - b[0] <= 60 and 8 <= b[3] - b[1] <= 60:
                    found.append(((b[0] + b[2]) // 2, (b[1] + b[3]) // 2, on))
        return sorted(found, key=lambda m: m[1])

    def rings(self):
        """The unchecked marks' rings in the left half: drawn soft (a
        word's smaller ring lighter than a unit's), so pixels near their
        grey, as boxes (left, top, right, bottom)."""
        return self.blobs_where(lambda r, g, b: 180 <= r <= 228 and abs(r - g) <= 6 and abs(r - b) <= 8,
                                minimum=25, width=self.size[0] // 2)

    def unit_mark(self, row_y):
        near = [m for m in self.marks() if abs(m[1] - row_y) <= 12]
        return min(near) if near else None

    def word_marks(self, row_y):
        """The word marks below the unit row at `row_y`, down to the next
        unit row: (x, y, on), top first."""
        rows = [y for y in self.unit_rows() if y > row_y + 12]
        end = rows[0] if rows else self.size[1]
        unit = self.unit_mark(row_y)
        if not unit:
            return []
        return [m for m in self.marks() if row_y + 12 < m[1] < end - 12 and m[0] > unit[0] + 8]

    def order_tiles(self):
        """The order dialog's three tiles, left to right ("正序", "倒序",
        "乱序"), when the barrier dims the page. The outer two are found by
        their ground; the middle one stands halfway between them (its
        picture is the dictation's replay arrows, which share its name)."""
        w, h = self.size
        tiles = sorted(b for b in self.blobs(ORDER_TILE, minimum=300) if b[2] - b[0] >= 20)
        if len(tiles) not in (2, 3) or abs(tiles[0][1] - tiles[-1][1]) > 4 or \
                not self.dimmed([(3, h // 4), (w - 4, h // 4)]):
            return None
        left, right = [((b[0] + b[2]) // 2, (b[1] + b[3]) // 2) for b in (tiles[0], tiles[-1])]
        return [left, ((left[0] + right[0]) // 2, left[1]), right]

    def content(self):
        return self.confirm() is not None and bool(self.unit_rows())

    def spelling_shown(self):
        """The spelling page has slid over the whole window: its warm
        ground at the left edge, where the picker's is blue."""
        r, g, b = self.at(2, self.size[1] // 4)
        return self.confirm() is None and r - b >= 10

    def export_shown(self):
        """The export page has slid over the whole window: "生成单词本PDF"
        (half the window wide) stands whole, clear of the right edge."""
        w = self.size[0]
        buttons = [p for p in self.blobs(EXPORT_BUTTON, minimum=500) if p[2] - p[0] >= w * 0.45]
        return self.confirm() is None and any(p[2] <= w * 0.98 for p in buttons)


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in_program, port, size, shots, exercise_type, rules=()):
        stand_in = rp.StandIn(stand_in_program, port)
        stand_in.add_rule({"path": CATALOGUE, "data": {"bookStageResultList": [], "textbookEnglish": CURRENT_BOOK,
                                                       "topImage": ""}})
        for rule in rules:
            stand_in.add_rule(rule)
        super().__init__(check, program, stand_in, size, shots, "select-unit", location(exercise_type), Page)

    def page(self):
        return self.seen(lambda p: True)

    def toasts(self, text):
        return self.app.output().count("toast: " + text)

    def choose_order(self, tap_point, index):
        """Taps `tap_point` until the order dialog shows, then its tile
        `index` until the dialog is gone."""
        dialog = self.tap_until(tap_point, lambda p: p.order_tiles(), 30, every=3.0)
        if not dialog:
            return None
        tile = dialog.order_tiles()[index]
        gone = self.tap_until(tile, lambda p: not p.order_tiles(), 30, every=3.0)
        return dialog if gone else None


def word_books(count_collected, count_wrong):
    return {"path": WORD_BOOKS, "data": {"userCollectNum": count_collected, "userWrongNum": count_wrong}}


def dictation_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots, 1,
              [{"path": UNITS, "hold": "units", "times": 1}])
    try:
        run.start(lambda p: run.stand_in.waiting_at("units") == 1)
        skeleton = run.until(lambda p: not p.content(), 10)
        run.says(bool(skeleton), "the skeleton shows while the units are held")
        run.shot("skeleton", skeleton)
        run.stand_in.release("units")
        shown = run.until(lambda p: p.content() and p.tile(COLLECTED_TILE), 30)
        if not run.says(bool(shown), "the word books and the units show with the confirm button"):
            run.shot("no-content")
            return
        run.shot("content", shown)
        row = shown.unit_rows()[0]
        mark = shown.unit_mark(row)
        if not run.says(bool(mark) and not mark[2], "the first unit's mark is unchecked"):
            return
        checked = run.tap_until(mark[:2], lambda p: run.stand_in.calls_to(UNIT_WORDS) and (p.unit_mark(row) or
                                                                                     (0, 0, False))[2], 30, every=3.0)
        course = (run.asked(UNIT_WORDS, "courseId") or [None])[0]
        if not run.says(bool(checked), "the unit's mark checks the unit and asks for its words (course %s)" % course):
            return
        ids = [i for _, i in rp.sample_word_ids(course)]
        # The unit opens by its name.
        name = (mark[0] + size[0] // 2) // 2, row
        opened = run.tap_until(name, lambda p: len(p.word_marks(row)) >= 2, 30, every=3.0)
        if not run.says(bool(opened) and all(m[2] for m in opened.word_marks(row)),
                        "the opened unit shows its words, all checked"):
            run.shot("not-opened")
            return
        run.shot("expanded", opened)
        second = opened.word_marks(row)[1]
        cleared = run.tap_until((second[0] + size[0] // 4, second[1]),
                                lambda p: [m[2] for m in p.word_marks(row)][1:2] == [False], 30, every=3.0)
        run.says(bool(cleared), "a tap on the second word clears it")
        confirm = run.page().confirm()
        dialog = run.tap_until(confirm, lambda p: p.order_tiles(), 30, every=3.0)
        if not run.says(bool(dialog), "\"确认选择\" opens the order dialog"):
            return
        run.shot("order", dialog)
        asked = run.tap_until(dialog.order_tiles()[1], lambda p: run.stand_in.calls_to(HOME_WORDS), 30, every=3.0)
        expected = ids[:1] + ids[2:]
        sent = run.asked(HOME_WORDS, "wordsBasicIdList")[:1]
        order = run.asked(HOME_WORDS, "sequenceType")[:1]
        run.says(bool(asked) and sent == [expected] and order == [2],
                 "\"倒序\" opens the dictation on the home's list (navType 2) of the remaining words %s, reversed %s"
                 % (sent, order))
        stored = rp.preferences(run.home).get("wordsIdCheckList")
        run.says(stored == [str(i) for i in expected], "the chosen ids are stored in order %s" % stored)
    finally:
        run.stop()


def collected_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots, 1, [word_books(0, 0)])
    try:
        shown = run.start(lambda p: p.content() and p.tile(COLLECTED_TILE))
        told = run.choose_order(shown.tile(COLLECTED_TILE), 0)
        said = told and rp.wait_for(lambda: run.app.alive() and run.toasts("暂无单词") == 1, 20)
        run.says(bool(said), "\"收藏本\" without words gives \"暂无单词\" after the order")
    finally:
        run.stop()


def wrong_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots, 5, [word_books(0, 3)])
    try:
        shown = run.start(lambda p: p.content() and p.tile(WRONG_TILE))
        chosen = run.choose_order(shown.tile(WRONG_TILE), 0)
        asked = chosen and rp.wait_for(lambda: run.app.alive() and run.stand_in.calls_to(WRONG_WORDS), 30)
        run.says(bool(asked) and run.stand_in.calls_to(HOME_WORDS) == [],
                 "\"错词本\" opens the spelling exercise on the wrong words, not the home's list")
        shown = asked and run.until(lambda p: p.spelling_shown(), 30)
        run.says(bool(shown), "the spelling page shows")
        if shown:
            run.shot("spelling", shown)
    finally:
        run.stop()


def export_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots, 8, [word_books(3, 0)])
    try:
        shown = run.start(lambda p: p.content() and p.tile(COLLECTED_TILE))
        chosen = run.choose_order(shown.tile(COLLECTED_TILE), 0)
        asked = chosen and rp.wait_for(lambda: run.app.alive() and run.stand_in.calls_to(COLLECTED_PDF), 30)
        run.says(bool(asked), "type 8 with \"收藏本\" reaches the PDF export of the collected words")
        shown = asked and run.until(lambda p: p.export_shown(), 30)
        run.says(bool(shown), "the export page shows with its export button")
        if shown:
            run.shot("export", shown)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        for size in rp.walked_sizes(SIZES):
            dictation_case(check, program, stand_in_program, port, size, shots)
        for case, size in zip((collected_case, wrong_case, export_case), SIZES):
            case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
