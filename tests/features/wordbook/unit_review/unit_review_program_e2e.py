#!/usr/bin/env python3
"""The real movra's unit study and unit review, opened from the wordbook
home, against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own. Two program runs at 1280 x 720.

The unit study of book 101 (units of the stand-in's sample words, and a
last unit without courseId):

  skeleton   the home's "单元学习" opens the unit study; its placeholder
             stays while the stand-in holds the units
  words      the first unit's words, its tab selected in the bar
  unit       a tap on "Unit 2 My Family" asks for that unit's words, and
             the unit is remembered in the preferences
  filter     the filter menu's "收藏" (scrolled to with the wheel) asks for
             the collected words: none, the empty page; "全部" brings the
             words back
  cover      "遮中文" hides the meanings, "无遮盖" shows them again
  collect    a tap selects "father" and opens its tiles; the collect tile
             sends its id and shows it collected
  study      "开始学习" opens the word learning of the unit at "father";
             back, the same unit shows with the word still selected
  quick      "快速刷词" opens the fast learning of the unit's cards at
             "father"
  long unit  back, "Unit 7 Clothes" (21 words) shows "词数：21" over its
             first page of 20: its count as drawn for an empty page of 21
             (a rule), which "Unit 6 Numbers"'s 20 is not; the list
             scrolled to its end asks for the rest from the first page's
             last entry, and a tap on its last row plays "wear", the 21st
             word

The unit review of book 104, whose review days are fixed: "9月1日" (15
words), "9月2日" (16), "9月3日" (3):

  skeleton   the home's review button opens the unit review; its
             placeholder stays while the stand-in holds the review days
  days       the first day's words; a tap on "9月3日" asks for that day's
             three words
  quick      a word's row selected, "快速复习" opens the fast learning at
             that word; "认识" on the three cards, the summary, back: the
             day's progress reaches the stand-in (the three words
             reviewed), the list reloads in place on the same day with the
             reviewed badges on its rows, and no row stays selected
  empty      the review days gone (a rule): back from the review method
             page the list reloads silently to the empty page

The stand-in's fast cards of a review come from the pupil's learned words,
and book 104 has none, so the script answers the cards of "9月3日" itself.
The unit review's placeholder and its reloaded list are shot at 400 x 800
and 800 x 1280 too, by resizing the window; the unit study's placeholder,
the lists and the empty pages only with MOVRA_E2E_SIZES=all (the pages'
window tests draw them at each size). Taps repeat until their effect
shows. Screenshots go to the given folder.

usage: unit_review_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import json
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

BOOK = 104
CATALOGUE = "book/bookStageDataList"
TODAY = "userDailyLearn/getTodayHomeReview"
DAYS = "userDailyLearn/getReviewDateList"
WORDS = "userDailyLearn/getReviewList"
FAST_CARDS = "userDailyLearn/userReviewFastQuestionsList"
REVIEWED = "userDailyLearn/addReviewedWord"
METHOD_PICTURES = "app/static/aibihaosi-show1.png"
INDEX = "bookV2/getBookCourseIndexInitData"
UNIT_PAGE = "bookV2/getBookCourseWordsListByPage"
COLLECT = "userCollectWordV2/addCollectWord"
WORD_LEARNING = "bookV2/getBookCourseWordsDetailTopListAndIndex"
UNIT_CARDS = "bookV2/getBookUnitFastQuestionsList"
STUDY_BOOK = 101
SECOND_UNIT = 1012
TWENTY_UNIT, LONG_UNIT = 1016, 1017
FATHER = rp.sample_word_id("father")
MAIN = (1280, 720)
OTHERS = ((400, 800), (800, 1280))
# The other sizes of a walk of every size (MOVRA_E2E_SIZES=all), for the
# states the pages' window tests draw at each size.
WALKED_OTHERS = tuple(size for size in rp.walked_sizes((MAIN,) + OTHERS) if size != MAIN)

CURRENT_BOOK = {"autoId": BOOK, "bookCover": "{{baseUrl}}static/image/cover_104.png", "bookName": "四年级下册",
                "bookType": 1, "bookVersion": "新起点出版社", "grade": 4, "stageId": 1, "stageType": 1,
                "typeId": 11, "typeName": "新起点出版社", "wordsNum": 34}
STUDY_BOOK_BEAN = {"autoId": STUDY_BOOK, "bookCover": "{{baseUrl}}static/image/cover_101.png",
                   "bookName": "三年级上册", "bookType": 1, "bookVersion": "新起点出版社", "grade": 3, "stageId": 1,
                   "stageType": 1, "typeId": 11, "typeName": "新起点出版社", "wordsNum": 108}
PREFERENCES = {"privacy_agreed": True, "auth_token": "e2e-unit-review-token", "domain_key": "sd-1001",
               "nick_name": "林小明", "wordIndexStepsShow": 2, "wordDetailsStepsShow": 2}

# Window pixels at 1280 x 720 that no colour finds: the home's review
# button, the day tabs in the bar, the first row of the list, the bar's
# "快速复习", the review-logic button, the back arrow.
POINTS = {"review": (500, 470), "days": [(560, 22), (640, 22), (720, 22)], "first_row": (300, 160),
          "quick": (666, 685), "method": (1240, 22), "back": (22, 22),
          # The unit study's: the first two unit tabs in the bar, the filter
          # capsule, a point its open menu covers, the menu's rows (all five
          # show), the second word's row and its collect tile once expanded.
          "units": [(85, 21), (234, 21)], "filter": (1229, 71), "menu": (1216, 150),
          "filters": {"全部": (1216, 116), "收藏": (1216, 248)}, "second_row": (300, 240), "collect": (1245, 302),
          # The tabs of "Unit 6 Numbers" and "Unit 7 Clothes", the "词数：" label
          # (left, top, width, height), a point of the list and one of its
          # lowest row when scrolled to the end.
          "twenty_unit": (912, 21), "long_unit": (1063, 21), "count": (14, 60, 110, 22), "list": (300, 400),
          "last_row": (300, 560)}

ORANGE_TINT = b"\xff\xee\xe6"   # a selected row's ground
DIVIDER = b"\xda\xda\xda"       # the line between a row's word and its meanings
BADGE_BLUE = b"\x5b\x8d\xef"    # the reviewed badge
LETTER_BLUE = b"\x1e\x88\xe5"   # the words' blue letters
KNOW = b"\x33\xc7\x78"          # the fast learning's "认识"
FAST_ORANGE = b"\xf9\x84\x3a"   # the fast learning's wide buttons
UNDERLINE = FAST_ORANGE         # the selected unit tab's underline
HEADER = (255, 235, 224)        # both pages' bar


def orange(r, g, b):
    """The theme's orange gradients, from #FFC700 to #F46B00."""
    return r >= 235 and 100 <= g <= 205 and b <= 60


def emphasised(r, g, b):
    """The bottom bars' emphasised half, #F46B00 to #FF7000."""
    return r >= 240 and 100 <= g <= 118 and b <= 14


def bone(r, g, b):
    """A skeleton's bone grey, or its sweeping highlight."""
    return r == g == b and 225 <= r <= 252


def middle(box):
    return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


def distinct_words():
    """The sample words in file order, each once: (name, id, meaning)."""
    seen = {}
    with open(rp.SAMPLE_WORDS, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if parts[1] not in seen:
                seen[parts[1]] = (parts[1], 5001 + len(seen), parts[4])
    return list(seen.values())


def unit_entries(course):
    """(word, autoId) of a sample unit's entries in order: the stand-in
    numbers the rows of its word table from 80001."""
    entries = []
    with open(rp.SAMPLE_WORDS, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
    for index, parts in enumerate(rows):
        if parts[0] == str(course):
            entries.append((parts[1], 80001 + index))
    return entries


def third_day():
    """The three words of "9月3日": the 32nd to 34th distinct sample words."""
    return distinct_words()[31:34]


def fast_cards_rule(words):
    cards = [{"isknow": None, "collectStatus": 0, "masterStatus": 0, "wordBasicId": word_id, "wordImg": None,
              "wordName": name, "wordSymbolEn": "", "wordTranslateList": [meaning],
              "wordVoiceEn": "{{baseUrl}}static/audio/word_%s.mp3" % name, "wordVoiceUs": None,
              "wordVideoCover": None, "wordsVideo": None}
             for name, word_id, meaning in words]
    return {"path": FAST_CARDS, "data": cards}


class Page(rp.WindowPicture):
    def home(self):
        """The home's book card: its review button's orange."""
        x, y = POINTS["review"]
        if self.size != MAIN:
            return False
        r, g, b = self.at(x, y)
        return r > 235 and 100 < g < 215 and b < 80

    def region(self, x, y, width, height):
        """The pixels of a rectangle, row by row."""
        return b"".join(row[3 * x:3 * (x + width)] for row in self.rows[y:y + height])

    def standing(self):
        """The page has slid in: its bar's ground reaches both edges."""
        w, _ = self.size
        return self.at(3, 3) == HEADER and self.at(w - 3, 3) == HEADER

    def bones(self):
        """Whether grey bones cover a good part of the window."""
        return self.sampled(lambda r, g, b: max(r, g, b) - min(r, g, b) < 6
                            and 225 <= r <= 240) * 16 > self.size[0] * self.size[1] // 30

    def skeleton(self):
        """The shimmering placeholder laid out for this size: grey bones, no
        list, and the bone of the cover labels at the right edge (a frame
        or two after a resize the bones keep the old size's places)."""
        w, h = self.size
        right = any(bone(*self.at(x, y)) for y in range(40, h // 4) for x in range(w - 60, w - 8, 2))
        return self.standing() and right and self.word_rows() == 0 and self.bones()

    def word_rows(self):
        """The word rows drawn: the runs of the line between a row's word
        and its meanings (a selected row's stands a pixel or two aside)."""
        w, h = self.size
        columns = {}
        for y in range(h // 12, h, 4):
            for x in rp._aligned(self.rows[y], DIVIDER):
                columns[x] = columns.get(x, 0) + 1
        if not columns:
            return 0
        middle = max(columns, key=columns.get)
        near = range(max(0, middle - 3), min(w, middle + 4))
        runs, length = 0, 0
        for y in range(h // 12, h + 1):
            if y < h and any(self.rows[y][3 * x:3 * x + 3] == DIVIDER for x in near):
                length += 1
                continue
            runs += 1 if length > 30 else 0
            length = 0
        return runs

    def patches(self, predicate, step=3, minimum=40, fill=0.5):
        """The boxes (left, top, right, bottom) of the filled patches of
        pixels that `predicate` holds for, on a grid of `step`, top first."""
        w, h = self.size
        cols, rows = w // step, h // step
        hit = [[predicate(*self.rows[j * step][3 * i * step:3 * i * step + 3]) for i in range(cols)]
               for j in range(rows)]
        seen = [[False] * cols for _ in range(rows)]
        found = []
        for j in range(rows):
            for i in range(cols):
                if not hit[j][i] or seen[j][i]:
                    continue
                stack, cells = [(j, i)], 0
                seen[j][i] = True
                x0, y0, x1, y1 = i, j, i, j
                while stack:
                    b, a = stack.pop()
                    cells += 1
                    x0, y0, x1, y1 = min(x0, a), min(y0, b), max(x1, a), max(y1, b)
                    for nb, na in ((b + 1, a), (b - 1, a), (b, a + 1), (b, a - 1)):
                        if 0 <= nb < rows and 0 <= na < cols and hit[nb][na] and not seen[nb][na]:
                            seen[nb][na] = True
                            stack.append((nb, na))
                if cells >= minimum and cells >= fill * (x1 - x0 + 1) * (y1 - y0 + 1):
                    found.append((x0 * step, y0 * step, x1 * step + step - 1, y1 * step + step - 1))
        return sorted(found, key=lambda b: (b[1], b[0]))

    def unit_buttons(self):
        """The home's "单元学习" and review capsules, side by side."""
        w, _ = self.size
        pills = [b for b in self.patches(orange) if b[2] - b[0] >= w // 8 and 20 <= b[3] - b[1] <= 80]
        for left in pills:
            for right in pills:
                if right[0] > left[2] and abs(right[1] - left[1]) <= 6 and abs(right[3] - left[3]) <= 6:
                    return [left, right]
        return []

    def bottom_button(self):
        """The bottom bar's emphasised half ("开始学习", "深度复习")."""
        w, h = self.size
        found = [b for b in self.patches(emphasised) if b[1] >= h * 3 // 4 and b[2] - b[0] >= w // 10]
        return found[-1] if found else None

    def words_shown(self):
        """Pixels of the words' blue letters."""
        return self.count(LETTER_BLUE)

    def badges(self):
        """The reviewed badges: separate patches of the badge's blue."""
        return len(self.blobs(BADGE_BLUE, minimum=30))

    def empty(self):
        """No rows and no placeholder: the empty page."""
        return self.standing() and self.word_rows() == 0 and self.count(BADGE_BLUE) == 0 and not self.bones()

    def selected_rows(self):
        return self.count(ORANGE_TINT)

    def fast_learning(self):
        return self.count(KNOW) > 1500

    def summary(self):
        w, h = self.size
        found = self.box(FAST_ORANGE, 0, h * 3 // 4, w, h)
        return found is not None and found[2] - found[0] > w // 3 and self.count(KNOW) < 100


class Run(rp.ProgramRun):
    """The program from its home at the main size; `name` names the shots."""

    def __init__(self, check, program, stand_in, shots, name="unit-review"):
        self.check = check
        self.stand_in = stand_in
        self.size = MAIN
        self.shots = shots
        self.name = name
        self.view = Page
        self.home = tempfile.mkdtemp(prefix="movra-e2e-%s-" % name)
        rp.write_preferences(self.home, PREFERENCES)
        self.app = rp.Movra(program, self.home)

    def resize(self, size):
        self.size = size
        self.app.resize(*size)

    def tap_found(self, find, effect, timeout=30, every=3.0):
        """Taps where `find` places its target on the window now until
        `effect` holds for it, at most once per `every` seconds."""
        last = [None]

        def tapped():
            page = self.seen(lambda p: True)
            if effect(page):
                return page
            now = time.monotonic()
            point = find(page)
            if point and (last[0] is None or now - last[0] >= every):
                rp.tap(*point)
                last[0] = now
            return None
        return rp.wait_for(tapped, timeout)

    def at_sizes(self, state, condition, others=OTHERS):
        """`condition` at the `others` sizes, shot, and back at the main size."""
        for size in others:
            self.resize(size)
            # A window still growing shows black where it is not drawn yet.
            shown = self.still(lambda p: condition(p) and p.count(b"\x00\x00\x00") < 1000)
            if self.says(bool(shown), "%s shows" % state):
                self.shot(state, shown)
        self.resize(MAIN)
        return self.still(condition)

    def placeholders(self, what, others=OTHERS):
        """The placeholder shot at the `others` sizes and the main one while
        a request is held. The held request fails once the client's limit
        passes: no more than a few seconds at each size."""
        for size in others + (MAIN,):
            self.resize(size)
            skeleton = self.until(lambda p: p.skeleton() and p.count(b"\x00\x00\x00") < 1000, 6)
            if self.says(bool(skeleton), "the placeholder shows while %s are held" % what):
                self.shot("skeleton", skeleton)

    def days_asked(self):
        return [rp.call_argument(c, "studyDay") for c in self.stand_in.calls_to(WORDS)]

    def reviewed_ids(self):
        return [i for c in self.stand_in.calls_to(REVIEWED) for i in rp.call_argument(c, "wordsBasicIdList") or []]

    def open_review(self):
        """The home at the main size, then its review button until the
        stand-in holds the review days."""
        for _ in range(8):
            self.resize(MAIN)
            if self.until(lambda p: p.home(), 4):
                break
        else:
            self.shot("no-home")
            return False
        held = rp.tap_until(*POINTS["review"], lambda: self.app.alive() and self.stand_in.waiting_at("days") == 1,
                            30, every=3.0)
        return self.says(bool(held), "the home's review button opens the unit review, which asks for its days")

    def flow(self):
        if not self.open_review():
            return
        self.placeholders("the review days")
        self.stand_in.release("days")

        first = self.until(lambda p: p.word_rows() >= 3 and self.days_asked()[:1] == [901], 30)
        if not self.says(bool(first), "the first day's words follow"):
            self.shot("no-days")
            return
        self.shot("days", self.still(lambda p: p.word_rows() >= 3))
        third = self.tap_until(POINTS["days"][2], lambda p: 903 in self.days_asked() and p.word_rows() == 3, 30, every=3.0)
        if not self.says(bool(third), "\"9月3日\" asks for that day's three words and shows them"):
            self.shot("no-third-day")
            return
        self.shot("third-day", self.still(lambda p: p.word_rows() == 3))
        self.at_sizes("third-day", lambda p: p.word_rows() == 3, WALKED_OTHERS)

        selected = self.tap_until(POINTS["first_row"], lambda p: p.selected_rows() > 1000, 20, every=3.0)
        if not self.says(bool(selected), "a tap selects the first row"):
            return
        self.shot("selected", selected)
        fast = self.tap_until(POINTS["quick"], lambda p: p.fast_learning(), 30, every=4.0)
        if not self.says(bool(fast), "\"快速复习\" opens the fast learning"):
            self.shot("no-fast-learning")
            return
        self.shot("fast-learning", fast)
        asked = self.stand_in.calls_to(FAST_CARDS)
        self.says(bool(asked) and rp.call_argument(asked[-1], "studyDay") in (903, "903"),
                  "the fast learning asks for the cards of \"9月3日\"")
        # "认识" answers the card shown, found afresh for each tap (the page
        # may still be sliding in); a tap lost while a card moves in is made
        # again, and none is made once the summary shows.
        self.tap_found(lambda p: p.fast_learning() and p.centre(KNOW, minimum=20), lambda p: p.summary(), 60)
        summary = self.until(lambda p: p.summary(), 30)
        if not self.says(bool(summary), "\"认识\" on the three cards leads to the summary"):
            self.shot("no-summary")
            return
        self.shot("summary", summary)

        words = third_day()
        ids = sorted(i for _, i, _ in words)
        back = self.tap_until(POINTS["back"], lambda p: p.word_rows() == 3 and sorted(self.reviewed_ids()) == ids
                              and p.badges() == 3, 30, every=4.0)
        if not self.says(bool(back), "back on the unit review the three words reached the stand-in as reviewed "
                                     "and their rows show the reviewed badge"):
            self.shot("no-reload")
            return
        self.shot("reloaded", self.still(lambda p: p.word_rows() == 3 and p.badges() == 3))
        self.says(self.days_asked()[-1] == 903, "the silent reload stays on \"9月3日\" %s" % self.days_asked())
        self.says(back.selected_rows() == 0, "no row stays selected after the reload")
        self.at_sizes("reloaded", lambda p: p.word_rows() == 3 and p.badges() == 3)

        self.stand_in.add_rule({"path": DAYS, "data": {"dateBeans": []}})
        days = len(self.stand_in.calls_to(DAYS))
        method = self.tap_until(POINTS["method"], lambda p: p.word_rows() == 0 and not p.skeleton(), 20, every=4.0)
        if not self.says(bool(method), "the review-logic button opens the review method page"):
            return
        self.shot("method", self.still(lambda p: p.word_rows() == 0 and not p.skeleton()))
        empty = self.tap_until(POINTS["back"], lambda p: p.empty() and len(self.stand_in.calls_to(DAYS)) > days,
                               30, every=4.0)
        if self.says(bool(empty), "back from the review method page the reload without days shows the empty page"):
            self.shot("empty", self.still(lambda p: p.empty()))
            self.at_sizes("empty", lambda p: p.empty(), WALKED_OTHERS)


class StudyPage(Page):
    """The unit study as one screenshot showed it."""

    def grown(self):
        """The window drawn at its size: the bottom bar's button reaches
        down to its last pixels."""
        button = self.bottom_button()
        return button is not None and button[3] >= self.size[1] - 40

    def skeleton(self):
        """The placeholder laid out for this size above the inert bar: the
        bone of the filter at the right edge, the cards' word bones (a frame
        or two after a resize the bones keep the old size's places)."""
        w, h = self.size
        right = any(bone(*self.at(x, y)) for y in range(h // 12, h // 4) for x in range(w - 60, w - 8, 2))
        words = [b for b in self.patches(bone, step=3, minimum=20) if b[0] < w // 3 and b[1] > h // 6]
        return (self.standing() and self.grown() and right and len(words) >= 3 and self.word_rows() == 0
                and self.words_shown() == 0)

    def listed(self):
        return (self.standing() and self.grown() and self.word_rows() >= 3 and self.cover_switch() is not None
                and self.words_shown() > 0)

    def empty(self):
        return (self.standing() and self.grown() and self.word_rows() == 0 and self.words_shown() == 0
                and self.cover_switch() is not None)

    def cover_switch(self):
        """The cover switch above the list, (box, selected segment): its
        three segments share the orange border, the selected one is filled."""
        w, h = self.size
        found = [b for b in self.patches(orange, step=2, minimum=30, fill=0) if b[1] < h // 3
                 and 12 <= b[3] - b[1] <= 60 and 90 <= b[2] - b[0] <= 600]
        if not found:
            return None
        box = found[0]
        third = (box[2] - box[0] + 1) / 3
        y = (box[1] + box[3]) // 2
        filled = [sum(1 for x in range(int(box[0] + i * third), int(box[0] + (i + 1) * third))
                      if orange(*self.at(x, y))) for i in range(3)]
        return box, filled.index(max(filled))

    def segment(self, index):
        """The middle of a segment of the cover switch."""
        box, _ = self.cover_switch()
        third = (box[2] - box[0] + 1) / 3
        return int(box[0] + (index + 0.5) * third), (box[1] + box[3]) // 2

    def unit_tab(self):
        """The middle x of the selected unit tab's underline in the bar (at
        the main size)."""
        xs = [x for y in range(30, 50) for x in rp._aligned(self.rows[y], UNDERLINE)]
        return (min(xs) + max(xs)) // 2 if xs else None

    def meanings_shown(self):
        """Dark pixels of the meanings' letters, right of the middle below
        the bar."""
        w, h = self.size
        return sum(1 for y in range(h // 6, h * 3 // 4, 2) for x in range(w // 2, w, 2)
                   if max(self.at(x, y)) < 90)


class StudyRun(Run):
    """The unit study of book 101 from the home's "单元学习": the held
    units with the placeholder, the first unit's words, a unit switch, the
    filter "收藏" (empty) and back, the cover switch, a collected word,
    "开始学习" and back, "快速刷词", and the unit of 21 words to its end."""

    def __init__(self, check, program, stand_in, shots):
        super().__init__(check, program, stand_in, shots, "unit-study")
        self.view = StudyPage

    def pages_asked(self):
        return [(rp.call_argument(c, "courseId"), rp.call_argument(c, "wordsType"))
                for c in self.stand_in.calls_to(UNIT_PAGE)]

    def pages_from(self, course):
        """The cursors (startWordsId) the unit's pages were asked from."""
        return [rp.call_argument(c, "startWordsId") for c in self.stand_in.calls_to(UNIT_PAGE)
                if rp.call_argument(c, "courseId") == course]

    def sounds(self):
        return [c["path"] for c in self.stand_in.requests() if c["path"].startswith("static/audio/word_")]

    def flow(self):
        if not self.open_study():
            return
        if not self.switch_unit():
            return
        if not self.filter_collected():
            return
        self.switch_cover()
        if not self.collect():
            return
        if not self.start_study():
            return
        self.quick_study()
        self.long_unit()

    def open_study(self):
        home = None
        for _ in range(8):
            self.resize(MAIN)
            home = self.until(lambda p: len(p.unit_buttons()) == 2, 4)
            if home:
                break
        if not self.says(bool(home), "the home shows \"单元学习\" and the review button"):
            self.shot("no-home")
            return False
        self.shot("home", home)
        study = middle(home.unit_buttons()[0])
        held = rp.tap_until(*study, lambda: self.app.alive() and self.stand_in.waiting_at("index") == 1, 30, every=3.0)
        if not self.says(bool(held), "\"单元学习\" opens the unit study, which asks for its units"):
            return False
        self.placeholders("the units", WALKED_OTHERS)
        self.stand_in.release("index")
        page = self.until(lambda p: p.listed(), 30)
        if not self.says(bool(page), "the first unit's words follow"):
            self.shot("no-words")
            return False
        self.shot("words", page)
        self.says(page.unit_tab() is not None and abs(page.unit_tab() - POINTS["units"][0][0]) < 40,
                  "the first unit's tab is selected in the bar")
        return bool(self.at_sizes("words", lambda p: p.listed(), WALKED_OTHERS))

    def switch_unit(self):
        before = self.until(lambda p: p.listed())
        second = POINTS["units"][1]
        switched = self.tap_until(second, lambda p: (SECOND_UNIT, 0) in self.pages_asked() and p.listed()
                                  and p.unit_tab() is not None and abs(p.unit_tab() - second[0]) < 40, 30, every=4.0)
        if not self.says(bool(switched), "a tap on \"Unit 2 My Family\" asks for that unit's words %s"
                         % self.pages_asked()):
            self.shot("no-unit-switch")
            return False
        page = self.still(lambda p: p.listed())
        self.shot("second-unit", page)
        self.says(page.words_shown() != before.words_shown() or page.pixels != before.pixels,
                  "the list shows the other unit's words")
        stored = rp.wait_for(lambda: rp.preferences(self.home).get("bookUnitList"), 10)
        remembered = json.loads(stored) if stored else {}
        self.says(remembered.get("selectCourseId") == SECOND_UNIT,
                  "the unit is remembered for the next visit (%s)" % stored)
        return True

    def pick_filter(self, label, wanted):
        """Opens the filter menu and picks `label` until the stand-in is
        asked for the unit's words of `wanted`."""
        asked = len(self.pages_asked())
        before = self.until(lambda p: p.listed() or p.empty())
        opened = self.tap_until(POINTS["filter"], lambda p: p.pixels != before.pixels
                                and p.cover_switch() is not None and p.at(*POINTS["menu"]) != before.at(*POINTS["menu"]),
                                20, every=3.0)
        if not self.says(bool(opened), "the filter opens its menu"):
            self.shot("no-menu")
            return None
        point = POINTS["filters"][label]
        self.shot("menu-" + label, opened)
        picked = self.tap_until(point, lambda p: len(self.pages_asked()) > asked
                                and self.pages_asked()[-1] == (SECOND_UNIT, wanted), 20, every=3.0)
        self.says(bool(picked), "\"%s\" asks for the unit's words of type %d %s"
                  % (label, wanted, self.pages_asked()[asked:]))
        return picked

    def filter_collected(self):
        if not self.pick_filter("收藏", 5):
            return False
        empty = self.still(lambda p: p.empty())
        if not self.says(bool(empty), "without collected words the list shows its empty page"):
            self.shot("no-empty")
            return False
        self.shot("empty", empty)
        self.at_sizes("empty", lambda p: p.empty(), WALKED_OTHERS)
        if not self.pick_filter("全部", 0):
            return False
        return self.says(bool(self.still(lambda p: p.listed())), "\"全部\" brings the unit's words back")

    def switch_cover(self):
        page = self.still(lambda p: p.listed())
        self.says(page.cover_switch()[1] == 0, "\"无遮盖\" is the cover at first")
        shown = page.meanings_shown()
        covered = self.tap_until(page.segment(1), lambda p: p.listed() and p.cover_switch()[1] == 1
                                 and p.meanings_shown() < shown // 4, 20, every=3.0)
        if self.says(bool(covered), "\"遮中文\" hides the meanings (%d dark pixels before)" % shown):
            self.shot("covered", covered)
        uncovered = self.tap_until(page.segment(0), lambda p: p.listed() and p.cover_switch()[1] == 0
                                   and p.meanings_shown() > shown // 2, 20, every=3.0)
        self.says(bool(uncovered), "\"无遮盖\" shows them again")

    def collect(self):
        row = POINTS["second_row"]
        selected = self.tap_until(row, lambda p: p.selected_rows() > 1000, 20, every=3.0)
        if not self.says(bool(selected), "a tap selects the second word and opens its tiles"):
            return False
        self.shot("selected", selected)
        tile = POINTS["collect"]
        collected = self.tap_until(tile, lambda p: self.collected() == [FATHER], 20, every=4.0)
        if not self.says(bool(collected), "its collect tile collects \"father\" at the stand-in %s"
                         % self.collected()):
            self.shot("no-collect")
            return False
        marked = self.still(lambda p: p.listed() and p.selected_rows() > 1000)
        self.shot("collected", marked)
        x, y = tile
        self.says(marked.region(x - 15, y - 15, 30, 30) != selected.region(x - 15, y - 15, 30, 30),
                  "the collect tile shows the word collected")
        return True

    def collected(self):
        return [rp.call_argument(c, "wordsBasicId") for c in self.stand_in.calls_to(COLLECT)]

    def start_study(self):
        page = self.still(lambda p: p.listed())
        learning = len(self.stand_in.calls_to(WORD_LEARNING))
        opened = self.tap_until(middle(page.bottom_button()), lambda p: len(self.stand_in.calls_to(WORD_LEARNING))
                                > learning and not p.listed(), 30, every=4.0)
        asked = self.asked(WORD_LEARNING, "wordsBasicId")[learning:]
        courses = self.asked(WORD_LEARNING, "courseId")[learning:]
        if not self.says(bool(opened) and asked[:1] == [FATHER] and courses[:1] == [SECOND_UNIT],
                         "\"开始学习\" opens the word learning of the unit at the selected word %s %s"
                         % (asked, courses)):
            self.shot("no-word-learning")
            return False
        self.shot("word-learning", self.still(lambda p: not p.listed(), 20))
        back = self.tap_until(POINTS["back"], lambda p: p.listed(), 30, every=4.0)
        if not self.says(bool(back), "back from the word learning the unit's words show again"):
            self.shot("no-back")
            return False
        back = self.still(lambda p: p.listed())
        self.shot("back", back)
        self.says(back.unit_tab() is not None and abs(back.unit_tab() - POINTS["units"][1][0]) < 40
                  and back.selected_rows() > 1000, "the same unit shows, its word still selected")
        return True

    def quick_study(self):
        page = self.still(lambda p: p.listed())
        button = page.bottom_button()
        # "快速刷词" is the bar's other half, left of "开始学习".
        point = (button[0] - (button[2] - button[0]) // 2, (button[1] + button[3]) // 2)
        cards = len(self.stand_in.calls_to(UNIT_CARDS))
        fast = self.tap_until(point, lambda p: len(self.stand_in.calls_to(UNIT_CARDS)) > cards and p.fast_learning(),
                              30, every=4.0)
        asked = self.stand_in.calls_to(UNIT_CARDS)[cards:]
        if not self.says(bool(fast) and [(rp.call_argument(c, "courseId"), rp.call_argument(c, "wordsType"))
                                         for c in asked][:1] == [(SECOND_UNIT, 0)],
                         "\"快速刷词\" opens the fast learning of the unit's cards"):
            self.shot("no-fast-learning")
            return
        self.shot("fast-learning", fast)
        sounded = rp.wait_for(lambda: [c["path"] for c in self.stand_in.requests()
                                       if c["path"].startswith("static/audio/word_")], 20)
        self.says(bool(sounded) and sounded[-1] == "static/audio/word_father.mp3",
                  "it starts at the selected word, \"father\" (%s)" % sounded)

    def count_label(self, page):
        return page.region(*POINTS["count"])

    @staticmethod
    def drawn_alike(one, other):
        """Two pictures of a label alike but for the smoothing of edges,
        which may differ by a shade from one frame to the next."""
        return all(abs(a - b) <= 32 for a, b in zip(one, other))

    def open_unit(self, tab, course, condition, text):
        """Taps the unit's tab until one more page of it from the start was
        asked for, its tab is selected and `condition` holds, still."""
        asked = self.pages_from(course).count(0)
        opened = self.tap_until(tab, lambda p: self.pages_from(course).count(0) > asked and condition(p)
                                and p.unit_tab() is not None and abs(p.unit_tab() - tab[0]) < 40, 30, every=4.0)
        if not self.says(bool(opened), text):
            return None
        return self.still(condition)

    def long_unit(self):
        back = self.tap_until(POINTS["back"], lambda p: p.listed(), 30, every=4.0)
        if not self.says(bool(back), "back from the fast learning the unit's words show again"):
            self.shot("no-back-from-fast-learning")
            return
        self.still(lambda p: p.listed())
        # The reference: the count as the page draws a total of 21.
        self.stand_in.add_rule({"path": UNIT_PAGE, "times": 1,
                                "data": {"bookCourseWordsListDtoList": [], "wordsTotal": 21}})
        drawn = self.open_unit(POINTS["long_unit"], LONG_UNIT, lambda p: p.empty(),
                               "\"Unit 7 Clothes\" answered by an empty page of 21 words shows it empty")
        if not drawn:
            self.shot("no-long-unit-reference")
            return
        reference = self.count_label(drawn)
        twenty = self.open_unit(POINTS["twenty_unit"], TWENTY_UNIT, lambda p: p.listed(),
                                "\"Unit 6 Numbers\" shows its words")
        if not twenty:
            return
        self.says(not self.drawn_alike(self.count_label(twenty), reference),
                  "the count of 20 words is drawn otherwise than 21")
        page = self.open_unit(POINTS["long_unit"], LONG_UNIT, lambda p: p.listed(),
                              "\"Unit 7 Clothes\" shows its words")
        if not page:
            self.shot("no-long-unit")
            return
        self.shot("long-unit", page)
        self.says(self.drawn_alike(self.count_label(page), reference), "\"Unit 7 Clothes\" shows \"词数：21\"")
        entries = unit_entries(LONG_UNIT)
        cursor = entries[19][1]
        x, y = POINTS["list"]
        more = rp.wait_for(lambda: self.app.alive() and rp.wheel(x, y, 5) is None
                           and rp.wait_for(lambda: cursor in self.pages_from(LONG_UNIT), 1), 30)
        if not self.says(bool(more), "scrolled to its end the list asks for the rest from the first page's last "
                                     "entry %d %s" % (cursor, self.pages_from(LONG_UNIT))):
            self.shot("no-second-page")
            return
        # Down to the end, then the lowest row's tap plays its word: the
        # last one once the end is reached.
        last = "static/audio/word_%s.mp3" % entries[-1][0]
        played = rp.wait_for(lambda: self.app.alive() and rp.wheel(x, y, 10) is None
                             and self.still(lambda p: p.listed(), 5) and rp.tap(*POINTS["last_row"]) is None
                             and rp.wait_for(lambda: self.sounds()[-1:] == [last], 3), 40)
        ended = self.still(lambda p: p.listed())
        self.shot("long-unit-end", ended)
        self.says(bool(played), "the 21st word, \"%s\", shows at the end and plays (%s)"
                  % (entries[-1][0], self.sounds()[-3:]))
        self.says(self.drawn_alike(self.count_label(ended), reference),
                  "the count stays \"词数：21\" with all the words")


def current_book_rule(book):
    return {"path": CATALOGUE, "data": {"bookStageResultList": [], "textbookEnglish": book, "topImage": ""}}


def study(check, program, stand_in_program, port, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    stand_in.add_rule(current_book_rule(STUDY_BOOK_BEAN))
    stand_in.add_rule({"path": INDEX, "hold": "index", "times": 1})
    return StudyRun(check, program, stand_in, shots)


def review(check, program, stand_in_program, port, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    stand_in.add_rule(current_book_rule(CURRENT_BOOK))
    stand_in.add_rule({"path": TODAY, "data": {"dayTab": 1, "reviewedSize": 0, "totalSize": 34}})
    stand_in.add_rule({"path": DAYS, "hold": "days", "times": 1})
    stand_in.add_rule(fast_cards_rule(third_day()))
    return Run(check, program, stand_in, shots)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for flow in (study, review):
            started = time.monotonic()
            run = flow(check, program, stand_in_program, port, shots)
            try:
                run.flow()
            finally:
                print("      %s took %.0f s" % (run.name, time.monotonic() - started), flush=True)
                run.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
