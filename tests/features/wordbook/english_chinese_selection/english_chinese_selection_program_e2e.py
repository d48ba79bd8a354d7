#!/usr/bin/env python3
"""The real movra's English-Chinese selection ("/wordbook/english-chinese-selection")
and the exercise summary it ends in ("/wordbook/complete-exercise"), against
the API stand-in program, opened from the unit training modal of the unit
study page on the study unit.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own, so that the words and the ding and
failure clips play in real time (a right answer moves on once its ding has
played). The preferences name book 102 as the current book and its Unit 5
(course 1025: banana, cake, egg, kite, orange, milk, bread, juice) as the
unit last studied. The stand-in gives every word four options, the right
one first. In a window of 1280 x 720 (with MOVRA_E2E_SIZES=all also
400 x 800 and 800 x 1280, each a program run of its own against a fresh
stand-in; the page's window tests draw the selection, its sheet, drawer
and skeleton and the summary at every size):

  modal     "单元训练" on the unit study page opens the training modal;
            "中英互译" opens the selection, whose list fails once
  error     the error view; "重试" asks again and the list shows
  right     banana answered right: after the ding cake follows (the bar's
            position moves on); the green mark lasts no longer than the
            ding, so its picture is kept only when a screenshot caught it
  wrong     cake answered wrong: marked red, the right option revealed,
            the bottom bar's "已加入错词本"
  drawer    the word list button opens the drawer; a tap on banana's row
            shows banana again, its right option still green; the drawer
            again, and a tap on juice's row jumps there
  retry     juice answered right: the retry round brings cake back
            unmarked, still noted in the wrong-word book
  summary   cake answered right ends the round: the summary replaces the
            page, after the stand-in got cake as a wrong word; its row
            shows "已加入错词本" (the only green tick), the others do not
  collect   cake's collect refused once: the failure toasted, the star
            still grey; again: the stand-in gets cake's id, the star orange
  back      "我知道了" shows the unit study page again and clears the
            exercise's hand-over from the preferences

The options are the wide white cards of the page, their marks the theme's
right green and wrong red borders, the drawer its orange current row, the
modal its barrier and the selection's green icon, the summary its orange
"我知道了" capsule and its rows' green ticks and orange stars. Points no
colour marks stand in a table per window size. Taps repeat until their
effect shows, but an answer is tapped once (a second tap would answer the
next word). Screenshots go to the given folder.

usage: english_chinese_selection_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import json
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

LIST = "bookV2/getBookCourseWordExerciseList"
WRONG_BOOK = "userWrongWord/addUserWrongWord"
COLLECT = "userCollectWordV2/addCollectWord"
END_MAP = "bookV2/getBookUnitFastQuestionsEndIdMap"
BOOK, COURSE = 102, 1025
LOCATION = "/wordbook/unit-study?bookId=%d&bookType=1&title=%%E5%%8D%%95%%E5%%85%%83%%E5%%AD%%A6%%E4%%B9%%A0" % BOOK
CURRENT_BOOK = {"autoId": BOOK, "bookName": "三年级下册", "bookType": 1, "bookVersion": "新起点出版社", "grade": 3,
                "stageId": 1, "stageType": 1, "typeId": 11, "typeName": "新起点出版社", "wordsNum": 40}
# The exercise's hand-over to the summary in the preferences.
HAND_OVER = ("wordsIdList", "wordsList")

RIGHT = (0x0B, 0xD0, 0x98)
WRONG = (0xEF, 0x41, 0x48)
ORANGE = (0xF9, 0x84, 0x3A)
GREEN_ICON = (0x3B, 0xB9, 0x8A)   # the modal's "中英互译"
TICK = (0x34, 0xC2, 0x7A)         # the summary's "已加入错词本"

# Points by window size that no colour finds: the unit study bar's
# "单元训练" and the selection's word list button.
TAPS = {
    (400, 800): {"training": (40, 757), "list": (70, 762)},
    (800, 1280): {"training": (86, 1222), "list": (159, 1244)},
    (1280, 720): {"training": (146, 676), "list": (279, 684)},
}
BACK = (20, 22)


def near(pixel, colour, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class Page(rp.WindowPicture):
    """The unit study page, the training modal, the selection or the
    summary as one screenshot showed it."""

    def barrier(self):
        w, h = self.size
        return self.dimmed([(2, h // 3), (w - 3, h // 6)])

    def training_item(self):
        """The modal's "中英互译": its green icon."""
        return self.centre(bytes(GREEN_ICON), 0, 0, self.size[0], self.size[1], minimum=20)

    def unit_study(self):
        """The unit study page: its deep orange "开始学习" button at the
        bottom right, and no barrier."""
        w, h = self.size
        deep = 0
        for y in range(h * 4 // 5, h, 4):
            for x in range(w * 3 // 4, w, 4):
                r, g, b = self.at(x, y)
                deep += 1 if r > 240 and 100 <= g <= 120 and b < 30 else 0
        return deep > 20 and not self.barrier()

    def options(self):
        """The option cards, top first, as (top, bottom, left, right): bands
        of rows white over 60 % of the middle half of the width (the text takes the rest)."""
        w, h = self.size
        bands = []
        for y in range(h // 4, h - 40):
            row = self.rows[y]
            white = sum(1 for x in range(w // 4, w * 3 // 4, 4) if row[3 * x:3 * x + 3] == b"\xff\xff\xff")
            if white * 4 * 10 >= (w // 2) * 6:
                if bands and bands[-1][1] == y - 1:
                    bands[-1][1] = y
                else:
                    bands.append([y, y])
        found = []
        for top, bottom in bands:
            if bottom - top < 20:
                continue
            xs = [x for x in range(w) if self.rows[(top + bottom) // 2][3 * x:3 * x + 3] == b"\xff\xff\xff"]
            # The cards are inset; the bottom bar spans the window.
            if xs[0] > 0 and xs[-1] < w - 1:
                found.append((top, bottom, xs[0], xs[-1]))
        return found

    def option_point(self, index):
        found = self.options()
        if len(found) != 4:
            return None
        top, bottom, left, right = found[index]
        return ((left + right) // 2, (top + bottom) // 2)

    def position(self):
        """The top bar's "1/8" at the top left, as pixels."""
        return b"".join(row[:3 * 80] for row in self.rows[:40])

    def marked(self, colour):
        """How many pixels show a mark colour (the card's border and sign)."""
        return self.count(bytes(colour))

    def unmarked(self):
        return len(self.options()) == 4 and self.marked(RIGHT) < 10 and self.marked(WRONG) < 10

    def wrong_book_note(self):
        """The bottom bar's orange "已加入错词本" between its buttons."""
        w, h = self.size
        return self.box(bytes(ORANGE), w // 4, h - h // 8, w * 3 // 4, h) is not None

    def skeleton(self):
        """Grey bones and no option card."""
        bones = self.sampled(lambda r, g, b: max(r, g, b) - min(r, g, b) < 6 and 225 < r < 242)
        return bones > 150 and not self.options()

    def retry_button(self):
        w, h = self.size
        return self.centre(bytes(ORANGE), 0, h // 4, w, h * 3 // 4, minimum=16)

    def drawer_row(self):
        """The open drawer's current row (top, height): orange down column 3."""
        runs = [run for run in self.column_runs(bytes(ORANGE), 3) if run[1] >= 16]
        return runs[0] if len(runs) == 1 else None

    def confirm(self):
        """The middle of the summary's "我知道了" capsule, or None."""
        w, h = self.size
        rows = [y for y in range(h * 4 // 5, h, 2)
                if sum(1 for _ in rp._aligned(self.rows[y], bytes(ORANGE))) > w // 2]
        return (w // 2, (rows[0] + rows[-1]) // 2) if rows else None

    def summary(self):
        """The summary's "我知道了": a row of the bottom fifth more than half
        orange (its capsule)."""
        return self.confirm() is not None

    def ticks(self):
        """The summary's green ticks (words in the wrong-word book)."""
        return self.blobs(bytes(TICK), minimum=30)

    def stars(self, top, bottom):
        """The orange star of a summary row between `top` and `bottom`."""
        w = self.size[0]
        return self.box(bytes(ORANGE), w * 3 // 4, top, w, bottom) is not None


class Run(rp.ProgramRun):
    """One program run at one window size against a fresh stand-in; the
    preferences also name the current book and its last unit."""

    def __init__(self, check, program, stand_in, size, shots):
        self.check, self.stand_in, self.size, self.shots = check, stand_in, size, shots
        self.name, self.view = "english-chinese-selection", Page
        self.home = tempfile.mkdtemp(prefix="movra-e2e-selection-")
        rp.write_preferences(self.home, {
            "privacy_agreed": True, "auth_token": "e2e-selection-token", "current_book": json.dumps(CURRENT_BOOK),
            "bookUnitList": json.dumps({"selectUnitIndex": 4, "selectCourseId": COURSE})})
        self.app = rp.Movra(program, self.home, [LOCATION])
        self.taps = TAPS[size]
        self.ids = dict(rp.sample_word_ids(COURSE))

    def page(self):
        return self.seen(lambda p: True)

    def toasted(self, text):
        return ("toast: " + text) in self.app.output()

    def open_selection(self):
        """"单元训练", then "中英互译" in the modal, the list failing once."""
        study = self.start(lambda p: p.unit_study())
        self.shot("unit-study", study)
        modal = self.tap_until(self.taps["training"], lambda p: p.barrier() and p.training_item(), 30)
        if not self.says(bool(modal), "\"单元训练\" opens the training modal"):
            return False
        self.shot("modal", modal)
        self.stand_in.add_rule({"path": LIST, "status": 500, "times": 1})
        error = self.tap_until(modal.training_item(), lambda p: not p.barrier() and p.retry_button(), 30)
        if not self.says(bool(error), "\"中英互译\" opens the selection: a failed list shows the error view"):
            self.shot("no-error")
            return False
        self.shot("error", error)
        # The page slides in: each tap goes where the button is now.
        retried = self.tap_found(lambda p: p.retry_button(), lambda p: not p.retry_button())
        self.says(bool(retried), "\"重试\" leaves the error view")
        rp.wait_for(lambda: self.app.alive() and len(self.stand_in.calls_to(LIST)) >= 2, 20)
        course = [rp.call_argument(c, "courseId") for c in self.stand_in.calls_to(LIST)]
        self.says(course == [COURSE] * 2, "the selection asks for the study unit's words %s" % course)
        return True

    def tap_found(self, find, condition, timeout=30, every=3.0):
        """Taps where `find` finds its target on the window now, until
        `condition` holds; returns the window then, or None."""
        last = [None]

        def tapped():
            p = self.page()
            if condition(p):
                return p
            point = find(p)
            if point and (last[0] is None or time.monotonic() - last[0] >= every):
                rp.tap(*point)
                last[0] = time.monotonic()
            return None
        return rp.wait_for(tapped, timeout)

    def answer(self, index, condition, timeout=30):
        """Taps option `index` once the options stand unmarked, then waits
        until `condition` holds: a second tap would answer the next word."""
        before = [None]

        def still(p):
            cards = p.options() if p.unmarked() else None
            same = bool(cards) and cards == before[0]
            before[0] = cards
            return same
        page = self.until(still, 30)
        point = page and page.option_point(index)
        if not point:
            self.shot("no-options")
            return None
        seen = {}

        def effect():
            p = self.page()
            if p.marked(RIGHT) >= 10 or p.marked(WRONG) >= 10:
                seen.setdefault("marked", p)
            if p.marked(WRONG) >= 10:
                seen.setdefault("red", p)
            return p if condition(p, seen) else None
        last = [None]

        def tapped():
            found = effect()
            if found:
                return found
            if last[0] is None:
                rp.tap(*point)
                last[0] = time.monotonic()
            return None
        found = rp.wait_for(tapped, timeout)
        return found, seen.get("marked")

    def clips(self, word):
        return [c for c in self.stand_in.requests() if c["path"].startswith("static/audio/") and word in c["path"]]

    def flow(self):
        if not self.open_selection():
            return False
        first = self.until(lambda p: p.unmarked(), 30)
        if not self.says(bool(first), "banana shows with its four options"):
            self.shot("no-banana")
            return False
        self.shot("english", first)

        # banana right: after the ding cake follows, unmarked, the bar's
        # position moved on. No red shows on the way.
        banana = first.position()
        reds = {}

        def moved_on(p, seen):
            reds.update(seen)
            return p.unmarked() and p.position() != banana
        result = self.answer(0, moved_on)
        found, marked = result if result else (None, None)
        if marked:
            self.shot("right-ding", marked)
        print("note  the green of banana's right answer was %s (%dx%d)" % (
            "caught" if marked else "not caught by a screenshot", *self.size), flush=True)
        if not self.says(bool(found) and "red" not in reds, "after the ding cake follows unmarked"):
            return False

        # cake wrong: red, the right one revealed, the wrong-book note.
        result = self.answer(1, lambda p, seen: p.marked(WRONG) >= 10 and p.marked(RIGHT) >= 10)
        found, marked = result if result else (None, None)
        if not self.says(bool(found), "cake's wrong option is marked red and the right one revealed"):
            return False
        noted = self.until(lambda p: p.wrong_book_note(), 10)
        self.says(bool(noted), "the bottom bar notes \"已加入错词本\"")
        self.shot("wrong", noted or found)

        # The drawer: cake is the current row (index 1), banana above it.
        drawer = self.tap_until(self.taps["list"], lambda p: p.drawer_row(), 20)
        if not self.says(bool(drawer), "the word list button opens the drawer"):
            return False
        # Rows are placed from the current one once the drawer stands open.
        drawer = self.still(lambda p: p.drawer_row(), 15) or drawer
        self.shot("drawer", drawer)
        top, height = drawer.drawer_row()
        banana = (self.size[0] // 5, top - height + height // 2)
        again = self.tap_until(banana, lambda p: p.drawer_row() is None and p.marked(RIGHT) >= 10
                               and p.marked(WRONG) < 10, 20)
        if not self.says(bool(again), "a tap on banana's row shows banana again, its right option still green"):
            self.shot("no-banana-again")
            return False
        self.shot("right", again)

        # The drawer again: banana is the current row (index 0); juice is index 7.
        drawer = self.tap_until(self.taps["list"], lambda p: p.drawer_row(), 20)
        if not self.says(bool(drawer), "the word list button opens the drawer again"):
            return False
        drawer = self.still(lambda p: p.drawer_row(), 15) or drawer
        top, height = drawer.drawer_row()
        juice = (self.size[0] // 5, top + 7 * height + height // 2)
        moved = self.tap_until(juice, lambda p: p.drawer_row() is None and p.unmarked(), 20)
        if not self.says(bool(moved), "a tap on juice's row jumps to juice, unmarked"):
            return False

        # juice right: the retry round brings cake back, unmarked and noted.
        # Only cake's retry shows unmarked with the note: juice is not in the wrong-word book.
        result = self.answer(0, lambda p, seen: p.unmarked() and p.wrong_book_note())
        found, _ = result if result else (None, None)
        if not self.says(bool(found), "after juice the retry round shows cake unmarked, noted in the wrong-word book"):
            self.shot("no-retry")
            return False
        self.shot("retry", found)

        # cake right ends the round: the summary.
        result = self.answer(0, lambda p, seen: p.summary())
        found, _ = result if result else (None, None)
        if not self.says(bool(found), "cake right ends the retry round: the summary shows"):
            self.shot("no-summary")
            return False
        wrong = [i for c in self.stand_in.calls_to(WRONG_BOOK) for i in rp.call_argument(c, "wordsBasicIdList") or []]
        self.says(wrong == [self.ids["cake"]], "the stand-in got cake as the wrong word %s" % wrong)
        return self.summary()

    def summary(self):
        page = self.until(lambda p: p.summary() and len(p.ticks()) == 1, 20)
        if not self.says(bool(page), "the summary shows one word in the wrong-word book"):
            self.shot("summary-no-tick")
            return False
        self.shot("summary", page)
        handed = rp.preferences(self.home)
        self.says(all(key in handed for key in HAND_OVER), "the summary reads the exercise's hand-over")
        left, top, right, bottom = page.ticks()[0]
        row = (top - 20, bottom + 20)
        # "收藏" ends the row, which ends at 95 % of the width.
        star = (self.size[0] * 95 // 100 - 12, (top + bottom) // 2)
        self.stand_in.add_rule({"path": COLLECT, "code": 500, "msg": "收藏失败", "times": 1})
        refused = self.tap_until(star, lambda p: self.toasted("收藏失败"), 20, every=3.0)
        self.says(bool(refused), "a refused collect is toasted")
        kept = self.until(lambda p: not p.stars(*row), 10)
        self.says(bool(kept), "after the refusal cake's star is grey again")
        calls = len(self.stand_in.calls_to(COLLECT))
        collected = self.tap_until(star, lambda p: len(self.stand_in.calls_to(COLLECT)) > calls and p.stars(*row),
                                   20, every=3.0)
        ids = [rp.call_argument(c, "wordsBasicId") for c in self.stand_in.calls_to(COLLECT)]
        self.says(bool(collected) and ids == [self.ids["cake"]] * 2,
                  "the collect sends cake's id and shows the orange star %s" % ids)
        if collected:
            self.shot("collect", collected)
        return True

    def back(self):
        confirm = self.page().confirm()
        study = confirm and self.tap_until(confirm, lambda p: p.unit_study(), 30, every=3.0)
        if self.says(bool(study), "\"我知道了\" shows the unit study page again"):
            self.shot("back", study)
        def kept():
            prefs = rp.preferences(self.home)
            return [key for key in HAND_OVER if key in prefs]
        cleared = rp.wait_for(lambda: not kept(), 10)
        self.says(bool(cleared), "\"我知道了\" clears the hand-over %s" % kept())


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in rp.walked_sizes(TAPS):
            run = Run(check, program, rp.StandIn(stand_in_program, port), size, shots)
            try:
                if run.flow():
                    run.back()
            finally:
                run.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
