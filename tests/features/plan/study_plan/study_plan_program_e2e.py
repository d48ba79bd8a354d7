#!/usr/bin/env python3
"""The real movra's study plan ("/plan") with its planned study and plan
review pages against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
libmpv on a null sink of the script's own. In windows of 400 x 800,
800 x 1280 and 1280 x 720, one program run each against a fresh stand-in
(plan book 101 with its plan of 10 words a day, two studied):

  home      the home's plan card opens "/plan": its skeleton while the
            report is held, then the book and today's plan
  study     "计划学习" opens the planned words (two with the plan badge); a
            word picked below the first ones and "开始学习" open the word
            learning at it; back, the progress is sent, the studied ids are
            asked again and the word has its badge where it stood (the
            list kept its scroll)
  review    "计划复习" opens the plan review of day 1; with every word of it
            reviewed (by a rule) "深度复习" asks first (the review popup),
            whose "巩固" opens the deep review; back, the review is flushed
            and the reviewed ids are asked again
  book      the plan-book button opens the plan book list; a tap on book 103
            makes it the plan book and the plan page loads again, now
            without a plan
  setting   the no-plan picture opens the setting dialog; "保存计划" sets the
            plan and the page shows today's plan again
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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

STAGES = "userBookPlanUnit/bookPlanStageDataList"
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
PLAN_BOOK, OTHER_BOOK = 101, 103
# Plan review day 1: the plan book's first five words.
DAY_ONE = ("hello", "hi", "name", "my", "your")

# Window pixels per size: the home's plan card, the back arrow, the
# plan-book button of "/plan".
POINTS = {
    (400, 800): {"plan_card": (200, 600), "back": (22, 22), "plan_book": (340, 22)},
    (800, 1280): {"plan_card": (400, 900), "back": (22, 22), "plan_book": (730, 22)},
    (1280, 720): {"plan_card": (640, 500), "back": (22, 22), "plan_book": (1210, 22)},
}

BONE = b"\xed\xed\xed"          # the skeletons' bones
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
        found = [b for b in self.patches(orange) if b[1] >= h // 4 and b[2] - b[0] >= w // 6
                 and 20 <= b[3] - b[1] <= 90]
        return found[-1] if found else None

    def plan_badges(self):
        return self.blobs(PLAN_BADGE, 30)

    def reviewed_badges(self):
        return self.blobs(REVIEWED_BADGE, 30)


def middle(box):
    return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


class Run(rp.ProgramRun):
    """One program run at one window size against a fresh stand-in."""

    def __init__(self, check, program, stand_in_program, port, size, shots):
        stand_in = rp.StandIn(stand_in_program, port)
        stand_in.add_rule({"path": REPORT, "hold": "report", "times": 1})
        # Every word of day 1 reviewed: the deep review asks first.
        stand_in.add_rule({"path": REVIEWED_IDS, "data": {"reviewedIdList": [rp.sample_word_id(w) for w in DAY_ONE]}})
        super().__init__(check, program, stand_in, size, shots, "study-plan", "/wordbook", Page)
        self.points = POINTS[size]

    def calls(self, path):
        return len(self.stand_in.calls_to(path))

    def asked_again(self, path, before, timeout=30):
        return rp.wait_for(lambda: self.app.alive() and self.calls(path) > before, timeout)

    def still(self, condition, timeout=30):
        """The window once `condition` holds on two pictures in a row that
        show the same (a page that slid in has stopped)."""
        last = [None]

        def same(p):
            if not condition(p):
                last[0] = None
                return False
            was, last[0] = last[0], p.pixels
            return was == p.pixels
        return self.until(same, timeout)

    def back(self, effect, timeout=30):
        return rp.tap_until(*self.points["back"], effect, timeout, every=3.0)

    def plan_page(self):
        """The plan page with today's plan, standing still."""
        return self.still(lambda p: not p.barrier() and len(p.today_buttons()) == 2 and not p.skeleton())

    def flow(self):
        if not self.home():
            return
        self.study()
        self.review()
        if self.choose_book():
            self.set_plan()
        self.leave()

    def home(self):
        self.start(lambda p: not p.skeleton() and self.calls("userBookPlan/homeTodayBookInfo"))
        shown = self.still(lambda p: not p.skeleton(), 30)
        self.shot("home", shown)
        opened = rp.tap_until(*self.points["plan_card"], lambda: self.calls(STAGES), 30, every=3.0)
        if not self.says(bool(opened), "the home's plan card opens \"/plan\""):
            return False
        skeleton = self.until(lambda p: p.skeleton() and self.stand_in.waiting_at("report") == 1, 30)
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
        # Down the list, then the word in the middle of the window.
        rp.wheel(w // 2, h // 2, 2)
        scrolled = self.still(lambda p: p.bottom_button() is not None)
        row = (w // 3, h // 2)
        before = len(scrolled.plan_badges())
        picked = self.tap_until(row, lambda p: p.pixels != scrolled.pixels and p.bottom_button(), 20)
        self.says(bool(picked), "a tap picks a word of the list")
        learning = self.calls(LEARNING)
        started = self.tap_until(middle(picked.bottom_button()) if picked else middle(scrolled.bottom_button()),
                                 lambda p: self.calls(LEARNING) > learning, 30)
        if not self.says(bool(started), "\"开始学习\" opens the word learning"):
            return self.back_to_plan()
        learning_page = self.still(lambda p: p.bottom_button() is None or True, 20)
        self.shot("word-learning", learning_page)
        ids = self.calls(STUDIED_IDS)
        back = self.back(lambda: self.calls(STUDIED_IDS) > ids)
        sent = [i for c in self.stand_in.calls_to(LEARNED) for i in rp.call_argument(c, "wordsBasicIdList") or []]
        self.says(bool(back) and len(sent) >= 1, "back, the learned word is sent %s and the ids asked again" % sent)
        refreshed = self.still(lambda p: len(p.plan_badges()) == before + 1)
        self.says(bool(refreshed), "the learned word has its badge (%d before)" % before)
        if refreshed:
            badge = [b for b in refreshed.plan_badges() if abs((b[1] + b[3]) // 2 - row[1]) < h // 12]
            self.says(bool(badge), "the learned word's badge stands where the word was picked: the scroll is kept")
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
        listed = self.still(lambda p: len(p.blobs(b"\xb5\xb5\xb5", 12)) >= 2)
        self.shot("plan-book-list", listed)
        # The first delete icon is book 103's (101 is the plan book).
        x0, y0, x1, y1 = listed.blobs(b"\xb5\xb5\xb5", 12)[0]
        stages = self.calls(STAGES)
        chosen = rp.tap_until(max(10, x0 - 80), (y0 + y1) // 2 + 10, lambda: self.calls(CHOOSE), 30, every=3.0)
        self.says(bool(chosen) and self.asked(CHOOSE, "bookId") == [OTHER_BOOK],
                  "a tap on book 103 makes it the plan book %s" % self.asked(CHOOSE, "bookId"))
        reloaded = self.asked_again(STAGES, stages)
        empty = reloaded and self.still(lambda p: not p.today_buttons() and not p.skeleton() and not p.barrier()
                                        and self.calls(REPORT) > 0)
        self.says(bool(empty), "the plan page loads again, without a plan for book 103")
        if empty:
            self.shot("no-plan", empty)
        return bool(empty)

    def set_plan(self):
        w, h = self.size
        # The no-plan picture under "新增计划".
        dialog = None
        for point in self.no_plan_points():
            dialog = self.tap_until(point, lambda p: p.barrier() and p.popup_button(), 12, every=3.0)
            if dialog:
                break
        if not self.says(bool(dialog), "the no-plan picture opens the setting dialog"):
            return
        self.shot("setting-dialog", dialog)
        reports = self.calls(REPORT)
        saved = self.tap_until(middle(dialog.popup_button()), lambda p: self.calls(SETTING), 30)
        self.says(bool(saved) and self.asked(SETTING, "bookId") == [OTHER_BOOK],
                  "\"保存计划\" sets the plan of book 103 %s" % self.asked(SETTING, "bookId"))
        page = self.asked_again(REPORT, reports) and self.plan_page()
        self.says(bool(page), "the plan page shows today's plan again")
        if page:
            self.shot("plan-set", page)

    def no_plan_points(self):
        w, h = self.size
        return self.points.get("no_plan", [(w // 2, h // 2)])

    def leave(self):
        times = self.calls(STUDY_TIME)
        left = self.back(lambda: self.calls(STUDY_TIME) > times, 30)
        seconds = [rp.call_argument(c, "studyTime") for c in self.stand_in.calls_to(STUDY_TIME)]
        self.says(bool(left) and all(isinstance(s, int) and s >= 0 for s in seconds),
                  "leaving \"/plan\" sends the study time %s" % seconds)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in POINTS:
            run = Run(check, program, stand_in_program, port, size, shots)
            try:
                run.flow()
            finally:
                run.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
