#!/usr/bin/env python3
"""The real movra on "/wordbook/new-review" against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own, so that the feedback sounds play to
their end. One program run reviews day 1 of book 102 (the stand-in's twelve
words of the day: school ... chair, then book ... bag), mostly at 1280 x 720:

  skeleton   first, at each window size in a short program run of its own:
             the page's skeleton while the stand-in holds the textbook
             catalogue (the review reads its words type from the wordbook
             home's; a held request times out in the program after 15 s)
  group 1    every pair right at once (a clean group): each word reaches
             the stand-in as reviewed as it is matched; the completion
             picture, then the next group
  group 2    "book" matched wrongly first, then every pair: the re-learn
             step shows "book"'s card; its button opens the word choice,
             where a wrong option and then the right one lead back to the
             re-learn step and to a second choice, answered right; the
             completion picture, then the result page replaces the review
  log        the stand-in got each of the twelve words once, "book" last

The skeleton is found by its bones' grey, the board's boxes by the rows their edges draw (plain, selected,
wrong) or the pale fill of a matched pair; the re-learn card by its grey
ground and orange button; the options by their rows; the completion picture
by the barrier's dimming. The stable states (a selected box, the
re-learn card, the word choice) are shot at 400 x 800 and 800 x 1280 too,
by resizing the window (the selected box and the board's pairs, matched
and wrong, only with MOVRA_E2E_SIZES=all: the page's window tests take
them at each size).
Taps repeat until their effect shows. Screenshots go to the given folder.

usage: deep_review_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

BOOK = 102
LOCATION = "/wordbook/new-review?selectType=13&bookId=%d&reviewDay=1" % BOOK
GROUP = "userDailyLearn/loadUserReviewWords"
CARDS = "userDailyLearn/userReviewFastListById"
DETAIL = "userDailyLearn/userReviewWordDetail"
PASS = "userDailyLearn/userReviewWordsStudy"
REVIEWED = "userDailyLearn/addReviewedWord"
CATALOGUE = "book/bookStageDataList"
CATALOGUE_HOLD = "catalogue"
MAIN = (1280, 720)
OTHERS = ((400, 800), (800, 1280))
SIZES = (MAIN,) + OTHERS


def day_words():
    """The stand-in's words of the day: book 102's first twelve (a fresh
    pupil has learned none), in two groups of six."""
    words = []
    for course in range(1021, 1026):
        for word, word_id in rp.sample_word_ids(course):
            if len(words) < 12 and all(word_id != i for _, i in words):
                words.append((word, word_id))
    return words


def sample_row(name):
    """The word's row of the stand-in's sample table: its letter sounds and
    meaning."""
    with open(rp.SAMPLE_WORDS, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) > 4 and parts[1] == name:
                return "".join(parts[3].split("|")), parts[4]
    return "", ""


def detail_rule(name, word_id):
    """The review's word detail: the stand-in finds only learned words
    there, so the script answers the re-learned word's card itself."""
    phonetic, meaning = sample_row(name)
    word = {"autoId": word_id, "wordsBasicId": word_id, "wordName": name, "wordSymbolEn": phonetic,
            "wordTranslateList": [meaning], "wordBookTranslateList": [meaning],
            "wordVoiceEn": "{{baseUrl}}static/audio/word_%s.mp3" % name, "collectStatus": 0, "masterStatus": 0}
    return {"path": DETAIL, "data": {"data": [word], "wordIndex": 0}}


# Colours the page draws.
ORANGE = (255, 112, 0)      # a selected box's edge, the re-learn button
RED = (239, 65, 72)         # a wrong box's edge and a wrong option's
GREEN = (11, 208, 152)      # a right option's edge
CARD_GREY = (247, 247, 247)  # the re-learn step's card
BONE_GREYS = (0xE8, 0xF2)    # the skeleton's bones under the sweeping highlight
OPTION_GREY = (241, 241, 241)  # an option card's ground
WRONG_TINT = (253, 236, 236)   # a wrong option's ground


def near(pixel, colour, tolerance=18):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def edge_kind(pixel):
    """What a box edge's pixel is: "plain", "selected", "wrong" or None."""
    r, g, b = pixel
    if max(r, g, b) - min(r, g, b) <= 8 and 200 <= r <= 238:
        return "plain"
    if near(pixel, ORANGE, 40):
        return "selected"
    if near(pixel, RED, 40):
        return "wrong"
    return None


def pale_fill(pixel):
    """The 10 % green of a matched box, or a right option's ground."""
    r, g, b = pixel
    return 220 <= r <= 240 and g >= 245 and 236 <= b <= 250


def bands(picture, x0, x1, test, share=0.6, step=3):
    """Runs of rows (top, bottom, kind) where `test` gives one kind for at
    least `share` of every `step`th pixel between x0 and x1."""
    found = []
    xs = range(x0, x1, step)
    for y in range(picture.size[1]):
        row = picture.rows[y]
        counts = {}
        for x in xs:
            kind = test(tuple(row[3 * x:3 * x + 3]))
            if kind:
                counts[kind] = counts.get(kind, 0) + 1
        kind = max(counts, key=counts.get) if counts else None
        if kind and counts[kind] >= share * len(xs):
            if found and found[-1][1] >= y - 2 and found[-1][2] == kind:
                found[-1][1] = y
            else:
                found.append([y, y, kind])
    return [tuple(b) for b in found]


class Page(rp.WindowPicture):
    """The deep review page as one screenshot showed it."""

    def column(self, english):
        """The boxes of a board column, top first: (top, bottom, look) with
        look "plain", "selected", "wrong" or "matched". Edges come in pairs;
        a matched box has a pale fill instead."""
        w, h = self.size
        # The boxes' left parts, where no centred text reaches.
        x0, x1 = (int(w * 0.07), int(w * 0.17)) if english else (int(w * 0.56), int(w * 0.66))
        boxes = []
        # Edges are thin lines; the progress bar above the board is thicker.
        edges = [b for b in bands(self, x0, x1, edge_kind) if b[0] > h // 10 and b[1] - b[0] <= 5]
        i = 0
        while i + 1 < len(edges):
            top, bottom = edges[i], edges[i + 1]
            height = bottom[1] - top[0]
            if 30 <= height <= h // 4:
                kinds = {top[2], bottom[2]}
                look = "wrong" if "wrong" in kinds else "selected" if "selected" in kinds else "plain"
                boxes.append((top[0], bottom[1], look))
                i += 2
            else:
                i += 1
        for top, bottom, _ in bands(self, x0, x1, lambda p: "matched" if pale_fill(p) else None, 0.8):
            if bottom - top >= 20:
                boxes.append((top, bottom, "matched"))
        return sorted(boxes)

    def bones(self):
        """How many of every 4th pixel of every 4th row are the skeleton's
        grey (the page's ground is lighter)."""
        low, high = BONE_GREYS
        return self.sampled(lambda r, g, b: r == g == b and low <= r <= high)

    def skeleton(self):
        """Bones over the page and no board."""
        return self.bones() >= 200 and not self.board()

    def board(self):
        """Both columns of three boxes, or None; read once per picture."""
        if not hasattr(self, "_board"):
            english, chinese = self.column(True), self.column(False)
            self._board = (english, chinese) if len(english) == 3 and len(chinese) == 3 else None
        return self._board

    def looks(self):
        found = self.board()
        return ([b[2] for b in found[0]], [b[2] for b in found[1]]) if found else None

    def relearn(self):
        """The re-learn card's grey ground and its orange button: the
        button's middle, or None."""
        w, h = self.size
        if self.sampled(lambda r, g, b: (r, g, b) == CARD_GREY) * 16 < w * h // 8:
            return None
        patches = [p for p in self.blobs(bytes(ORANGE), minimum=200) if p[1] > h // 2 and p[2] - p[0] > w // 8]
        if not patches:
            return None
        widest = max(patches, key=lambda p: p[2] - p[0])
        return ((widest[0] + widest[2]) // 2, (widest[1] + widest[3]) // 2)

    def options(self):
        """The word choice's option cards, top first: (top, bottom, mark)
        with mark "plain", "wrong" or "right", found by the rows their
        ground fills."""
        w, h = self.size

        def kind(p):
            if p == OPTION_GREY:
                return "plain"
            if pale_fill(p):
                return "right"
            if near(p, WRONG_TINT, 4):
                return "wrong"
            return None
        return [b for b in bands(self, int(w * 0.08), int(w * 0.3), kind, 0.8)
                if b[0] > h // 3 and b[1] - b[0] >= 20]

    def option_rows(self):
        return [(top, bottom) for top, bottom, _ in self.options()]

    def overlay(self):
        """The completion picture's barrier over the page."""
        w, h = self.size
        return self.dimmed([(3, h // 2), (w - 4, h // 2), (w // 2, h - 4)])


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in, shots, size=MAIN):
        super().__init__(check, program, stand_in, size, shots, "deep-review", LOCATION, Page)
        self.words = day_words()
        self.ids = dict(self.words)

    def resize(self, size):
        """Resizes the window and waits until it has that size (the window
        manager may apply a resize late)."""
        self.size = size
        w, h = size
        for _ in range(10):
            self.app.resize(*size)
            if rp.wait_for(lambda: window_size(self.app) == size, 3) and self.until(
                    lambda p: p.at(w - 2, h - 2) != (0, 0, 0) and p.at(w - 2, 2) != (0, 0, 0), 5):
                return
        raise AssertionError("the window did not take the size %dx%d" % size)

    def reviewed(self):
        return [i for c in self.stand_in.calls_to(REVIEWED) for i in rp.call_argument(c, "wordsBasicIdList") or []]

    def at_sizes(self, state, condition, sizes=OTHERS):
        """Shoots `state` at the other window sizes, then comes back."""
        for size in sizes:
            self.resize(size)
            shown = self.until(condition, 30)
            if self.says(bool(shown), "%s shows" % state.replace("-", " ")):
                self.shot(state, shown)
        self.resize(MAIN)
        return self.until(condition, 30)

    def box_point(self, english, index, page=None):
        """The middle of a box, read from `page` (a picture with the board)
        or from the window once it shows the board."""
        page = page or self.until(lambda p: p.board(), 30)
        board = page and page.board()
        if not board:
            return None
        top, bottom, _ = board[0 if english else 1][index]
        w = self.size[0]
        return (w // 4 if english else 3 * w // 4, (top + bottom) // 2)

    def select(self, index):
        """Taps English box `index` until it shows selected."""
        point = self.box_point(True, index)
        return point and self.tap_until(point, lambda p: (p.looks() or ([], []))[0][index:index + 1] == ["selected"])

    def match(self, index, count_before):
        """Matches English box `index` with its Chinese box (the Chinese
        column lists the board's words the other way round). The board's
        last match can be followed at once by what comes next (a fresh
        board, the completion picture, the re-learn step), which shows it
        too."""
        selected = self.select(index)
        if not selected:
            return None
        # The board that showed the selection is the one to tap.
        point = self.box_point(False, 2 - index, selected)

        def matched(p):
            looks = p.looks()
            if looks and sum(look == "matched" for look in looks[0]) > count_before:
                return True
            return count_before == 2 and (p.overlay() or p.relearn() or looks == (["plain"] * 3, ["plain"] * 3))
        return point and self.tap_until(point, matched, 20)

    def clear_board(self, sizes):
        """Matches the board's three pairs, the k-th at sizes[k]."""
        for index in range(3):
            if sizes[index] != self.size:
                self.resize(sizes[index])
            matched = self.match(index, index)
            if not self.says(bool(matched), "pair %d of the board matches" % (index + 1)):
                return False
            self.shot("board-right-%d" % (index + 1), matched)
        return True

    def next_board(self):
        """A board of three fresh pairs."""
        return self.until(lambda p: p.looks() == (["plain"] * 3, ["plain"] * 3), 30)

    def wrong_pair(self):
        """English box 0 with Chinese box 0, another word's: the selection
        resets with nothing matched. The red look lasts well under a second,
        so its picture is kept only when a screenshot caught it."""
        selected = self.select(0)
        if not selected:
            return None
        point = self.box_point(False, 0, selected)
        caught = [None]

        def reset(p):
            looks = p.looks()
            if looks and looks[0][0] == "wrong" and caught[0] is None:
                caught[0] = p
            return looks == (["plain"] * 3, ["plain"] * 3)
        back = point and self.tap_until(point, reset, 20, every=4.0)
        if caught[0]:
            self.shot("board-wrong", caught[0])
        print("note  the red of the wrong pair was %s (%dx%d)" % (
            "caught" if caught[0] else "not caught by a screenshot", *self.size), flush=True)
        return back

    def flow(self):
        self.start(lambda p: p.board())
        self.resize(MAIN)

        # Group 1, clean: each pair at another size.
        if not self.says(bool(self.next_board()), "the first board shows three pairs"):
            self.shot("no-board")
            return
        self.shot("board")
        selected = self.select(0)
        if self.says(bool(selected), "a tap selects the first English box"):
            self.shot("board-selected", selected)
            self.at_sizes("board-selected", lambda p: (p.looks() or ([], []))[0][:1] == ["selected"],
                          walked_others())
        group1 = [i for _, i in self.words[:6]]
        if not self.clear_board(board_sizes()):
            return
        self.resize(MAIN)
        if not self.says(bool(self.next_board()), "the first group's second board follows"):
            self.shot("no-second-board")
            return
        if not self.clear_board((MAIN,) * 3):
            return
        overlay = self.until(lambda p: p.overlay(), 20)
        if self.says(bool(overlay), "the clean group ends with the completion picture"):
            self.shot("overlay", overlay)
        sent = rp.wait_for(lambda: self.app.alive() and len(self.reviewed()) >= 6 and self.reviewed(), 20) or []
        self.says(sent == group1, "each word of the clean group reaches the stand-in as it is matched %s" % sent)

        # Group 2: "book" matched wrongly at each size first.
        if not self.says(bool(self.next_board()), "the second group's board follows the picture"):
            return
        for size in rp.walked_sizes(SIZES):
            self.resize(size)
            self.says(bool(self.wrong_pair()), "a wrong pair comes back unselected, nothing matched")
        self.resize(MAIN)
        if not self.clear_board((MAIN,) * 3) or not self.next_board() or not self.clear_board((MAIN,) * 3):
            self.says(False, "the second group's boards clear")
            return
        book = self.ids["book"]
        self.says(book not in self.reviewed(), "the wrongly matched word is not reported as reviewed")
        self.relearn_then_choice(book, first=True)

    def relearn_then_choice(self, book, first):
        relearn = self.until(lambda p: p.relearn(), 30)
        if not self.says(bool(relearn), "the re-learn step shows the wrongly matched word's card"):
            self.shot("no-relearn")
            return
        asked = [rp.call_argument(c, "idList") for c in self.stand_in.calls_to(CARDS)]
        self.says(asked[-1:] in ([[book]], [str(book)]), "the re-learn cards are asked for \"book\" %s" % asked)
        name = "relearn" if first else "relearn-again"
        self.shot(name, relearn)
        if first:
            relearn = self.at_sizes(name, lambda p: p.relearn())
        button = relearn and relearn.relearn()
        choice = button and self.tap_until(button, lambda p: not p.relearn() and self.stand_in.calls_to(PASS)
                                           and len(p.option_rows()) == 4, 30, every=4.0)
        if not self.says(bool(choice), "the re-learn button opens the word choice with four options"):
            self.shot("no-choice")
            return
        self.shot("choice" if first else "choice-again", choice)
        right = book % 4
        if first:
            self.at_sizes("choice", lambda p: len(p.option_rows()) == 4)
            self.wrong_then_right(right)
            self.relearn_then_choice(book, first=False)
            return
        self.resize((800, 1280))
        self.answer(right, "right")
        overlay = self.until(lambda p: p.overlay(), 20)
        if self.says(bool(overlay), "the last group ends with the completion picture"):
            self.shot("overlay", overlay)
        result = self.until(lambda p: len(spelling_bands(p)) >= 3 and not p.overlay(), 30)
        if self.says(bool(result), "the result page replaces the review"):
            self.shot("result", result)
        sent = self.reviewed()
        expected = [i for _, i in self.words if i != book] + [book]
        self.says(sent == expected, "the stand-in got each word once, \"book\" last %s" % sent)

    def answer(self, index, mark):
        rows = self.until(lambda p: len(p.option_rows()) == 4, 20)
        if not rows:
            return None
        top, bottom = rows.option_rows()[index]
        point = (self.size[0] // 2, (top + bottom) // 2)
        return self.tap_until(point, lambda p: any(o[2] == mark for o in p.options()), 10, every=5.0)

    def wrong_then_right(self, right):
        wrong = self.answer((right + 1) % 4, "wrong")
        if not self.says(bool(wrong), "a wrong option shows wrong"):
            return
        self.shot("choice-wrong", wrong)
        top, bottom = wrong.option_rows()[right]
        rp.tap(self.size[0] // 2, (top + bottom) // 2)
        answered = self.until(lambda p: any(o[2] == "right" for o in p.options()), 5)
        if answered:
            self.shot("choice-right", answered)


def walked_others():
    """The other sizes a walk of every size takes; the page's window tests
    select, match and mismatch boxes at each size."""
    return [size for size in rp.walked_sizes(SIZES) if size != MAIN]


def board_sizes():
    """The sizes of the first board's three matches."""
    return tuple(([MAIN] + walked_others() + [MAIN] * 3)[:3])


def skeleton(check, program, stand_in, size, shots):
    """A program run at `size` that shows the page's skeleton while the
    stand-in holds the catalogue, then lets it go and ends; the stand-in
    goes on."""
    stand_in.add_rule({"path": CATALOGUE, "hold": CATALOGUE_HOLD, "times": 1})
    run = Run(check, program, stand_in, shots, size)
    try:
        try:
            shown = run.start(lambda p: p.skeleton())
        except AssertionError:
            shown = None
        held = stand_in.holding(CATALOGUE_HOLD)
        if run.says(bool(shown) and held, "the skeleton shows while the stand-in holds the catalogue"):
            run.shot("skeleton", shown)
    finally:
        stand_in.release(CATALOGUE_HOLD)
        run.app.stop()
        shutil.rmtree(run.home, ignore_errors=True)


def window_size(app):
    """The program window's (width, height) as the X server has it."""
    ids = app.window_ids()
    if not ids:
        return None
    info = subprocess.run(["xwininfo", "-id", ids[0]], capture_output=True, text=True).stdout
    found = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        if key in ("Width", "Height"):
            found[key] = int(value)
    return (found.get("Width"), found.get("Height"))


def spelling_bands(picture):
    """The result page's spelling buttons: bands of rows whose middle is the
    theme's orange gradient over at least a quarter of the width."""
    w, h = picture.size
    found = []
    for y in range(0, h, 2):
        row = picture.rows[y]
        xs = [x for x in range(0, w, 4) if row[3 * x] >= 235 and 95 <= row[3 * x + 1] <= 175 and row[3 * x + 2] <= 90]
        if len(xs) * 4 >= w // 4:
            if found and found[-1][1] >= y - 2:
                found[-1][1] = y
            else:
                found.append([y, y])
    return [b for b in found if b[1] - b[0] >= 20]


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        stand_in = rp.StandIn(stand_in_program, port)
        words = dict(day_words())
        stand_in.add_rule(detail_rule("book", words["book"]))
        started = time.monotonic()
        try:
            for size in rp.walked_sizes(SIZES):
                skeleton(check, program, stand_in, size, shots)
            run = Run(check, program, stand_in, shots)
            try:
                run.flow()
            finally:
                run.stop()
        finally:
            print("      runs took %.0f s" % (time.monotonic() - started), flush=True)
            stand_in.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
