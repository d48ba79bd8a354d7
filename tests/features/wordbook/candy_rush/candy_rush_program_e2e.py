#!/usr/bin/env python3
"""The real movra's candy rush against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own (the game sounds its effects and, in
listening mode, its words). The home's book is the stand-in's book 301 (a
catalogue rule; its one unit, 3011, has 12 words: boards of 5, 5 and 2
pairs); in windows of 400 x 800, 800 x 1280 and 1280 x 720:

  skeleton   the home's "单元学习" opens the unit study page; its "单元训练",
             then "消消乐" in the unit training modal: the
             placeholder while the stand-in holds the first board; the
             daily task is sent once
  english    the first game in "展示英文": the English cards show their
             words; a wrong pair turns red for a frame or two (read
             straight from the display and kept when caught) and both
             cards come back unselected, nothing matched
  error      the second board fails once (a stand-in rule): the error view;
             its retry asks again with the same matched ids and shows the
             board
  complete   the third board's last pair: the completion view, no further
             board asked; "确定" goes back to the unit study page
  listening  the second game from the modal again, all three boards in
             "听力训练": the English cards show speakers, a tapped one asks
             for its word's clip, and the game runs to the completion view

A board's Chinese cards stand in the opposite order of its English ones
(the stand-in's rule), so English card i pairs with Chinese card n - 1 - i.
The cards are found down two columns the layout places; their looks by the
theme's fills. Taps repeat until their effect shows. Screenshots go to the
given folder.

usage: candy_rush_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

BOARD = "bookV2/getBookCourseWordsCrush"
TASK = "goods-info/completeTaskDaily"
COURSE = 3011
CATALOGUE = "book/bookStageDataList"
BOOK = {"autoId": 301, "bookCover": "", "bookName": "必修第一册", "bookType": 3, "bookVersion": "明远外语出版社",
        "grade": 10, "stageId": 3, "stageType": 3, "typeId": 31, "typeName": "明远外语出版社", "wordsNum": 12}
# The home card's "单元学习" per window size.
UNIT_STUDY = {(400, 800): (197, 278), (800, 1280): (225, 447), (1280, 720): (242, 477)}
SIZES = ((400, 800), (800, 1280), (1280, 720))
if os.environ.get("CALIB_SIZES"):
    SIZES = tuple(tuple(map(int, s.split("x"))) for s in os.environ["CALIB_SIZES"].split(","))

# The card fills of the theme: normal, selected, right, wrong; a hidden card
# is the page's grey at 10 % white.
LOOKS = {"normal": (255, 255, 255), "selected": (255, 238, 230), "right": (226, 249, 243),
         "wrong": (253, 232, 233), "hidden": (247, 247, 247)}
ORANGE = b"\xf9\x84\x3a"     # "确定", the listening speakers
CANDY = b"\x4f\xc3\xf7"      # the blue candy of the completion picture
WHITE = b"\xff\xff\xff"

def near(pixel, colour, tolerance=3):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def columns(size):
    """The left and right edges of the board's two columns."""
    w, _ = size
    phone = w < 600
    content = w * (0.9 if phone else 0.8)
    gap = w * (0.036 if phone else 0.064)
    column = (content - gap) / 2
    left = (w - content) / 2
    return [(int(left), int(left + column)), (int(left + column + gap), int(left + 2 * column + gap))]


class Page(rp.WindowPicture):
    """The game as one screenshot showed it."""

    def cards(self, side):
        """The cards of one column (0 English, 1 Chinese) drawn in any look
        but hidden: (top, bottom) each, top first."""
        left, _ = columns(self.size)[side]
        x = left + 6
        found = []
        start = None
        for y in range(self.size[1] // 8, self.size[1] + 1):
            inside = y < self.size[1] and any(near(self.at(x, y), look) for name, look in LOOKS.items()
                                              if name != "hidden")
            if inside and start is None:
                start = y
            elif not inside and start is not None:
                if y - start >= 24:
                    found.append((start, y - 1))
                start = None
        return found

    def look(self, side, card):
        """The look of a card at its place (top, bottom)."""
        left, _ = columns(self.size)[side]
        pixel = self.at(left + 6, (card[0] + card[1]) // 2)
        for name, colour in LOOKS.items():
            if near(pixel, colour, 4):
                return name
        return None

    def board(self):
        """The two columns of a fresh board: equal counts of cards."""
        english, chinese = self.cards(0), self.cards(1)
        return (english, chinese) if english and len(english) == len(chinese) else None

    def text_pixels(self, side, card):
        """Dark (text) pixels inside a card."""
        left, right = columns(self.size)[side]
        found = 0
        for y in range(card[0] + 2, card[1] - 1, 2):
            row = self.rows[y]
            for x in range(left + 4, right - 4, 2):
                if max(row[3 * x:3 * x + 3]) < 120:
                    found += 1
        return found

    def speaker_pixels(self, side, card):
        left, right = columns(self.size)[side]
        return sum(1 for y in range(card[0], card[1], 2) for x in range(left, right, 2)
                   if self.rows[y][3 * x:3 * x + 3] == ORANGE)

    def tabs(self):
        """The middles of the two mode tabs: the selected one is the wide
        orange fill in the top half, the other its mirror in the outline."""
        w, h = self.size
        fills = [b for b in self.blobs(ORANGE, minimum=500) if b[3] < h // 2 and b[2] - b[0] > w // 4]
        if not fills:
            return None
        left, top, right, bottom = fills[0]
        y = (top + bottom) // 2
        (start, _), (_, end) = columns(self.size)
        middle = (start + end) // 2
        first, second = ((left + right) // 2, y), (middle + (middle - (left + right) // 2), y)
        return (first, second) if (left + right) // 2 < middle else (second, first)

    def retry_button(self):
        """The error view's "重试": a filled box of ORANGE in the middle of
        the window, narrower than a mode tab; its middle, or None."""
        w = self.size[0]
        for left, top, right, bottom in self.blobs(ORANGE, minimum=200):
            if right - left >= w // 2 or abs((left + right) // 2 - w // 2) > 8 or bottom - top < 20:
                continue
            inner = [(left + (right - left) * i // 4, top + (bottom - top) * j // 4) for i in (1, 3) for j in (1, 3)]
            if all(self.at(x, y) == tuple(ORANGE) for x, y in inner):
                return ((left + right) // 2, (top + bottom) // 2)
        return None

    def complete(self):
        return self.count(CANDY) > 200

    def confirm(self):
        """The middle of "确定": the widest orange patch under the picture."""
        w, h = self.size
        patches = [b for b in self.blobs(ORANGE, minimum=200) if b[2] - b[0] > w // 4 and b[1] > h // 3]
        if not patches:
            return None
        b = max(patches, key=lambda b: b[2] - b[0])
        return ((b[0] + b[2]) // 2, (b[1] + b[3]) // 2)

    def home(self):
        """The home card's orange "单元学习"."""
        r, g, b = self.at(*UNIT_STUDY[self.size])
        return r > 235 and 90 < g < 215 and b < 80

    def unit_study(self):
        """The unit study page: its orange "快速刷词" and "开始学习" buttons
        across the bar at the bottom."""
        w, h = self.size
        found = 0
        for y in range(h - h // 10, h, 4):
            row = self.rows[y]
            found += sum(1 for x in range(0, w, 4) if row[3 * x] > 240 and 100 < row[3 * x + 1] < 200
                         and row[3 * x + 2] < 150)
        return found * 16 > w * h // 40

    def barrier(self):
        w, h = self.size
        return self.dimmed([(2, int(h * 0.15)), (w - 20, int(h * 0.15))])

    def modal_card(self):
        """The unit training modal's white card over the barrier."""
        w, h = self.size
        if not self.barrier():
            return None
        found = self.box(WHITE, w // 10, h // 8, w - w // 10, h - h // 8)
        return found if found and found[3] - found[1] > 60 else None


class Run(rp.ProgramRun):
    """One program run at one window size against a fresh stand-in."""

    def __init__(self, check, program, stand_in_program, port, size, shots):
        # ProgramRun's fields; the home (no location) with book 301 as its
        # book and its guides done.
        stand_in = rp.StandIn(stand_in_program, port)
        stand_in.add_rule({"path": CATALOGUE,
                           "data": {"bookStageResultList": [], "textbookEnglish": BOOK, "topImage": ""}})
        self.check, self.stand_in, self.size, self.shots = check, stand_in, size, shots
        self.name, self.view = "candy-rush", Page
        self.home = tempfile.mkdtemp(prefix="movra-e2e-candy-")
        rp.write_preferences(self.home, {"privacy_agreed": True, "auth_token": "e2e-candy-token",
                                         "wordIndexStepsShow": 2, "wordDetailsStepsShow": 2})
        self.app = rp.Movra(program, self.home)
        self.ids = [i for _, i in rp.sample_word_ids(COURSE)]

    def page(self):
        return self.seen(lambda p: True)

    def tap_then(self, point, condition, timeout=30, every=3.0):
        """Taps `point`, then waits for `condition`, tapping again every
        `every` seconds while it does not hold (a tap can be lost on a
        loaded machine); returns the window once it holds, else None."""
        last = [None]

        def tapped():
            now = time.monotonic()
            if last[0] is None or now - last[0] >= every:
                rp.tap(*point)
                last[0] = now
            return self.seen(condition)
        return rp.wait_for(tapped, timeout)

    def open_game(self):
        """"单元训练", then "消消乐" (the first row's third item)."""
        w, h = self.size
        # "单元训练" is the bar's first action, at its left end.
        modal = self.tap_then((w // 10, h - h // 20), lambda p: p.modal_card())
        if not self.says(bool(modal), "\"单元训练\" opens the unit training modal"):
            return False
        left, top, right, bottom = modal.modal_card()
        item = (right - left) / 4.0
        point = (int(left + 2.5 * item), int(top + (bottom - top) / 4.0))
        boards = len(self.stand_in.calls_to(BOARD))
        opened = self.tap_then(point, lambda p: not p.barrier() and (
            self.stand_in.waiting_at("board") or len(self.stand_in.calls_to(BOARD)) > boards))
        return self.says(bool(opened), "\"消消乐\" opens the candy rush and asks for its first board")

    def fresh_board(self, pairs):
        found = self.until(lambda p: p.board() and len(p.board()[0]) == pairs
                           and all(p.look(0, c) == "normal" for c in p.board()[0]), 30)
        return found.board() if found else None

    def tap_card(self, side, card, condition, every=3.0):
        left, right = columns(self.size)[side]
        return self.tap_then(((left + right) // 2, (card[0] + card[1]) // 2), condition, 20, every)

    def pair(self, english, chinese, i, last=False):
        """English card i and its Chinese partner; returns whether both
        went (or, for the board's last pair, left the board)."""
        n = len(english)
        e, c = english[i], chinese[n - 1 - i]
        if not self.tap_card(0, e, lambda p: p.look(0, e) == "selected"):
            return False
        if last:
            return bool(self.tap_card(1, c, lambda p: p.look(0, e) != "selected", every=5.0))
        return bool(self.tap_card(1, c, lambda p: p.look(0, e) == "hidden" and p.look(1, c) == "hidden", every=5.0))

    def pairs(self, english, chinese, first=0):
        """The board's pairs from `first` to its last."""
        n = len(english)
        return all(self.pair(english, chinese, i, last=i == n - 1) for i in range(first, n))

    def wrong_pair(self, english, chinese):
        """English card 0 with Chinese card 0 (another word's)."""
        e, c = english[0], chinese[0]
        if not self.tap_card(0, e, lambda p: p.look(0, e) == "selected"):
            return False
        caught = [None]
        # The pair shows red for a frame or two (50 ms) while it shakes:
        # the English card's pixel is read straight from the display until
        # it turns red or back to normal, and the red window is kept.
        (left, _), (cleft, cright) = columns(self.size)
        spot = (left + 6, (e[0] + e[1]) // 2)

        def red_or_back():
            self.app.alive()
            pixel = rp.grab_rows(spot[0], spot[1], 1, 1)
            pixel = tuple(pixel[0][:3]) if pixel else None
            if pixel and near(pixel, LOOKS["wrong"], 4):
                picture = Grabbed(self.size)
                if picture and picture.look(0, e) == "wrong":
                    caught[0] = picture
                return "wrong"
            return "back" if pixel and near(pixel, LOOKS["normal"], 4) else None

        def cleared(p):
            return p.look(0, e) == "normal" and p.look(1, c) == "normal"

        rp.tap((cleft + cright) // 2, (c[0] + c[1]) // 2)
        seen = rp.wait_for(red_or_back, 5)
        back = self.until(cleared, 10) if seen else self.tap_card(1, c, cleared, every=5.0)
        if caught[0]:
            self.shot("wrong", caught[0])
        print("note  the red of the wrong pair was %s (%dx%d)" % (
            "caught" if caught[0] else "not caught by a screenshot", *self.size), flush=True)
        return bool(back)

    def matched_ids(self, call):
        return sorted(rp.call_argument(call, "idList") or [])

    def clips(self):
        return [c for c in self.stand_in.requests() if c["path"].startswith("static/audio/")]

    def listening(self, english):
        """"听力训练": speakers on the English cards, no words."""
        tabs = self.page().tabs()
        found = tabs and self.tap_then(tabs[1], lambda p: p.board() and all(
            p.text_pixels(0, c) < 5 and p.speaker_pixels(0, c) > 10 for c in english), 20)
        if self.says(bool(found), "\"听力训练\" shows speakers instead of the English words"):
            self.shot("board-listening", found)
        else:
            self.shot("no-listening")
        return bool(found)

    def first_board(self):
        english, chinese = self.fresh_board(5) or (None, None)
        if not self.says(bool(english), "the first board shows 5 English and 5 Chinese cards"):
            self.shot("no-board")
        return english, chinese

    def english_game(self):
        """The first game, all three boards in "展示英文", with a wrong pair
        and a failed second board."""
        english, chinese = self.first_board()
        if not english:
            return False
        page = self.page()
        texts = [page.text_pixels(0, c) for c in english]
        self.says(all(t > 10 for t in texts), "in \"展示英文\" every English card shows its word %s" % texts)
        self.shot("board-english", page)
        self.says(self.wrong_pair(english, chinese), "a wrong pair comes back unselected, nothing matched")
        for i in range(4):
            if not self.says(self.pair(english, chinese, i), "pair %d of the first board goes" % (i + 1)):
                return False
        self.stand_in.add_rule({"path": BOARD, "code": 500, "msg": "棋盘加载失败", "times": 1})
        boards = len(self.stand_in.calls_to(BOARD))
        self.pair(english, chinese, 4, last=True)
        error = self.until(lambda p: p.retry_button() and len(self.stand_in.calls_to(BOARD)) > boards)
        calls = self.stand_in.calls_to(BOARD)
        self.says(bool(error) and self.matched_ids(calls[-1]) == sorted(self.ids[:5]),
                  "the failed second board shows the error view; it was asked with the first board's ids")
        if not error:
            self.shot("no-error")
            return False
        self.shot("error", error)
        # Taps until the stand-in sees the retry's call (a board that comes
        # slowly must not draw a second tap), then waits for the board.
        asked = self.tap_then(error.retry_button(),
                              lambda p: len(self.stand_in.calls_to(BOARD)) > boards + 1, 30, every=5.0)
        calls = self.stand_in.calls_to(BOARD)
        english, chinese = (asked and self.fresh_board(5)) or (None, None)
        if not self.says(bool(english) and self.matched_ids(calls[boards + 1]) == sorted(self.ids[:5]),
                         "the retry asks again with the same ids and shows the second board"):
            self.shot("no-retry")
            return False
        if not self.pairs(english, chinese):
            return False
        english, chinese = self.fresh_board(2) or (None, None)
        if not self.says(bool(english), "the third board shows its 2 pairs"):
            return False
        return self.pairs(english, chinese) and self.completed("english")

    def listening_game(self):
        """The second game, all three boards in "听力训练"."""
        english, chinese = self.first_board()
        if not english or not self.listening(english):
            return False
        clips = len(self.clips())
        first = self.tap_card(0, english[0], lambda p: p.look(0, english[0]) == "selected"
                              and len(self.clips()) > clips)
        self.says(bool(first), "a tapped English card in listening mode asks for its word's clip")
        for pairs in (5, 2):
            if not self.pairs(english, chinese):
                return False
            english, chinese = self.fresh_board(pairs) or (None, None)
            if not self.says(bool(english), "a board of %d pairs follows in listening mode" % pairs):
                return False
        return self.pairs(english, chinese) and self.completed("listening")

    def completed(self, mode):
        boards = len(self.stand_in.calls_to(BOARD))
        done = self.until(lambda p: p.complete() and p.confirm(), 30)
        if not self.says(bool(done) and len(self.stand_in.calls_to(BOARD)) == boards,
                         "the last pair shows the completion view and asks no further board (%s)" % mode):
            self.shot("no-complete")
            return False
        self.shot("complete-" + mode, done)
        back = self.tap_then(done.confirm(), lambda p: p.unit_study())
        return self.says(bool(back), "\"确定\" leaves the game for the unit study page (%s)" % mode)

    def flow(self):
        self.stand_in.add_rule({"path": BOARD, "hold": "board", "times": 1})
        self.start(lambda p: p.home())
        unit = self.tap_then(UNIT_STUDY[self.size], lambda p: p.unit_study(), 40, every=4.0)
        if not self.says(bool(unit), "the home's \"单元学习\" opens book 301's unit study page"):
            self.shot("no-unit-study")
            return
        if not self.open_game():
            self.shot("no-game")
            return
        skeleton = self.until(lambda p: self.stand_in.waiting_at("board") == 1 and not p.board(), 20)
        self.says(bool(skeleton), "the placeholder shows while the first board is held")
        self.shot("skeleton", skeleton)
        self.stand_in.release("board")
        if not self.english_game():
            return
        tasks = self.stand_in.calls_to(TASK)
        self.says(len(tasks) == 1, "the daily task is sent once per game (%d)" % len(tasks))
        if self.open_game() and self.listening_game():
            tasks = self.stand_in.calls_to(TASK)
            self.says(len(tasks) == 2, "the second game sends its daily task (%d in all)" % len(tasks))


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in rp.walked_sizes(SIZES):
            run = Run(check, program, stand_in_program, port, size, shots)
            try:
                run.flow()
            finally:
                run.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
