#!/usr/bin/env python3
"""The real movra's spelling exercise ("/wordbook/spell-exercise") against
the API stand-in program, opened from the unit training modal of the unit
study page on the study unit.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own, so that the words, the splits and
the feedback clips play in real time. The preferences name book 102 as the
current book and its Unit 5 (course 1025: banana, cake, egg, kite, orange,
milk, bread, juice) as the unit last studied. In a window of 1280 x 720
(with MOVRA_E2E_SIZES=all also 400 x 800 and 800 x 1280, each a program run
of its own against a fresh stand-in; the page's window tests draw each
mode, the sheet and the drawer at every size):

  modal     "单元训练" on the unit study page opens the training modal;
            "单词拼写" opens the exercise, whose list fails once
  error     the error view; "重试" with the list held shows the skeleton
  skeleton  the list released: banana's syllable boxes and chips
  syllable  banana spelled in a wrong order: the boxes judged wrong, then
            cleared; in the right order: judged right, banana shown whole,
            and with "自动下一个" cake follows, a word of one syllable
  phonics   the "自然拼读" tab: cake's letter groups spelled right; egg follows
  letters   the "字母拼写" tab: egg typed wrong and confirmed (red), then
            right (green); kite follows
  collect   the star sends kite's id, toasts "已收藏"
  sheet     the gear opens the settings sheet, Escape closes it
  drawer    the word list button opens the drawer at kite's row; a tap on
            juice's row jumps there and closes it
  back      back shows the unit study page again, and the stand-in gets
            the words spelled wrong: banana and egg

The chips are found by their white or light orange faces and told apart
by their text colours (the stand-in's study colours in word order), the
boxes' and the typed answer's judgement by the theme's right green and
wrong red, the sheet and the modal by the dimming barrier, the drawer by
its orange current row. The window is read straight from the display, as
a wrong answer's judgement shows for half a second only. Points no colour
marks stand in a table per window size. Taps repeat until their effect
shows. Screenshots go to the given folder.

usage: spell_exercise_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import json
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

LIST = "bookV2/getBookCourseWordExerciseList"
COLLECT = "userCollectWordV2/addCollectWord"
WRONG_BOOK = "userWrongWord/addUserWrongWord"
UNITS = "bookV2/getBookCourseIndexInitData"
BOOK, COURSE = 102, 1025
LOCATION = "/wordbook/unit-study?bookId=%d&bookType=1&title=%%E5%%8D%%95%%E5%%85%%83%%E5%%AD%%A6%%E4%%B9%%A0" % BOOK
CURRENT_BOOK = {"autoId": BOOK, "bookName": "三年级下册", "bookType": 1, "bookVersion": "新起点出版社", "grade": 3,
                "stageId": 1, "stageType": 1, "typeId": 11, "typeName": "新起点出版社", "wordsNum": 40}

# The stand-in's study colours, in word order: the chips' texts.
STUDY_COLOURS = [(0x42, 0xA5, 0xF5), (0xEF, 0x53, 0x50), (0x66, 0xBB, 0x6A), (0xFF, 0xA7, 0x26)]
RIGHT = (0x0B, 0xD0, 0x98)
WRONG = (0xEF, 0x41, 0x48)
ORANGE = (0xF9, 0x84, 0x3A)
FREE = b"\xff\xff\xff"      # a free option chip's face
USED_RGB = (0xFF, 0xEE, 0xE6)  # a placed one's
USED = bytes(USED_RGB)
WHITE = b"\xff\xff\xff"
PURPLE = (141, 91, 239)     # the modal's "单词拼写" icon

# Points by window size that no colour finds: the unit study bar's
# "单元训练", the tab pill's three tabs, the nav bar's star and gear, the
# bottom bar's word list button.
TAPS = {
    (400, 800): {"training": (40, 757), "tabs": ((103, 102), (200, 102), (297, 102)), "star": (337, 21),
                 "gear": (374, 21), "list": (75, 774)},
    (800, 1280): {"training": (86, 1222), "tabs": ((240, 149), (400, 149), (560, 149)), "star": (737, 21),
                  "gear": (774, 21), "list": (175, 1254)},
    (1280, 720): {"training": (146, 676), "tabs": ((384, 88), (640, 88), (895, 88)), "star": (1217, 21),
                  "gear": (1254, 21), "list": (294, 694)},
}
BACK = (20, 22)


def near(pixel, colour, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def grab_window(size):
    """The window's pixels as RGB rows straight from the display: the
    answer's judgement shows for half a second, shorter than an ImageMagick
    screenshot takes on a loaded machine."""
    rows = rp.grab_rows(0, 0, *size)
    if rows is None:
        raise AssertionError("the display gave no picture")
    return rows


class Page(rp.WindowPicture):
    """The unit study page, the training modal or the spelling page as one
    screenshot showed it."""

    def __init__(self, size):
        self.size = size
        self.rows = grab_window(size)
        self.pixels = b"".join(self.rows)

    def points(self, colour, top, bottom, tolerance=24, step=2):
        w = self.size[0]
        return [(x, y) for y in range(top, bottom, step) for x in range(0, w, step)
                if near(self.at(x, y), colour, tolerance)]

    def chip_faces(self):
        """The boxes of the option chips, free (white) or placed (light
        orange), below the answer boxes and above the bottom bar: patches
        wider than high."""
        w, h = self.size
        faces = []
        for fill in (FREE, USED):
            faces += [b for b in self.blobs(fill, minimum=300)
                      if b[1] > h // 3 and 16 < b[3] - b[1] < 120 and b[2] - b[0] > b[3] - b[1]
                      and b[2] - b[0] < w // 3]
        return faces

    def chip_colour(self, face):
        """The index of the study colour a chip's text is drawn in, or None:
        the colour most of its text pixels are near (the text's smoothed
        edges are tinted every way)."""
        left, top, right, bottom = face
        votes = [0] * len(STUDY_COLOURS)
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                pixel = self.at(x, y)
                distance, index = min((sum(abs(a - b) for a, b in zip(pixel, c)), i)
                                      for i, c in enumerate(STUDY_COLOURS))
                votes[index] += distance < 60
        best = max(range(len(votes)), key=lambda i: votes[i])
        return best if votes[best] >= 3 else None

    def chips(self, count):
        """The centres of the option chips of the first `count` study
        colours, in word order, or None while one is missing."""
        by_colour = {}
        for face in self.chip_faces():
            by_colour.setdefault(self.chip_colour(face), face)
        if any(i not in by_colour for i in range(count)):
            return None
        return [((b[0] + b[2]) // 2, (b[1] + b[3]) // 2) for b in (by_colour[i] for i in range(count))]

    def chip_used(self, point):
        """A placed chip is drawn in light orange inside an orange border."""
        x, y = point
        return any(b[0] <= x <= b[2] and b[1] <= y <= b[3] for b in self.chip_faces()
                   if self.at(b[0] + (b[2] - b[0]) // 6, (b[1] + b[3]) // 2) == USED_RGB)

    def judged(self, colour):
        """How many pixels show the judgement colour (the boxes' borders,
        the typed answer's text)."""
        return self.count(bytes(colour))

    def barrier(self):
        """A modal's dimming barrier: the settings sheet reaches high up in
        a wide window, so the points lie under the bar."""
        w, h = self.size
        return self.dimmed([(2, h // 12), (w - 3, h // 12)])

    def training_item(self):
        """The modal's "单词拼写": its purple icon."""
        return self.centre(bytes(PURPLE), 0, 0, self.size[0], self.size[1], minimum=20)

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

    def skeleton(self):
        """Grey bones and no chip."""
        bones = self.sampled(lambda r, g, b: max(r, g, b) - min(r, g, b) < 6 and 225 < r < 242)
        return bones > 150 and self.chips(1) is None

    def retry_button(self):
        """The error view's "重试", once the page has come to rest: the
        orange button in the middle of the window."""
        w, h = self.size
        found = self.centre(bytes(ORANGE), 0, h // 4, w, h * 3 // 4, minimum=16)
        return found if found and abs(found[0] - w // 2) <= 1 else None

    def answer_line(self, top):
        """The typed answer's orange line: a row below `top` whose orange
        spans 60 % of the width or more."""
        w, h = self.size
        for y in range(top, h * 3 // 4):
            found = self.box(bytes(ORANGE), 0, y, w, y + 1)
            if found and (found[2] - found[0]) * 10 >= w * 6:
                return True
        return False

    def drawer_row(self):
        """The open drawer's current row (top, height): orange down column 3."""
        runs = [run for run in self.column_runs(bytes(ORANGE), 3) if run[1] >= 16]
        return runs[0] if len(runs) == 1 else None

    def drawer_row_box(self):
        """The box of the drawer's current row, which grows while the
        drawer slides in."""
        row = self.drawer_row()
        return row and self.box(bytes(ORANGE), 0, row[0], self.size[0], row[0] + row[1])


class Run(rp.ProgramRun):
    """One program run at one window size against a fresh stand-in; the
    preferences also name the current book and its last unit."""

    def __init__(self, check, program, stand_in, size, shots):
        self.check, self.stand_in, self.size, self.shots = check, stand_in, size, shots
        self.name, self.view = "spell-exercise", Page
        self.home = tempfile.mkdtemp(prefix="movra-e2e-spell-")
        rp.write_preferences(self.home, {
            "privacy_agreed": True, "auth_token": "e2e-spell-token", "current_book": json.dumps(CURRENT_BOOK),
            "bookUnitList": json.dumps({"selectUnitIndex": 4, "selectCourseId": COURSE})})
        self.app = rp.Movra(program, self.home, [LOCATION])
        self.taps = TAPS[size]
        self.ids = dict(rp.sample_word_ids(COURSE))

    def page(self):
        return self.seen(lambda p: True)

    def toasted(self, text):
        return ("toast: " + text) in self.app.output()

    def place(self, point, placed):
        """Taps the chip at `point` until `placed` holds for the window."""
        return self.tap_until(point, placed, 20, every=3.0)

    def open_exercise(self):
        """"单元训练", then "单词拼写" in the modal, the list failing once."""
        study = self.start(lambda p: p.unit_study())
        self.shot("unit-study", study)
        modal = self.tap_until(self.taps["training"], lambda p: p.barrier() and p.training_item(), 30)
        if not self.says(bool(modal), "\"单元训练\" opens the training modal"):
            return False
        self.shot("modal", modal)
        self.stand_in.add_rule({"path": LIST, "status": 500, "times": 1})
        error = self.tap_until(modal.training_item(), lambda p: not p.barrier() and p.retry_button(), 30)
        if not self.says(bool(error), "\"单词拼写\" opens the exercise: a failed list shows the error view"):
            self.shot("no-error")
            return False
        self.shot("error", error)
        self.stand_in.add_rule({"path": LIST, "hold": "words", "times": 1})
        skeleton = self.tap_until(error.retry_button(), lambda p: p.skeleton(), 30, every=4.0)
        if self.says(bool(skeleton) and self.stand_in.holding("words"),
                     "\"重试\" shows the skeleton while the list is held"):
            self.shot("skeleton", skeleton)
        self.stand_in.release("words")
        # The failed call and the retried one, logged once answered.
        rp.wait_for(lambda: len(self.stand_in.calls_to(LIST)) >= 2, 20)
        course = [rp.call_argument(c, "courseId") for c in self.stand_in.calls_to(LIST)]
        self.says(course == [COURSE] * 2, "the exercise asks for the study unit's words %s" % course)
        return True

    def syllables(self):
        """banana wrong, then right; cake follows."""
        page = self.until(lambda p: p.chips(3), 30)
        if not self.says(bool(page), "banana's three syllable chips show"):
            self.shot("no-chips")
            return False
        self.shot("syllable", page)
        ba, na1, na2 = page.chips(3)
        # "na", "ba", "na": judged wrong, then cleared.
        for point in (na1, ba):
            if not self.place(point, lambda p, at=point: p.chip_used(at)):
                return self.says(False, "a syllable chip is placed")
        wrong = [None]

        def judged_then_cleared(p):
            if p.judged(WRONG) > 20:
                wrong[0] = wrong[0] or p
            return wrong[0] is not None and not p.chip_used(ba) and not p.chip_used(na1)
        cleared = self.place(na2, judged_then_cleared)
        if not self.says(bool(cleared), "a wrong order is judged wrong, then the boxes are cleared"):
            self.shot("not-cleared")
        if wrong[0]:
            self.shot("syllable-wrong", wrong[0])
        self.says(bool(rp.wait_for(lambda: self.toasted("已加入错词本"), 20)), "the wrong word is toasted")
        # "ba", "na", "na": judged right, shown whole, and cake follows.
        for point in (ba, na1):
            if not self.place(point, lambda p, at=point: p.chip_used(at)):
                return self.says(False, "a syllable chip is placed again")
        seen = {}

        def right_then_cake(p):
            if p.judged(RIGHT) > 20:
                seen.setdefault("right", p)
            elif "right" in seen and p.chips(3):
                seen.setdefault("whole", p)
            return "right" in seen and p.chips(1) is None and p.judged(RIGHT) == 0
        cake = self.place(na2, right_then_cake)
        self.says("right" in seen, "the right order is judged right")
        self.says("whole" in seen, "banana is then shown whole over its chips")
        if "right" in seen:
            self.shot("syllable-right", seen["right"])
        if not self.says(bool(cake), "with \"自动下一个\" cake follows: one syllable, no chips"):
            self.shot("no-cake")
            return False
        self.shot("syllable-single", cake)
        return True

    def phonics(self):
        """The phonics tab: cake's letter groups right; egg follows."""
        page = self.tap_until(self.taps["tabs"][1], lambda p: p.chips(4), 30)
        if not self.says(bool(page), "\"自然拼读\" shows cake's four letter group chips"):
            self.shot("no-phonics")
            return False
        self.shot("phonics", page)
        chips = page.chips(4)
        for point in chips[:3]:
            if not self.place(point, lambda p, at=point: p.chip_used(at)):
                return self.says(False, "a letter group chip is placed")
        seen = {}

        def right_then_egg(p):
            if p.judged(RIGHT) > 20:
                seen.setdefault("right", p)
            return "right" in seen and p.chips(2) and not p.chips(3) and p.judged(RIGHT) == 0
        egg = self.place(chips[3], right_then_egg)
        self.says("right" in seen, "cake's letter groups are judged right")
        if not self.says(bool(egg), "egg follows with its two letter groups"):
            return False
        return True

    def letters(self):
        """The letter tab: egg typed wrong, then right; kite follows."""
        below = self.taps["tabs"][2][1] + 30
        page = self.tap_until(self.taps["tabs"][2], lambda p: p.chips(1) is None and p.answer_line(below), 30)
        if not self.says(bool(page), "\"字母拼写\" shows the typed answer's line"):
            return False
        self.shot("letters", page)
        wrong = None
        for _ in range(3):
            rp.type_text("eeg")
            rp.press_key("Return")
            wrong = self.until(lambda p: p.judged(WRONG) > 10, 10)
            if wrong:
                break
            for _ in range(4):
                rp.press_key("BackSpace")
        if not self.says(bool(wrong), "a wrong word typed and confirmed is red"):
            return False
        self.shot("letters-wrong", wrong)
        for _ in range(4):
            rp.press_key("BackSpace")
        rp.type_text("egg")
        rp.press_key("Return")
        right = self.until(lambda p: p.judged(RIGHT) > 10, 10)
        if not self.says(bool(right), "the right word typed and confirmed is green"):
            return False
        self.shot("letters-right", right)
        kite = self.until(lambda p: p.judged(RIGHT) == 0 and p.judged(WRONG) == 0, 20)
        self.says(bool(kite), "kite follows with an empty answer")
        return bool(kite)

    def collect(self):
        sent = self.tap_until(self.taps["star"], lambda p: self.stand_in.calls_to(COLLECT), 20, every=3.0)
        ids = [rp.call_argument(c, "wordsBasicId") for c in self.stand_in.calls_to(COLLECT)]
        self.says(bool(sent) and ids == [self.ids["kite"]], "the star sends kite's id once %s" % ids)
        self.says(bool(rp.wait_for(lambda: self.toasted("已收藏"), 20)), "the collect is toasted \"已收藏\"")
        self.shot("collect")

    def sheet(self):
        sheet = self.tap_until(self.taps["gear"], lambda p: p.barrier(), 20)
        if not self.says(bool(sheet), "the gear opens the settings sheet"):
            return
        self.shot("sheet", sheet)
        closed = wait_pressing("Escape", lambda: self.seen(lambda p: not p.barrier()))
        self.says(bool(closed), "Escape closes the sheet")

    def drawer(self):
        before = [None]

        def at_rest(p):
            """The current row as in the picture before: the drawer is open."""
            row = p.drawer_row_box()
            still = row is not None and row == before[0]
            before[0] = row
            return still
        drawer = self.tap_until(self.taps["list"], at_rest, 20, every=4.0)
        if not self.says(bool(drawer), "the word list button opens the drawer"):
            return
        self.shot("drawer", drawer)
        top, height = drawer.drawer_row()
        left, _, right, _ = drawer.drawer_row_box()
        current = 3  # kite
        juice = ((left + right) // 2, top + (7 - current) * height + height // 2)
        clip = "static/audio/word_juice.mp3"
        earlier = self.stand_in.calls_to(clip)
        moved = self.tap_until(juice, lambda p: p.drawer_row() is None, 20)
        self.says(bool(moved), "a tap on juice's row closes the drawer")
        read = rp.wait_for(lambda: self.app.alive() and self.stand_in.calls_to(clip), 20)
        self.says(earlier == [] and bool(read), "the page jumps to juice and reads it aloud")

    def back(self):
        study = self.tap_until(BACK, lambda p: p.unit_study(), 30, every=3.0)
        self.says(bool(study), "back shows the unit study page again")
        sent = rp.wait_for(lambda: self.app.alive() and self.stand_in.calls_to(WRONG_BOOK), 20) or []
        ids = [i for c in sent for i in rp.call_argument(c, "wordsBasicIdList") or []]
        expected = [self.ids["banana"], self.ids["egg"]]
        self.says(ids == expected, "the stand-in gets the words spelled wrong %s (expected %s)" % (ids, expected))

    def flow(self):
        if self.open_exercise() and self.syllables() and self.phonics() and self.letters():
            self.collect()
            self.sheet()
            self.drawer()
        self.back()


def wait_pressing(key, condition, timeout=20, every=2.0):
    """Presses `key` until `condition` holds, at most once per `every` s."""
    last = [None]

    def pressed():
        value = condition()
        if value:
            return value
        now = time.monotonic()
        if last[0] is None or now - last[0] >= every:
            rp.press_key(key)
            last[0] = now
        return None
    return rp.wait_for(pressed, timeout)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    sizes = rp.walked_sizes(TAPS)
    if os.environ.get("CALIB_SIZES"):
        sizes = [tuple(map(int, s.split("x"))) for s in os.environ["CALIB_SIZES"].split(",")]
    with rp.session_keyring(), rp.SoundServer():
        for size in sizes:
            run = Run(check, program, rp.StandIn(stand_in_program, port), size, shots)
            try:
                run.flow()
            finally:
                run.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
