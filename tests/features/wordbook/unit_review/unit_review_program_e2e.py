#!/usr/bin/env python3
"""The real movra's unit review, opened from the wordbook home, against the
API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own. The pupil's current book is the
stand-in's book 104, whose review days are fixed: "9月1日" (15 words),
"9月2日" (16), "9月3日" (3). One program run, at 1280 x 720:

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
The skeleton, the days, the reloaded list and the empty page are shot at
400 x 800 and 800 x 1280 too, by resizing the window. Taps repeat until
their effect shows. Screenshots go to the given folder.

usage: unit_review_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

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
STUDY_BOOK = 101
MAIN = (1280, 720)
OTHERS = ((400, 800), (800, 1280))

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
          "quick": (666, 685), "method": (1240, 22), "back": (22, 22)}

ORANGE_TINT = b"\xff\xee\xe6"   # a selected row's ground
DIVIDER = b"\xda\xda\xda"       # the line between a row's word and its meanings
BADGE_BLUE = b"\x5b\x8d\xef"    # the reviewed badge
LETTER_BLUE = b"\x1e\x88\xe5"   # the words' blue letters
KNOW = b"\x33\xc7\x78"          # the fast learning's "认识"
FAST_ORANGE = b"\xf9\x84\x3a"   # the fast learning's wide buttons


def orange(r, g, b):
    """The theme's orange gradients, from #FFC700 to #F46B00."""
    return r >= 235 and 100 <= g <= 205 and b <= 60


def emphasised(r, g, b):
    """The bottom bars' emphasised half, #F46B00 to #FF7000."""
    return r >= 240 and 100 <= g <= 118 and b <= 14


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

    def skeleton(self):
        """The shimmering placeholder: grey bones, no list."""
        return not self.home() and self.word_rows() == 0 and self.sampled(
            lambda r, g, b: max(r, g, b) - min(r, g, b) < 6 and 225 <= r <= 240) * 16 > self.size[0] * self.size[1] // 30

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

    def cover_segment(self):
        """The selected cover segment in the bar above the list."""
        w, h = self.size
        found = [b for b in self.patches(orange, step=2, minimum=30) if b[1] < h // 3 and 12 <= b[3] - b[1] <= 60
                 and 30 <= b[2] - b[0] <= 200]
        return found[0] if found else None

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
        return not self.home() and self.word_rows() == 0 and self.count(BADGE_BLUE) == 0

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

    def at_sizes(self, state, condition):
        for size in OTHERS:
            self.resize(size)
            # A window still growing shows black where it is not drawn yet.
            shown = self.until(lambda p: condition(p) and p.count(b"\x00\x00\x00") < 1000, 30)
            if self.says(bool(shown), "%s shows" % state):
                self.shot(state, shown)
        self.resize(MAIN)
        return self.until(condition, 30)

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
        # A held request fails once the client's limit passes: the
        # placeholder is shot at once.
        skeleton = self.until(lambda p: p.skeleton(), 5)
        self.shot("skeleton", skeleton)
        self.says(bool(skeleton), "the placeholder shows while the review days are held")
        self.stand_in.release("days")

        first = self.until(lambda p: p.word_rows() >= 3 and self.days_asked()[:1] == [901], 30)
        if not self.says(bool(first), "the first day's words follow"):
            self.shot("no-days")
            return
        self.shot("days", first)
        third = self.tap_until(POINTS["days"][2], lambda p: 903 in self.days_asked() and p.word_rows() == 3, 30, every=3.0)
        if not self.says(bool(third), "\"9月3日\" asks for that day's three words and shows them"):
            self.shot("no-third-day")
            return
        self.shot("third-day", third)
        self.at_sizes("third-day", lambda p: p.word_rows() == 3)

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
        summary = None
        for _ in range(3):
            page = self.until(lambda p: p.fast_learning() or p.summary(), 20)
            if not page or page.summary():
                break
            know = page.centre(KNOW, minimum=20)
            before = len(self.stand_in.requests())
            # One tap per card: the next card shows once the page moved on.
            rp.tap(*know)
            self.until(lambda p: p.summary() or len(self.stand_in.requests()) > before, 10)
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
        self.shot("reloaded", back)
        self.says(self.days_asked()[-1] == 903, "the silent reload stays on \"9月3日\" %s" % self.days_asked())
        self.says(back.selected_rows() == 0, "no row stays selected after the reload")
        self.at_sizes("reloaded", lambda p: p.word_rows() == 3 and p.badges() == 3)

        self.stand_in.add_rule({"path": DAYS, "data": {"dateBeans": []}})
        days = len(self.stand_in.calls_to(DAYS))
        method = self.tap_until(POINTS["method"], lambda p: p.word_rows() == 0 and not p.skeleton(), 20, every=4.0)
        if not self.says(bool(method), "the review-logic button opens the review method page"):
            return
        self.shot("method", method)
        empty = self.tap_until(POINTS["back"], lambda p: p.empty() and len(self.stand_in.calls_to(DAYS)) > days,
                               30, every=4.0)
        if self.says(bool(empty), "back from the review method page the reload without days shows the empty page"):
            self.shot("empty", empty)
            self.at_sizes("empty", lambda p: p.empty())


class StudyRun(Run):
    """The unit study of book 101 from the home's "单元学习"."""

    def __init__(self, check, program, stand_in, shots):
        super().__init__(check, program, stand_in, shots, "unit-study")

    def pages_asked(self):
        return [(rp.call_argument(c, "courseId"), rp.call_argument(c, "wordsType"))
                for c in self.stand_in.calls_to(UNIT_PAGE)]

    def listed(self, p):
        return p.word_rows() >= 3 and p.cover_segment() is not None and p.bottom_button() is not None

    def flow(self):
        home = None
        for _ in range(8):
            self.resize(MAIN)
            home = self.until(lambda p: len(p.unit_buttons()) == 2, 4)
            if home:
                break
        if not self.says(bool(home), "the home shows \"单元学习\" and the review button"):
            self.shot("no-home")
            return
        self.shot("home", home)
        study = middle(home.unit_buttons()[0])
        held = rp.tap_until(*study, lambda: self.app.alive() and self.stand_in.waiting_at("index") == 1, 30, every=3.0)
        if not self.says(bool(held), "\"单元学习\" opens the unit study, which asks for its units"):
            return
        # The held request fails once the client's limit passes: the
        # placeholder is shot at once, at each size.
        for size in OTHERS + (MAIN,):
            self.resize(size)
            # A window still growing shows black where it is not drawn yet.
            skeleton = self.until(lambda p: p.skeleton() and p.words_shown() == 0
                                  and p.count(b"\x00\x00\x00") < 1000, 4)
            if self.says(bool(skeleton), "the placeholder shows while the units are held"):
                self.shot("skeleton", skeleton)
        self.stand_in.release("index")
        page = self.until(lambda p: self.listed(p) and p.words_shown() > 0, 30)
        if not self.says(bool(page), "the first unit's words follow"):
            self.shot("no-words")
            return
        self.shot("words", page)
        self.at_sizes("words", lambda p: self.listed(p))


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
