#!/usr/bin/env python3
"""The real movra's tap-a-word meaning card against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own so that the card's sounds play in
real time. The program opens the word-learning page of kite (unit 5 of book
102) from its command line; kite is the highlighted word of its sentence
pager. At 400 x 800, 800 x 1280 (with big words) and 1280 x 720:

  card       a tap on kite in the sentence asks the stand-in for its meaning
             and the card shows over the dimmed page; it plays the preferred
             (British) voice at once
  voices     the "美" chip plays the American voice, the sentence block the
             sentence's voice
  star       the star collects ("已收藏"); under a failure rule the cancel is
             refused, its message toasted and the star stays collected
  not found  the card closed, a tap whose lookup answers existStatus 2 with
             a blank message toasts "未找到该单词" and shows no card
  study      the next tap asks again; "去学习" closes the card and opens
             kite's own learning page ("搜索详情")

Sounds are told by the stand-in's log of the clips fetched (each clip is
fetched once, when it first plays); toasts by the develop build's
"toast: <text>" lines. The card's parts are found by the colours it draws.
Every wait is for something seen or logged, with a limit. Screenshots go to
the given folder.

usage: word_meaning_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

MEANING = "unit/getBookPageWordsMeaning"
COLLECT = "userCollectWordV2/addCollectWord"
UNCOLLECT = "userCollectWordV2/cancelCollectWord"
SEARCH_DETAIL = "bookV2/wordsSearchDetail"
WORD = "kite"
BRITISH, AMERICAN, SENTENCE = ("static/audio/%s_%s.mp3" % (kind, WORD) for kind in ("word", "wordus", "sentence"))
REFUSAL = "收藏服务维护中"

# Window sizes, and whether big words are on.
SIZES = [((400, 800), False), ((800, 1280), True), ((1280, 720), False)]

WHITE = (255, 255, 255)
CHIP = (0xFF, 0xEE, 0xE6)          # the pronunciation chips
SENTENCE_BOX = (0xF6, 0xF6, 0xF6)  # the sentence block
ORANGE = (0xF9, 0x84, 0x3A)        # a collected star, the sentence's highlighted word
GREY = (0x66, 0x66, 0x66)          # an empty star, the sentence's other words


def argument(call, key):
    """The value of `key` in a call's JSON body, else in its query."""
    try:
        value = json.loads(call.get("body") or "{}").get(key)
    except (ValueError, AttributeError):
        value = None
    if value is None:
        value = next((q["value"] for q in call.get("query", []) if q["name"] == key), None)
    return value


def near(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def is_gradient_orange(pixel):
    """A pixel of the orange gradient of "去学习" (or of a collected star)."""
    r, g, b = pixel
    return r > 235 and 95 < g < 190 and b < 110


def on_full_rows(points, least=10):
    """The points on rows that hold at least `least` of them: a block's
    rows hold many, the soft edge of the star or a letter a few."""
    per_row = {}
    for _, y in points:
        per_row[y] = per_row.get(y, 0) + 1
    return [(x, y) for x, y in points if per_row[y] >= least]


class Window:
    """The program's window as one screenshot showed it."""

    def __init__(self, size):
        shot = rp.Shot()
        w, h = size
        ox, oy = rp.WINDOW_ORIGIN
        self.size = size
        self.rows = [shot.pixels[3 * ((oy + y) * shot.width + ox):3 * ((oy + y) * shot.width + ox + w)]
                     for y in range(h)]

    def at(self, x, y):
        return tuple(self.rows[y][3 * x:3 * x + 3])

    def points(self, test, box=None, step=1):
        x0, y0, x1, y1 = box or (0, 0, self.size[0], self.size[1])
        return [(x, y) for y in range(y0, y1, step) for x in range(x0, x1, step) if test(self.at(x, y))]

    def save(self, path):
        header = b"P6\n%d %d\n255\n" % self.size
        subprocess.run(["convert", "ppm:-", path], input=header + b"".join(self.rows), check=True)

    def dimmed(self):
        """Whether a dialog's barrier darkens the page: its left edge, which
        no card covers, is dark from top to bottom."""
        h = self.size[1]
        return all(max(self.at(2, y)) < 200 for y in (h // 10, h // 3, h // 2, 2 * h // 3, 9 * h // 10))

    def highlighted_word(self):
        """The centre of the sentence's highlighted (orange) word: orange
        pixels with the grey words of the same sentence on their rows."""
        w, h = self.size
        for y in range(h // 5, h):
            row = self.rows[y]
            xs = [x for x in range(0, w) if near(tuple(row[3 * x:3 * x + 3]), ORANGE, 10)]
            if len(xs) < 3:
                continue
            greys = [x for x in range(0, w) if near(tuple(row[3 * x:3 * x + 3]), GREY, 12)]
            left, right = min(xs), max(xs)
            if right - left > w // 4 or not [x for x in greys if left - w // 3 < x < left - 4]:
                continue
            # The word's rows: those below with orange in the same columns.
            bottom = y
            while bottom + 1 < h and any(near(self.at(x, bottom + 1), ORANGE, 40) for x in range(left, right + 1)):
                bottom += 1
            if bottom - y >= 5:
                return ((left + right) // 2, (y + bottom) // 2)
        return None

    def card(self):
        """The meaning card over the dimmed page, or None."""
        if not self.dimmed():
            return None
        w, h = self.size
        rows = [y for y in range(h) if sum(1 for x in range(0, w, 4) if self.at(x, y) == WHITE) >= w * 0.3 / 4]
        if len(rows) < 60:
            return None
        top, bottom = rows[0], rows[-1]
        whites = [x for x in range(0, w, 2) if self.at(x, (top + bottom) // 2) == WHITE]
        box = (min(whites), top, max(whites) + 1, bottom + 1)
        return Card(self, box)


class Card:
    """The parts of the meaning card, found by their colours."""

    def __init__(self, window, box):
        self.window, self.box = window, box
        left, top, right, bottom = box
        chips = on_full_rows(window.points(lambda p: near(p, CHIP, 3), box, 2))
        self.chips = []
        if chips:
            band_top = min(y for _, y in chips)
            band = sorted(x for x, y in chips if y == band_top + 2 or y == band_top + 4)
            # Runs of chip pixels along a row above the chips' texts: one per chip.
            runs = []
            for x in band:
                if runs and x - runs[-1][1] <= 4:
                    runs[-1][1] = x
                else:
                    runs.append([x, x])
            # A frame in a transition can hold stray chip-coloured pixels
            # without a band: no chips then.
            if runs:
                band_bottom = max(y for x, y in chips if runs[0][0] <= x <= runs[0][1])
                self.chips = [((a + b) // 2, (band_top + band_bottom) // 2) for a, b in runs if b - a > 20]
                self.chips_top = band_top
                self.chips_bottom = band_bottom
        sentence = on_full_rows(window.points(lambda p: p == SENTENCE_BOX, box, 3))
        self.sentence = None
        self.sentence_bottom = None
        if len(sentence) > 50:
            xs = [x for x, _ in sentence]
            ys = [y for _, y in sentence]
            self.sentence = ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
            self.sentence_bottom = max(ys)
        # The star: right of the title, above the chips.
        star_box = (right - (right - left) // 4, top, right, self.chips_top if self.chips else top + (bottom - top) // 4)
        self.star_orange = window.points(lambda p: near(p, ORANGE, 24), star_box)
        self.star_grey = window.points(lambda p: near(p, GREY, 24), star_box)
        star = self.star_orange + self.star_grey
        self.star = (sum(x for x, _ in star) // len(star), sum(y for _, y in star) // len(star)) if star else None
        below = self.sentence_bottom or (self.chips_bottom if self.chips else top)
        study = window.points(is_gradient_orange, (left, below + 1, right, bottom), 2)
        self.study = None
        if len(study) > 40:
            xs = [x for x, _ in study]
            ys = [y for _, y in study]
            self.study = ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)

    def collected(self):
        return len(self.star_orange) > len(self.star_grey)

    def complete(self):
        return len(self.chips) == 2 and self.sentence is not None and self.star is not None and self.study is not None


class Flow:
    def __init__(self, check, program, stand_in, size, big, shots):
        self.check, self.program, self.stand_in, self.size, self.big, self.shots = \
            check, program, stand_in, size, big, shots
        self.name = "%dx%d%s" % (size + (" big words" if big else "",))
        self.kite = rp.sample_word_id(WORD)

    def calls(self, path):
        return self.app.alive() and self.stand_in.calls_to(path)

    def toast_lines(self):
        """The texts the program has toasted so far, in order."""
        marker = "toast: "
        return [line[line.index(marker) + len(marker):].rstrip() for line in self.app.output().splitlines()
                if marker in line]

    def toasts(self, text):
        """How many times the program has toasted exactly `text`."""
        return self.toast_lines().count(text)

    def window(self):
        return Window(self.size)

    def shot(self, state, window=None):
        name = "word-meaning-program-%s-%dx%d%s.png" % ((state,) + self.size + ("-big" if self.big else "",))
        (window or self.window()).save(os.path.join(self.shots, name))

    def shown_card(self, timeout=20):
        """The card once all its parts are drawn."""
        return rp.wait_for(lambda: self.app.alive() and (lambda c: c if c and c.complete() else None)(
            self.window().card()), timeout)

    def start(self):
        self.home = tempfile.mkdtemp(prefix="movra-e2e-meaning-")
        preferences = {"privacy_agreed": True, "auth_token": "e2e-meaning-token", "wordDetailsStepsShow": 2}
        if self.big:
            preferences["showBigWords"] = True
        rp.write_preferences(self.home, preferences)
        route = ("/wordbook/detail?type=2&bookId=102&courseId=1025&wordsType=1&wordsBasicId=%d&unitTitle=Unit%%205"
                 % self.kite)
        self.app = rp.Movra(self.program, self.home, [route])
        # The program sets its own window size while it starts; resize again
        # until the sentence shows at this size.
        for _ in range(8):
            self.app.resize(*self.size)
            found = rp.wait_for(lambda: self.app.alive() and self.window().highlighted_word(), 5)
            if found:
                # Once more after the layout settled: the pager may still move.
                return rp.wait_for(lambda: (lambda a, b: a if a == b else None)(
                    self.window().highlighted_word(), self.window().highlighted_word()), 10)
        return None

    def tap_word(self):
        """Taps the highlighted word until the stand-in is asked for it."""
        asked = len(self.stand_in.calls_to(MEANING))
        return rp.tap_until(*self.word, lambda: self.app.alive() and len(self.stand_in.calls_to(MEANING)) > asked,
                            20, every=5)

    def run(self):
        self.word = self.start()
        if not self.check(bool(self.word), "%s: kite is the sentence's highlighted word" % self.name):
            self.app.screenshot(os.path.join(self.shots, "word-meaning-program-no-word-%dx%d.png" % self.size))
            return
        self.shot("page")
        # A clip already fetched plays from the cache: the page must not
        # have fetched the card's clips.
        fetched = [path for path in (BRITISH, AMERICAN, SENTENCE) if self.calls(path)]
        self.check(fetched == [], "%s: the page has fetched none of the card's clips (%s)" % (self.name, fetched))
        self.stand_in.clear_requests()
        asked = self.tap_word()
        lookups = self.stand_in.calls_to(MEANING)
        sent = [argument(c, "wordsName") for c in lookups]
        self.check(bool(asked) and sent == [WORD], "%s: a tap on kite asks for its meaning once (%s)" % (self.name, sent))
        card = self.shown_card()
        if not self.check(card is not None, "%s: the card shows over the dimmed page" % self.name):
            self.app.screenshot(os.path.join(self.shots, "word-meaning-program-no-card-%s.png" % self.name))
            return
        british = rp.wait_for(lambda: self.calls(BRITISH), 20)
        self.check(bool(british) and [c["status"] for c in british] == [200] and not self.calls(AMERICAN),
                   "%s: the card plays the preferred British voice at once" % self.name)
        self.shot("card")
        self.voices(card)
        self.star(card)
        self.not_found(card)
        self.study()

    def voices(self, card):
        american = rp.tap_until(*card.chips[1], lambda: self.calls(AMERICAN), 20, every=5)
        self.check(bool(american), "%s: the \"美\" chip plays the American voice" % self.name)
        sentence = rp.tap_until(*card.sentence, lambda: self.calls(SENTENCE), 20, every=5)
        self.check(bool(sentence), "%s: the sentence block plays the sentence" % self.name)

    def star_shows(self, collected):
        return rp.wait_for(lambda: self.app.alive() and (lambda c: c if c and c.star and c.collected() == collected
                                                            else None)(self.window().card()), 20)

    def star(self, card):
        added = rp.tap_until(*card.star, lambda: self.calls(COLLECT), 20, every=6)
        toasted = rp.wait_for(lambda: self.toasts("已收藏") == 1, 20)
        shown = self.star_shows(True)
        self.check(bool(added) and bool(toasted) and bool(shown)
                   and str(argument(added[0], "wordsBasicId")) == str(self.kite),
                   "%s: the star collects kite and says \"已收藏\"" % self.name)
        if shown:
            self.shot("collected", None)
        self.stand_in.add_rule({"path": UNCOLLECT, "code": 500, "msg": REFUSAL})
        before = len(self.toast_lines())
        refused = rp.tap_until(*card.star, lambda: self.calls(UNCOLLECT), 20, every=6)
        told = refused and rp.wait_for(lambda: self.toast_lines()[before:], 20)
        kept = told and self.star_shows(True)
        # Nothing more is told for it once the star is back.
        told = self.toast_lines()[before:]
        self.check(bool(refused) and told == [REFUSAL] and bool(kept),
                   "%s: a refused cancel is told once (%s) and the star stays collected" % (self.name, told))
        self.stand_in.clear_rules()

    def not_found(self, card):
        left, top, right, bottom = card.box
        closed = rp.tap_until(self.size[0] // 2, max(4, top // 2), lambda: self.app.alive() and
                              not self.window().dimmed(), 20, every=3)
        if not self.check(bool(closed), "%s: a tap on the barrier closes the card" % self.name):
            return
        self.stand_in.add_rule({"path": MEANING, "times": 1,
                                "data": {"existStatus": 2, "existMessage": "  ", "wordName": WORD}})
        asked = self.tap_word()
        toasted = asked and rp.wait_for(lambda: self.toasts("未找到该单词") == 1, 20)
        no_card = toasted and all(not self.window().dimmed() for _ in range(3))
        self.check(bool(toasted) and bool(no_card),
                   "%s: a word not found toasts \"未找到该单词\" and shows no card" % self.name)
        self.stand_in.clear_rules()

    def study(self):
        before = len(self.stand_in.calls_to(MEANING))
        asked = self.tap_word()
        card = asked and self.shown_card()
        lookups = len(self.stand_in.calls_to(MEANING)) - before
        if not self.check(bool(card) and lookups == 1,
                          "%s: the next tap asks the stand-in again and shows the card (%d lookup(s))"
                          % (self.name, lookups)):
            self.app.screenshot(os.path.join(self.shots, "word-meaning-program-no-study-card-%s.png" % self.name))
            return
        self.stand_in.clear_requests()
        opened = rp.tap_until(*card.study, lambda: self.calls(SEARCH_DETAIL), 20, every=5)
        ids = [str(argument(c, "wordsBasicId")) for c in opened or []]
        gone = opened and rp.wait_for(lambda: self.app.alive() and not self.window().dimmed(), 20)
        self.check(bool(gone) and ids == [str(self.kite)],
                   "%s: \"去学习\" closes the card and opens kite's own learning page (%s)" % (self.name, ids))
        if gone:
            self.shot("study")

    def stop(self):
        rp.stop_run(self.app, self.stand_in, self.home)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        with rp.SoundServer():
            for size, big in rp.walked_sizes(SIZES, also=lambda entry: entry[1]):
                stand_in = rp.StandIn(stand_in_program, port)
                flow = Flow(check, program, stand_in, size, big, shots)
                try:
                    flow.run()
                finally:
                    if hasattr(flow, "app"):
                        flow.stop()
                    else:
                        stand_in.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
