#!/usr/bin/env python3
"""The real movra's study plan ("/plan") with its planned study and plan
review pages against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
libmpv on a null sink of the script's own. One program run at the walked
window size (real_program.walked_sizes; the table of points holds 400 x 800,
800 x 1280 and 1280 x 720) against a fresh stand-in (plan book 101 with its plan of 10 words a day, two studied; rules name
it in the plan catalogue, open today's review and give the word learning
of the picked word, which the stand-in knows only once a progress write
planned it):

  home      the home's plan card (found by its calendar icon) opens "/plan":
            its skeleton while the report is held, then the book and
            today's plan
  study     "计划学习" opens the planned words (two with the plan badge);
            the list scrolled to its end, its last word ("father") picked
            and "开始学习" open the word learning at it; back, the progress
            is sent, the studied ids are asked again, the word has its
            badge where it stood (the list kept its scroll) and the count
            above the list changes
  review    "计划复习" opens the plan review of day 1; with every word of it
            reviewed (by a rule) "深度复习" asks first (the review popup),
            whose "巩固" opens the deep review; back, the review is flushed
            and the reviewed ids are asked again
  book      the plan-book button opens the plan book list, every book with
            its delete icon; one tap on book 102, the list never scrolled,
            makes it the plan book and the plan page loads again, now
            without a plan
  setting   a double tap on the header "新增计划" opens the setting dialog,
            which stays (the second tap, on its barrier, finds it on its
            way and is dropped); "保存计划" sets the plan and the page
            shows today's plan again
  leave     back from "/plan" sends the study time

Buttons are found by their gradients' colours (today's two buttons side by
side, the bottom bars' emphasised button, the dialog's save pill), badges by
their colours, the rest from a table of points per size. Which page shows
is read from the stand-in's request log. Taps repeat until their effect
shows. Screenshots go to the given folder.

usage: study_plan_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "plan_book_list"))
import real_program as rp  # noqa: E402
from plan_book_list_program_e2e import icons as delete_icons  # noqa: E402

STAGES = "userBookPlanUnit/bookPlanStageDataList"
HOME_TODAY = "userBookPlan/homeTodayBookInfo"
HOME_REVIEW = "userBookPlanReview/getTodayBookPlanReview"
REPORT = "userBookPlanUnit/bookPlanStudyIndex"
PLANNED = "userBookPlan/userBookPlanListByPage"
STUDIED_IDS = "userBookPlan/userBookPlanStudyIdList"
LEARNED = "userBookPlan/addBookPlanIdList"
LEARNING = "userBookPlan/userBookPlanDetailTopWordListV2"
REVIEW_DAYS = "userBookPlanReview/getPlanReviewDateList"
REVIEW_LIST = "userBookPlanReview/getPlanReviewList"
REVIEWED_IDS = "userBookPlanReview/getBookPlanReviewedIdList"
DEEP_REVIEW = "userBookPlanReview/loadUserPlanReviewWords"
HISTORY = "userSelfBookV2/loadUserHistorySelfBook"
CHOOSE = "userBookPlanUnit/addChoice"
SETTING = "userBookPlan/operateBookPlanInfo"
STUDY_TIME = "userBookPlanUnit/addBookPlanStudyTime"
PLAN_BOOK, OTHER_BOOK = 101, 102
# The plan catalogue names the stand-in's plan book until the pupil
# chooses one there.
PLAN_BOOK_BEAN = {"autoId": PLAN_BOOK, "bookCover": "{{baseUrl}}static/image/cover_101.png", "bookName": "三年级上册",
                  "bookType": 1, "bookVersion": "新起点出版社", "grade": 3, "stageId": 1, "stageType": 1,
                  "typeId": 11, "typeName": "新起点出版社", "wordsNum": 108}
# Today's planned words, the plan book's 11th to 20th; the stand-in's word
# learning knows only the words a progress write planned, so it is told
# about the last of them, which the script picks.
TODAY = sorted({(word_id, name) for _, name, word_id in rp._sample_word_rows() if 5011 <= word_id <= 5020})
LAST_ID, LAST_NAME = TODAY[-1]
DETAIL = "userBookPlan/userBookPlanDetailWordList"
LAST_WORD = {"autoId": LAST_ID, "wordsBasicId": LAST_ID, "wordName": LAST_NAME, "wordSymbolEn": "ˈfɑːðə",
             "wordTranslateList": ["n. 父亲；爸爸"], "wordBookTranslateList": ["n. 父亲；爸爸"],
             "wordVoiceEn": "", "enLetterSplitDataList": [], "collectStatus": 0, "masterStatus": 0,
             "topListIndex": len(TODAY) - 1,
             "enSyllableSplitData": {"letterSplitDataList": [], "phonetic": "ˈfɑːðə", "wordVoice": ""}}
# Plan review day 1: the plan book's first five words.
DAY_ONE = ("hello", "hi", "name", "my", "your")

# Window pixels per size: the back arrow of the pages above "/plan" and
# its own, its plan-book button.
POINTS = {
    (400, 800): {"back": (22, 22), "plan_back": (22, 22), "plan_book": (340, 22)},
    (800, 1280): {"back": (22, 22), "plan_back": (10, 22), "plan_book": (730, 22)},
    (1280, 720): {"back": (22, 22), "plan_back": (10, 22), "plan_book": (1210, 22)},
}

BONE = b"\xed\xed\xed"          # the skeletons' bones
DIVIDER = b"\xda\xda\xda"       # the line between a row's word and its meanings
PLAN_TOP = (255, 230, 214)      # the plan page's ground at its top left
IN_USE_BADGE = b"\xff\x8a\x1f"   # the plan book list's badge of the book in use
NO_PLAN = b"\xff\x7a\x1a"        # the no-plan picture's calendar
CALENDAR = b"\xff\x8a\x3d"      # the home's plan card icon
PLAN_BADGE = b"\x3b\xb9\x8a"    # the planned word's flag
REVIEWED_BADGE = b"\x5b\x8d\xef"


def orange(r, g, b):
    """The theme's orange gradients, from #FFC700 to #F46B00."""
    return r >= 235 and 100 <= g <= 205 and b <= 60


def emphasised(r, g, b):
    """The bottom bars' emphasised half, #F46B00 to #FF7000."""
    return r >= 240 and 100 <= g <= 118 and b <= 14


class Page(rp.WindowPicture):
    """What the script looks for on one screenshot."""

    def patches(self, predicate, step=3, minimum=40, fill=0.5):
        """The boxes (left, top, right, bottom) of the filled patches of
        pixels that `predicate` holds for, on a grid of `step`."""
        w, h = self.size
        cols, rows = w // step, h // step
        hit = [[False] * cols for _ in range(rows)]
        for j in range(rows):
            row = self.rows[j * step]
            for i in range(cols):
                x = 3 * i * step
                hit[j][i] = predicate(row[x], row[x + 1], row[x + 2])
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
                area = (x1 - x0 + 1) * (y1 - y0 + 1)
                if cells >= minimum and cells >= fill * area:
                    found.append((x0 * step, y0 * step, x1 * step + step - 1, y1 * step + step - 1))
        return sorted(found, key=lambda b: (b[1], b[0]))

    def plan_card(self):
        """The home's plan card: the middle of its calendar icon."""
        found = self.blobs(CALENDAR, 150)
        return middle(found[0]) if len(found) == 1 else None

    def barrier(self):
        w, h = self.size
        return self.dimmed([(3, h // 8), (w - 4, h // 8), (3, h - 4)])

    def skeleton(self):
        return self.count(BONE) > 1500

    def today_buttons(self):
        """"计划学习" and "计划复习": the two orange pills side by side."""
        w, _ = self.size
        pills = [b for b in self.patches(orange) if b[2] - b[0] >= w // 8 and 24 <= b[3] - b[1] <= 80]
        for left in pills:
            for right in pills:
                if right[0] > left[2] and abs(right[1] - left[1]) <= 6 and abs(right[3] - left[3]) <= 6:
                    return [left, right]
        return []

    def bottom_button(self):
        """The bottom bar's emphasised button ("开始学习", "深度复习")."""
        w, h = self.size
        found = [b for b in self.patches(emphasised) if b[1] >= h * 3 // 4 and b[2] - b[0] >= w // 10]
        return found[-1] if found else None

    def popup_button(self):
        """The popup's or dialog's orange pill in the lower middle, undimmed."""
        w, h = self.size
        found = [b for b in self.patches(orange) if b[1] >= h // 4 and b[2] - b[0] >= w // 12
                 and 20 <= b[3] - b[1] <= 90]
        return found[-1] if found else None

    def plan_header(self):
        """The middle of the today card's title above the no-plan picture
        (its dark text at the card's left), or None."""
        w, h = self.size
        found = [b for b in self.blobs(NO_PLAN, 300) if b[1] > h // 8]
        if not found:
            return None
        top = found[0][1]
        dark = [(x, y) for y in range(max(0, top - h // 10), top) for x in range(w * 12 // 100)
                if max(self.at(x, y)) < 100]
        if len(dark) < 20:
            return None
        xs, ys = [x for x, _ in dark], [y for _, y in dark]
        return ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)

    def word_rows(self):
        """The runs (top, length) of the line between a row's word and its
        meanings, down the column where it stands most."""
        w, h = self.size
        columns = {}
        for y in range(h // 12, h, 4):
            for x in rp._aligned(self.rows[y], DIVIDER):
                columns[x] = columns.get(x, 0) + 1
        if not columns:
            return []
        x = max(columns, key=columns.get)
        return [run for run in self.column_runs(DIVIDER, x) if run[1] > 30]

    def plan_badges(self):
        return self.blobs(PLAN_BADGE, 30)

    def reviewed_badges(self):
        return self.blobs(REVIEWED_BADGE, 30)


def counter(page):
    """The left of the bar above the list, where the count stands."""
    w, h = page.size
    return b"".join(page.rows[y][:3 * (w * 3 // 10)] for y in range(h // 16, h // 7))


def middle(box):
    return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


class Run(rp.ProgramRun):
    """One program run at one window size against a fresh stand-in."""

    def __init__(self, check, program, stand_in_program, port, size, shots):
        stand_in = rp.StandIn(stand_in_program, port)
        stand_in.add_rule({"path": REPORT, "hold": "report", "times": 1})
        stand_in.add_rule({"path": STAGES, "data": {"bookStageResultList": [], "textbookEnglish": PLAN_BOOK_BEAN,
                                                    "topImage": ""}})
        stand_in.add_rule({"path": LEARNING, "data": {
            "topList": [{"wordName": name, "wordsBasicId": word_id} for word_id, name in TODAY],
            "wordsIndex": len(TODAY) - 1}})
        stand_in.add_rule({"path": DETAIL, "data": {"data": [LAST_WORD], "wordIndex": 0}})
        # Today's review is open, and every word of day 1 reviewed: the deep review asks first.
        self.reviewed_rule = {"path": REVIEWED_IDS,
                              "data": {"reviewedIdList": [rp.sample_word_id(w) for w in DAY_ONE]}}
        stand_in.add_rule(self.reviewed_rule)
        stand_in.add_rule({"path": HOME_REVIEW, "data": {"dayTab": 1, "reviewedSize": 5, "totalSize": 5}})
        # ProgramRun's start, with the word learning's first-use guides seen.
        self.check, self.stand_in, self.size, self.shots = check, stand_in, size, shots
        self.name, self.view = "study-plan", Page
        self.home = tempfile.mkdtemp(prefix="movra-e2e-study-plan-")
        rp.write_preferences(self.home, {"privacy_agreed": True, "auth_token": "e2e-study-plan-token",
                                         "wordIndexStepsShow": 2, "wordDetailsStepsShow": 2})
        self.app = rp.Movra(program, self.home, ["/wordbook"])
        self.points = POINTS[size]

    def calls(self, path):
        return len(self.stand_in.calls_to(path))

    def asked_again(self, path, before, timeout=30):
        return rp.wait_for(lambda: self.app.alive() and self.calls(path) > before, timeout)

    def tap_found(self, find, effect, timeout=30, every=3.0):
        """Taps where `find` places its target on the window now until
        `effect` holds, at most once per `every` seconds."""
        last = [None]

        def tapped():
            if effect():
                return True
            now = time.monotonic()
            if last[0] is None or now - last[0] >= every:
                point = find(self.view(self.size))
                if point:
                    rp.tap(*point)
                    last[0] = now
            return None
        return rp.wait_for(lambda: self.app.alive() and tapped(), timeout)

    def back(self, effect, timeout=30):
        return rp.tap_until(*self.points["back"], effect, timeout, every=3.0)

    def plan_page(self):
        """The plan page with today's plan, standing still."""
        return self.still(lambda p: not p.barrier() and len(p.today_buttons()) == 2 and not p.skeleton())

    def flow(self):
        if not self.open_plan():
            return
        self.study()
        self.review()
        if self.choose_book():
            self.set_plan()
        self.leave()

    def open_plan(self):
        # The home's banner shimmers while it waits for its pictures; the
        # plan card shows once its two requests are answered.
        shown = self.start(lambda p: self.calls(HOME_TODAY) and self.calls(HOME_REVIEW) and p.plan_card())
        self.shot("home", shown)
        # The home can still be changing its layout to the window's size:
        # the card is found afresh for each tap.
        opened = self.tap_found(lambda p: p.plan_card(), lambda: self.stand_in.waiting_at("report") == 1)
        if not self.says(bool(opened), "the home's plan card opens \"/plan\", which asks for its report"):
            return False
        # The page has slid in once its header ground reaches the left edge.
        skeleton = self.until(lambda p: p.skeleton() and p.at(3, 3) == PLAN_TOP, 10)
        self.says(bool(skeleton), "the plan page shows its skeleton while the report is held")
        if skeleton:
            self.shot("skeleton", skeleton)
        self.stand_in.release("report")
        page = self.plan_page()
        if not self.says(bool(page), "the plan page shows the book and today's plan with its two buttons"):
            self.shot("no-plan-page")
            return False
        self.shot("plan", page)
        return True

    def study(self):
        page = self.plan_page()
        if not page:
            return
        listed = self.calls(PLANNED)
        study = middle(page.today_buttons()[0])
        opened = self.tap_until(study, lambda p: self.calls(PLANNED) > listed, 30)
        words = opened and self.still(lambda p: len(p.plan_badges()) >= 2 and p.bottom_button())
        if not self.says(bool(words), "\"计划学习\" opens today's words, two with the plan badge"):
            self.shot("no-planned-words")
            return self.back_to_plan()
        self.shot("planned-study", words)
        w, h = self.size
        # To the end of the list: its last full row is today's last word.
        count = counter(words)
        rp.wheel(w // 2, h // 2, 15)
        # A window that shows every word has nothing to scroll.
        fits = len(words.word_rows()) == len(TODAY)
        scrolled = self.still(lambda p: p.bottom_button() is not None and p.word_rows() and
                              (fits or p.word_rows()[-1][0] != words.word_rows()[-1][0]))
        if not self.says(bool(scrolled), "the list scrolls to its end"):
            return self.back_to_plan()
        bar = scrolled.bottom_button()[1]
        top, length = [r for r in scrolled.word_rows() if r[0] + r[1] < bar][-1]
        row = (w // 4, top + length // 2)
        before = len(scrolled.plan_badges())
        picked = self.tap_until(row, lambda p: p.pixels != scrolled.pixels and p.bottom_button(), 20)
        self.says(bool(picked), "a tap picks the last word of the list")
        learning = self.calls(LEARNING)
        started = self.tap_until(middle(picked.bottom_button()) if picked else middle(scrolled.bottom_button()),
                                 lambda p: self.calls(LEARNING) > learning, 30)
        if not self.says(bool(started) and self.asked(LEARNING, "wordsBasicId")[-1:] == [LAST_ID],
                         "\"开始学习\" opens the word learning at the picked word %s"
                         % self.asked(LEARNING, "wordsBasicId")):
            return self.back_to_plan()
        learning_page = self.still(lambda p: p.word_rows() == [], 20)
        self.shot("word-learning", learning_page)
        ids = self.calls(STUDIED_IDS)
        back = self.back(lambda: self.calls(STUDIED_IDS) > ids)
        sent = [i for c in self.stand_in.calls_to(LEARNED) for i in rp.call_argument(c, "wordsBasicIdList") or []]
        self.says(bool(back) and sent == [LAST_ID], "back, the learned word is sent %s and the ids asked again" % sent)
        refreshed = self.still(lambda p: len(p.plan_badges()) == before + 1)
        self.says(bool(refreshed), "the learned word has its badge (%d before)" % before)
        if refreshed:
            badge = [b for b in refreshed.plan_badges() if top <= (b[1] + b[3]) // 2 <= top + length]
            self.says(bool(badge), "the learned word's badge stands on the picked row: the scroll is kept")
            self.says(counter(refreshed) != count, "the count above the list changes")
            self.shot("planned-study-back", refreshed)
        self.back_to_plan()

    def back_to_plan(self):
        reports = self.calls(REPORT)
        back = self.back(lambda: self.calls(REPORT) > reports)
        page = back and self.plan_page()
        self.says(bool(page), "back on the plan page, it loads again")
        return page

    def review(self):
        page = self.plan_page()
        if not page:
            return
        days = self.calls(REVIEW_LIST) + self.calls("userBookPlanReview/getToPlanReviewDateInfo")
        review = middle(page.today_buttons()[1])
        opened = self.tap_until(review, lambda p: self.calls(REVIEW_LIST) + self.calls(
            "userBookPlanReview/getToPlanReviewDateInfo") > days, 30)
        words = opened and self.still(lambda p: p.bottom_button() is not None and p.reviewed_badges())
        if not self.says(bool(words) and len(words.reviewed_badges()) == len(DAY_ONE),
                         "\"计划复习\" opens day 1 of the plan review, every word with its reviewed badge"):
            self.shot("no-plan-review")
            return self.back_to_plan()
        self.shot("plan-review", words)
        popup = self.tap_until(middle(words.bottom_button()), lambda p: p.barrier() and p.popup_button(), 30)
        if not self.says(bool(popup), "\"深度复习\" asks first when every word is reviewed"):
            self.shot("no-review-popup")
            return self.back_to_plan()
        self.shot("review-popup", popup)
        deep = self.calls(DEEP_REVIEW)
        opened = self.tap_until(middle(popup.popup_button()), lambda p: self.calls(DEEP_REVIEW) > deep, 30)
        if not self.says(bool(opened), "\"巩固\" opens the deep review"):
            return self.back_to_plan()
        self.shot("deep-review", self.still(lambda p: not p.barrier(), 20))
        ids = self.calls(REVIEWED_IDS)
        back = self.back(lambda: self.calls(REVIEWED_IDS) > ids)
        self.says(bool(back), "back on the plan review, the reviewed ids are asked again")
        self.back_to_plan()

    def choose_book(self):
        page = self.plan_page()
        if not page:
            return False
        history = self.calls(HISTORY)
        opened = rp.tap_until(*self.points["plan_book"], lambda: self.calls(HISTORY) > history, 30, every=3.0)
        if not self.says(bool(opened), "the plan-book button opens the plan book list"):
            return False
        listed = self.still(lambda p: len(delete_icons(p)) >= 2)
        if not self.says(bool(listed), "the plan book list shows its books"):
            return False
        self.shot("plan-book-list", listed)
        self.says(not listed.blobs(IN_USE_BADGE, 40), "opened from the plan page the list marks no book as in use")
        # From here the stand-in's own catalogue names the chosen book.
        self.stand_in.clear_rules()
        self.stand_in.add_rule(self.reviewed_rule)
        stages = self.calls(STAGES)
        # Opened from here the list marks no book: 101, the plan book, has a
        # delete icon too, and the second icon is book 102's. Its card takes
        # one tap on the list as it showed, never scrolled (the wait is for a
        # count above 0: wait_for takes a 0 as an answer).
        x0, y0, x1, y1 = delete_icons(listed)[1]
        rp.tap(max(10, x0 - 80), (y0 + y1) // 2 + 10)
        rp.wait_for(lambda: self.app.alive() and self.calls(CHOOSE) > 0, 10)
        chosen = self.calls(CHOOSE)
        if not self.says(bool(chosen) and self.asked(CHOOSE, "bookId") == [OTHER_BOOK],
                         "a tap on book 102 makes it the plan book %s" % self.asked(CHOOSE, "bookId")):
            self.shot("not-chosen")
            return False
        reloaded = self.asked_again(STAGES, stages)
        empty = reloaded and self.still(lambda p: not p.today_buttons() and not p.skeleton() and not p.barrier()
                                        and self.calls(REPORT) > 0)
        self.says(bool(empty), "the plan page loads again, without a plan for book 102")
        if empty:
            self.shot("no-plan", empty)
        return bool(empty)

    def set_plan(self):
        # A double tap on the header once the page has arrived: the second
        # tap lands on the dialog's barrier while the dialog comes in.
        shown = lambda p: p.barrier() and p.popup_button()  # noqa: E731
        header = rp.wait_for(lambda: rp.arrived() and self.view(self.size).plan_header(), 10)
        if not self.says(bool(header), "the no-plan page shows its header \"新增计划\""):
            return
        rp.double_tap(*header)
        dialog = self.until(shown, 12)
        closed = dialog and rp.wait_for(lambda: self.seen(lambda p: not shown(p)), 1.5)
        if not self.says(bool(dialog) and not closed, "a double tap on the header opens the setting dialog, which stays"):
            self.shot("no-setting-dialog")
            return
        dialog = self.until(shown, 5)
        if not dialog:
            return
        self.shot("setting-dialog", dialog)
        saved = self.tap_until(middle(dialog.popup_button()), lambda p: self.calls(SETTING), 30)
        self.says(bool(saved) and self.asked(SETTING, "bookId") == [OTHER_BOOK],
                  "\"保存计划\" sets the plan of book 102 %s" % self.asked(SETTING, "bookId"))
        page = self.plan_page()
        # The new plan's study clock starts with it.
        self.plan_shown_at = time.monotonic()
        if self.says(bool(page), "the plan page shows today's plan again"):
            self.shot("plan-set", page)
        else:
            self.shot("no-plan-set")

    def leave(self):
        # Study time counts in whole seconds, so a page left within its
        # first second has none to send: stay past the clock's first tick.
        shown_at = getattr(self, "plan_shown_at", None)
        if shown_at is not None:
            rp.wait_for(lambda: time.monotonic() - shown_at > 2.5, 5)
        times = self.calls(STUDY_TIME)
        left = rp.tap_until(*self.points["plan_back"], lambda: self.calls(STUDY_TIME) > times, 30, every=3.0)
        seconds = [rp.call_argument(c, "studyTime") for c in self.stand_in.calls_to(STUDY_TIME)]
        if not self.says(bool(left) and all(isinstance(s, int) and s >= 0 for s in seconds),
                         "leaving \"/plan\" sends the study time %s" % seconds):
            self.shot("not-left")


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in rp.walked_sizes(POINTS):
            run = Run(check, program, stand_in_program, port, size, shots)
            try:
                run.flow()
            finally:
                run.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
