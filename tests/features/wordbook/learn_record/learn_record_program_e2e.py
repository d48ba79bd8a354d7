#!/usr/bin/env python3
"""The real movra's learning record ("/wordbook/learning-record") against
the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own (the word page sounds its words).
The home's current book is the stand-in's book 101 (named by a catalogue
rule); the record's tabs are "已学" (1), "已掌握" (3), "全部" (7) and one
without a type. Each case is a program run of its own against a fresh
stand-in, at every window size:

  counts  the book card's three counts hand over tabIndex 0, 2 and 5: the
          first words asked are those of the tab's type (1; 7, which the
          record lists as wordsType 0; 5 is beyond the count and gives the
          first tab); back leaves the record for the home
  covers  on "全部" (the second count), the record in each cover mode;
          "开始学习" opens the word learning page, and back from it the
          stand-in is asked for the tabs again
  error   (1280 x 720, then resized to the others) a refused tab list:
          the error view

The home's counts, the cover buttons and the study bar's buttons are found
by points per window size, the pages by their colours. Taps repeat until
their effect shows. Screenshots go to the given folder.

usage: learn_record_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

TABS = "bookStudy/getTopTabList"
WORDS = "bookStudy/getBookStudyWordsListByPage"
DETAIL = "bookStudy/getBookStudyWordsDetail"
CATALOGUE = "book/bookStageDataList"
BOOK = {"autoId": 101, "bookCover": "{{baseUrl}}static/image/cover_101.png", "bookName": "三年级上册",
        "bookType": 1, "bookVersion": "新起点出版社", "grade": 3, "stageId": 1, "stageType": 1,
        "typeId": 11, "typeName": "新起点出版社", "wordsNum": 70}
LOCATION = "/wordbook/learning-record?bookId=101&title=%s&tabIndex=2" % urllib.parse.quote("三年级上册")
SIZES = ((400, 800), (800, 1280), (1280, 720))
ORANGE = (249, 132, 58)   # the error view's "重试"
BACK = (22, 22)

# Window points: the home card's "单元学习" button and its counts "已学习",
# "已掌握" and "总词数" (tabIndex 0, 2, 5); the record's cover buttons
# "无遮盖", "遮中文", "遮英文" (above their labels, where the selected one
# is filled orange); its "开始学习".
POINTS = {
    (400, 800): {"unit": (197, 278), "counts": ((187, 170), (257, 170), (327, 170)),
                 "covers": ((148, 100), (205, 100), (261, 100)), "study": (335, 765)},
    (800, 1280): {"unit": (225, 447), "counts": ((340, 260), (490, 260), (638, 260)),
                  "covers": ((330, 102), (405, 102), (480, 102)), "study": (672, 1233)},
    (1280, 720): {"unit": (242, 477), "counts": ((350, 278), (503, 278), (657, 278)),
                  "covers": ((572, 54), (644, 54), (720, 54)), "study": (1075, 685)},
}
COVERS = ("none", "chinese", "english")


def sample_words(course, count):
    """The first words of a sample course as the record lists them: the
    stand-in lists only learned words, and a fresh pupil has none."""
    words = []
    with open(rp.SAMPLE_WORDS, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if line.startswith("#") or len(parts) < 5 or parts[0] != str(course) or len(words) == count:
                continue
            name = parts[1]
            letters = [{"wordsLetter": l, "letterSymbol": s} for l, s in zip(parts[2].split("|"), parts[3].split("|"))]
            words.append({"bookWordId": 70000 + len(words), "wordsBasicId": rp.sample_word_id(name),
                          "courseId": course, "wordName": name, "wordSymbolEn": "/%s/" % "".join(parts[3].split("|")),
                          "wordTranslateList": [parts[4]], "wordVoiceEn": "{{baseUrl}}static/audio/word_%s.mp3" % name,
                          "enLetterSplitDataList": letters, "collectStatus": 0, "masterStatus": 0})
    return words


WORDS_RULE = {"path": WORDS, "data": {"bookCourseWordsListDtoList": sample_words(1011, 6), "wordsTotal": 6}}


def filled_button(picture):
    """A button filled with ORANGE, at least 60 x 20, in the middle of the
    window (the error view's "重试", the login page's "提交"; not while a
    page slides in): its box, or None. The loading picture's orange
    outline is hollow."""
    for left, top, right, bottom in picture.blobs(bytes(ORANGE), 400):
        if right - left < 60 or bottom - top < 20 or abs((left + right) // 2 - picture.size[0] // 2) > 8:
            continue
        inner = [(left + (right - left) * i // 4, top + (bottom - top) * j // 4) for i in (1, 3) for j in (1, 3)]
        if all(picture.at(x, y) == ORANGE for x, y in inner):
            return (left, top, right, bottom)
    return None


class Page(rp.WindowPicture):
    def home(self, points):
        """The home card's orange "单元学习"."""
        r, g, b = self.at(*points["unit"])
        return r > 235 and 90 < g < 215 and b < 80

    def cover(self, points):
        """The index of the orange-filled cover button, or None."""
        for i, point in enumerate(points["covers"]):
            r, g, b = self.at(*point)
            if r > 240 and 100 < g < 170 and b < 80:
                return i
        return None

    def retry(self):
        """The error view's "重试": a filled box of its orange."""
        return filled_button(self)


class Run(rp.ProgramRun):
    """A logged-in run whose home's book is book 101, its guides done, at
    `location` (the home when None)."""

    def __init__(self, check, program, stand_in_program, port, size, shots, location=None, rules=(WORDS_RULE,)):
        stand_in = rp.StandIn(stand_in_program, port)
        stand_in.add_rule({"path": CATALOGUE,
                           "data": {"bookStageResultList": [], "textbookEnglish": BOOK, "topImage": ""}})
        for rule in rules:
            stand_in.add_rule(rule)
        self.check, self.stand_in, self.size, self.shots = check, stand_in, size, shots
        self.name, self.view = "learning-record", Page
        self.home = tempfile.mkdtemp(prefix="movra-e2e-record-")
        rp.write_preferences(self.home, {"privacy_agreed": True, "auth_token": "e2e-record-token",
                                         "wordIndexStepsShow": 2, "wordDetailsStepsShow": 2})
        self.app = rp.Movra(program, self.home, [location] if location else [])
        self.points = POINTS[size]

    def calls(self, path):
        return len(self.stand_in.calls_to(path))

    def open_record(self, count):
        """Taps a count of the home's book card until the record asks for
        its words; the types of the words asked since, or None."""
        before = self.calls(WORDS)
        opened = self.tap_until(self.points["counts"][count],
                                lambda p: self.calls(WORDS) > before and not p.home(self.points), 40, every=4.0)
        return self.asked(WORDS, "wordsType")[before:] if opened else None

    def back_home(self):
        return self.tap_until(BACK, lambda p: p.home(self.points), 30, every=3.0)


def counts_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots)
    try:
        run.start(lambda p: p.home(run.points))
        for count, tab_index, words_type in ((0, 0, 1), (1, 2, 0), (2, 5, 1)):
            asked = run.open_record(count)
            if not run.says(bool(asked) and asked[:1] == [words_type],
                            "the count with tabIndex %d opens the record, which asks first for the words of "
                            "type %d %s" % (tab_index, words_type, asked)):
                run.shot("no-record-%d" % tab_index)
                return
            shown = run.until(lambda p: not p.home(run.points) and run.calls(WORDS) and True, 10)
            run.shot("tab-index-%d" % tab_index, shown)
            run.says(bool(run.back_home()), "back from the record (tabIndex %d) shows the home" % tab_index)
    finally:
        run.stop()


def covers_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots)
    try:
        run.start(lambda p: p.home(run.points))
        asked = run.open_record(1)
        if not run.says(bool(asked) and asked[:1] == [0], "the second count opens the record on \"全部\" %s" % asked):
            return
        run.says(bool(run.until(lambda p: p.cover(run.points) == 0, 20)), "the record opens uncovered")
        for index in (1, 2, 0):
            chosen = run.tap_until(run.points["covers"][index], lambda p: p.cover(run.points) == index, 20, every=3.0)
            if run.says(bool(chosen), "the cover button \"%s\" takes the selection" % COVERS[index]):
                run.shot("cover-" + COVERS[index], chosen)
        tabs, details = run.calls(TABS), run.calls(DETAIL)
        learning = run.tap_until(run.points["study"], lambda p: run.calls(DETAIL) > details, 40, every=4.0)
        if not run.says(bool(learning), "\"开始学习\" opens the word learning page, which asks for the word"):
            run.shot("no-learning")
            return
        run.shot("word-learning")
        again = run.tap_until(BACK, lambda p: run.calls(TABS) > tabs, 30, every=3.0)
        run.says(bool(again), "back from word learning, the record asks for its tabs again (%d, then %d)"
                 % (tabs, run.calls(TABS)))
        shown = again and run.until(lambda p: p.cover(run.points) is not None, 20)
        if run.says(bool(shown), "the record shows again with its cover buttons"):
            run.shot("back-from-learning", shown)
    finally:
        run.stop()


def error_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, stand_in_program, port, size, shots, LOCATION,
              [WORDS_RULE, {"path": TABS, "code": 500, "msg": "busy"}])
    try:
        run.start(lambda p: bool(run.stand_in.calls_to(TABS)))
        # The view at this size, then at the others by resizing the window.
        for other in (size,) + tuple(s for s in SIZES if s != size):
            run.app.resize(*other)
            run.size = other
            shown = run.until(lambda p: p.retry() is not None, 30)
            run.says(bool(shown), "a refused tab list shows the error view")
            run.shot("error", shown)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in rp.walked_sizes(SIZES):
            counts_case(check, program, stand_in_program, port, size, shots)
            covers_case(check, program, stand_in_program, port, size, shots)
        error_case(check, program, stand_in_program, port, SIZES[2], shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
