#!/usr/bin/env python3
"""The real movra's word detail page ("单词精讲") and exam details page
against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own so that the page's clips play. At
the walked window size (real_program.walked_sizes; SIZES holds 400 x 800,
800 x 1280 with big words and 1280 x 720) both program runs, at 800 x 1280
with big words (a case of its own) the apple run, each against a fresh
stand-in:

  apple  the word-learning page of apple (unit 5 of book 101); "详解" opens
         the detail page, its skeleton while the stand-in holds the entry;
         the "美" pill plays the American voice; the "考频" tab, then the
         wheel: the underline follows the list, and back at the top it is
         on "单词" again; the "例句" tab moves its underline there, the slow
         half of sentence 2 plays that sentence's clip; a coloured "apple"
         opens the meaning card; back at the top, the exam tab "高考" shows
         its own sentence, which plays its clip; "课本" and "查看更多" open
         the details page of type "book"
  cake   cake's word-learning page (unit 5 of book 102); under a failure
         rule "详解" shows the error view; its retry shows cake's two tabs

Clips are told by the stand-in's log (each is fetched when it first
plays); the page's parts by the colours it draws (the tab underline, the
exam tab band, the orange speakers, the coloured words, the skeleton's
bones, the retry button); points no colour marks stand in a table per
size. Taps repeat until their effect shows. Screenshots go to the given
folder.

usage: word_elaboration_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

ENTRY = "bookV2/wordDictionaryDetail"
MORE = "bookV2/wordDictionaryExamMore"
MEANING = "unit/getBookPageWordsMeaning"
AMERICAN = "static/audio/elab_apple_us.mp3"
SENTENCE_2 = ("static/audio/elab_apple_s2_en.mp3", "static/audio/elab_apple_s2_us.mp3")
GAOKAO = "static/audio/elab_apple_exam_4.mp3"


def word_location(book, course, word):
    return ("/wordbook/detail?type=2&bookId=%d&courseId=%d&wordsType=1&wordsBasicId=%d&unitTitle=Unit%%205"
            % (book, course, rp.sample_word_id(word)))


# Colours the page draws.
ORANGE = b"\xf9\x84\x3a"     # the tab underline, the retry button
BAND = b"\xfe\xf2\xeb"       # the exam tab band, the pronunciation pills
BONE = b"\xed\xed\xed"       # the skeleton's bones
APPLE = b"\xff\x70\x43"      # the coloured "apple" runs
SPEAKER = (251, 141, 59)     # the play icons, "查看更多"
HEADWORD = b"\x1e\x88\xe5"   # the word-learning page's headword (its first piece)

# Per size: big words, the word-learning page's "详解", the tabs "考频" and
# "例句" and the "美" pill as the page first shows them, where the "例句"
# underline then stands, and the slow half of sentence 2 after that tab.
SIZES = [
    ((400, 800), False, {"detail": (286, 700), "exam": (87, 64), "sentences": (370, 64), "american": (203, 197),
                         "sentences_underline": 215, "slow_2": (307, 308)}),
    ((800, 1280), True, {"detail": (580, 1134), "exam": (122, 64), "sentences": (470, 64), "american": (280, 222),
                         "sentences_underline": 470, "slow_2": (686, 562)}),
    ((1280, 720), False, {"detail": (302, 682), "exam": (131, 64), "sentences": (414, 64), "american": (280, 276),
                          "sentences_underline": 414, "slow_2": (1144, 279)}),
]


def near(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class Page(rp.WindowPicture):
    """The detail page as one screenshot showed it."""

    def underline(self):
        """The middle x of the tab underline, or None."""
        found = self.box(ORANGE, 0, 40, self.size[0], 100, 1)
        return (found[0] + found[2]) // 2 if found and found[2] - found[0] < self.size[0] // 4 else None

    def skeleton(self):
        """Whether the skeleton shows: its shimmering greys cover a
        fiftieth of the window, and no tab bar is drawn."""
        w, h = self.size
        greys = self.sampled(lambda r, g, b: r == g == b and 0xEA <= r <= 0xF8, step=2)
        return greys * 4 > w * h // 50 and self.underline() is None

    def retry(self):
        """The error view's retry button, or None."""
        patches = [b for b in self.blobs(ORANGE, minimum=500)]
        return max(patches, key=lambda b: b[2] - b[0]) if patches else None

    def exam_band(self):
        """The exam tab band (left, top, right, bottom): the widest patch of
        its colour below the tab bar, or None."""
        w = self.size[0]
        bands = [b for b in self.blobs(BAND, minimum=2000) if b[2] - b[0] > w * 7 // 10 and b[1] > 90]
        return bands[0] if bands else None

    def exam_tab(self, index):
        """The middle of exam tab `index` of three."""
        left, top, right, bottom = self.exam_band()
        return (left + (2 * index + 1) * (right - left) // 6, (top + bottom) // 2)

    def exam_tab_chosen(self):
        """Which of the three exam tabs has the orange underline, or None."""
        band = self.exam_band()
        found = band and self.box(ORANGE, band[0], band[1], band[2], min(self.size[1], band[3] + 6), 1)
        if not found:
            return None
        return 3 * ((found[0] + found[2]) // 2 - band[0]) // (band[2] - band[0])

    def speakers(self, below):
        """The play icons at the right of the cards below row `below`, top
        first."""
        w, h = self.size
        found = []
        for y in range(below, h):
            row = self.rows[y]
            xs = [x for x in range(w * 3 // 4, w) if near(row[3 * x:3 * x + 3], SPEAKER, 14)]
            if not xs:
                continue
            if found and y - found[-1][3] <= 2:
                found[-1][3] = y
                found[-1][0], found[-1][2] = min(found[-1][0], xs[0]), max(found[-1][2], xs[-1])
            else:
                found.append([xs[0], y, xs[-1], y])
        return [((a + c) // 2, (b + d) // 2) for a, b, c, d in found if d - b >= 6]

    def coloured_apple(self):
        """The middle of the first coloured "apple" below the tab bar."""
        runs = [b for b in self.blobs(APPLE, minimum=10) if b[1] > 100]
        return ((runs[0][0] + runs[0][2]) // 2, (runs[0][1] + runs[0][3]) // 2) if runs else None

    def more(self):
        """"查看更多": the first short band of orange rows in the middle
        column below the exam tab band (whose underline is orange too), or
        None."""
        w, h = self.size
        band = self.exam_band()
        if not band:
            return None
        bands = []
        for y in range(band[3] + 4, h):
            row = self.rows[y]
            if any(near(row[3 * x:3 * x + 3], SPEAKER, 14) for x in range(w // 2 - 60, w // 2 + 60, 2)):
                if bands and y - bands[-1][1] <= 3:
                    bands[-1][1] = y
                else:
                    bands.append([y, y])
        found = [(a + b) // 2 for a, b in bands if 6 <= b - a <= 50]
        return (w // 2 - 10, found[0]) if found else None

    def details(self):
        """Whether the details page shows: its plain grey ground covers
        half the window."""
        w, h = self.size
        return self.sampled(lambda r, g, b: r == g == b == 0xF6, step=4) * 16 > w * h // 2

    def region(self, x, y, half):
        """The pixels of the square of `half` around (x, y)."""
        return b"".join(self.rows[row][3 * (x - half):3 * (x + half)] for row in range(y - half, y + half))

    def card(self):
        """Whether the meaning card's barrier darkens the page."""
        w, h = self.size
        return self.dimmed([(2, h // 3), (2, 2 * h // 3)])


class Run(rp.ProgramRun):
    """One program run at one window size against a fresh stand-in."""

    def __init__(self, check, program, stand_in, size, big, shots, location):
        self.check, self.stand_in, self.size, self.shots, self.view = check, stand_in, size, shots, Page
        self.name = "word-elaboration" + ("-big" if big else "")
        self.home = tempfile.mkdtemp(prefix="movra-e2e-elaboration-")
        preferences = {"privacy_agreed": True, "auth_token": "e2e-elaboration-token", "wordDetailsStepsShow": 2}
        if big:
            preferences["showBigWords"] = True
        rp.write_preferences(self.home, preferences)
        self.app = rp.Movra(program, self.home, [location])

    def page(self):
        return self.seen(lambda p: True)

    def fetched(self, *paths):
        return [c for path in paths for c in self.stand_in.calls_to(path)]


def word_page(p):
    return p.count(HEADWORD) > 200


def open_detail(run, taps, asked):
    """Taps "详解" on the word-learning page until `asked()` tells the
    entry was asked for."""
    run.start(word_page)
    return run.tap_until(taps["detail"], lambda p: asked(), 30, every=3.0)


def apple_case(check, program, stand_in_program, port, size, big, taps, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    stand_in.add_rule({"path": ENTRY, "hold": "entry", "times": 1})
    run = Run(check, program, stand_in, size, big, shots, word_location(101, 1015, "apple"))
    try:
        # A held call is logged once answered.
        asked = open_detail(run, taps, lambda: stand_in.waiting_at("entry") == 1)
        skeleton = asked and run.until(lambda p: p.skeleton(), 30)
        if run.says(bool(skeleton), "\"详解\" shows the skeleton while the entry is held"):
            run.shot("skeleton", skeleton)
        else:
            run.shot("no-skeleton")
        stand_in.release("entry")
        shown = run.until(lambda p: p.underline() is not None and not p.skeleton(), 30)
        ids = run.asked(ENTRY, "wordsBasicId")
        run.says(ids == [rp.sample_word_id("apple")], "the page asked once for apple's entry %s" % ids)
        if not run.says(bool(shown), "apple's detail page shows with its tab bar"):
            run.shot("no-apple")
            return
        run.shot("apple", shown)
        first = shown.underline()

        american = run.tap_until(taps["american"], lambda p: run.fetched(AMERICAN), 30, every=3.0)
        run.says(bool(american), "the \"美\" pill plays the American voice")

        # The exam tab first: a narrow tab bar scrolls along to "例句", and
        # back at the top it stands as first shown.
        if scroll_through(run, taps, first):
            sentences(run, taps)
            exam(run, taps, first)
    finally:
        run.stop()


def sentences(run, taps):
    moved = run.tap_until(taps["sentences"], lambda p: abs((p.underline() or -99) - taps["sentences_underline"]) < 20,
                          30, every=3.0)
    if not run.says(bool(moved), "the \"例句\" tab moves the underline there"):
        run.shot("no-sentences")
        return
    run.shot("sentences", moved)
    # The slow half of sentence 2: its clip, and its slow icon bobs while
    # it plays (saved when a shot catches it).
    x, y = taps["slow_2"]
    slow_still = run.page().region(x, y, 8)
    played = run.tap_until((x, y), lambda p: run.fetched(*SENTENCE_2), 30, every=5.0)
    moving = played and run.until(lambda p: p.region(x, y, 8) != slow_still, 15)
    run.says(bool(played), "the slow half of sentence 2 plays its clip %s" % [c["path"] for c in run.fetched(*SENTENCE_2)])
    if moving:
        run.shot("slow-sentence", moving)
    else:
        print("note  no shot caught the slow icon moving (%dx%d)" % run.size, flush=True)

    # A coloured "apple": the meaning card.
    apple = run.page().coloured_apple()
    card = apple and run.tap_until(apple, lambda p: run.stand_in.calls_to(MEANING) and p.card(), 30, every=5.0)
    words = run.asked(MEANING, "wordsName")
    if run.says(bool(card) and words[:1] == ["apple"], "a coloured \"apple\" opens its meaning card %s" % words):
        run.shot("card", card)
    w, h = run.size
    closed = card and run.tap_until((w // 2, 10), lambda p: not p.card(), 30, every=3.0)
    run.says(bool(closed), "a tap on the barrier closes the card")


def to_top(run, first):
    """Turns the wheel up until the underline is on "单词" again."""
    w, h = run.size
    return run.until(lambda p: (rp.wheel(w // 2, h * 2 // 3, -4) or True)
                     and abs((p.underline() or -99) - first) < 10, 30)


def scroll_through(run, taps, first):
    """"考频" brings the exam section to the top; the wheel moves the
    underline down the tabs and back to "单词"."""
    w, h = run.size
    shown = run.tap_until(taps["exam"], lambda p: p.exam_band() and p.exam_band()[1] < h // 3, 30, every=3.0)
    if not run.says(bool(shown), "the \"考频\" tab brings the exam section to the top"):
        run.shot("no-exam")
        return False
    exam_at = shown.underline()
    run.shot("exam", shown)
    down = run.until(lambda p: (rp.wheel(w // 2, h * 2 // 3, 2) or True) and (p.underline() or 0) > exam_at + 20, 30)
    up = down and to_top(run, first)
    run.says(bool(down) and bool(up), "scrolling moves the underline down the tabs and back to \"单词\"")
    return bool(up)


def exam(run, taps, first):
    w, h = run.size
    top = to_top(run, first)
    shown = top and run.tap_until(taps["exam"], lambda p: p.exam_band() and p.exam_band()[1] < h // 3, 30,
                                  every=3.0)
    if not run.says(bool(shown), "back at the top, \"考频\" shows the exam section again"):
        run.shot("no-exam-again")
        return
    # "高考": its own sentence, which plays its own clip. A tap while the
    # page still scrolls only stops it, so the tab is tapped once it stands,
    # and its speaker read once the tab's sentence stands too.
    standing = run.still(lambda p: p.exam_band() and p.exam_band()[1] < h // 3, 15) or shown
    gaokao = standing.exam_tab(1)
    switched = run.tap_until(gaokao, lambda p: p.exam_tab_chosen() == 1, 30, every=3.0)
    settled = switched and run.still(lambda p: p.exam_tab_chosen() == 1 and p.exam_band()
                                     and p.speakers(p.exam_band()[3]), 15)
    speakers = settled and settled.speakers(settled.exam_band()[3])
    played = speakers and run.tap_until(speakers[0], lambda p: run.fetched(GAOKAO), 30, every=5.0)
    if run.says(bool(played), "the exam tab \"高考\" shows its sentence, which plays its clip"):
        run.shot("exam-gaokao")
    else:
        run.shot("no-exam-gaokao")

    # "课本", then "查看更多": the details page of type "book".
    # The band may still be off screen after a failed check above.
    banded = run.until(lambda p: p.exam_band(), 15)
    book = banded and banded.exam_tab(2)
    more = book and run.tap_until(book, lambda p: p.exam_tab_chosen() == 2 and p.more(), 30, every=3.0)
    opened = more and run.tap_until(more.more(), lambda p: run.stand_in.calls_to(MORE), 30, every=3.0)
    types = run.asked(MORE, "type")
    details = opened and run.until(lambda p: p.details(), 30)
    if run.says(bool(details) and types == ["book"], "\"课本\" and \"查看更多\" open the book details %s" % types):
        run.shot("details", details)
    else:
        run.shot("no-details")


def cake_case(check, program, stand_in_program, port, size, big, taps, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    stand_in.add_rule({"path": ENTRY, "code": 500, "msg": "服务器开小差了"})
    run = Run(check, program, stand_in, size, big, shots, word_location(102, 1025, "cake"))
    try:
        asked = open_detail(run, taps, lambda: stand_in.calls_to(ENTRY))
        failed = asked and run.until(lambda p: p.retry() and p.underline() is None, 30)
        if not run.says(bool(failed), "under a failure rule \"详解\" shows the error view"):
            run.shot("no-error")
            return
        run.shot("error", failed)
        stand_in.clear_rules()
        left, top, right, bottom = failed.retry()
        shown = run.tap_until(((left + right) // 2, (top + bottom) // 2),
                              lambda p: p.underline() is not None and not p.retry(), 30, every=3.0)
        ids = run.asked(ENTRY, "wordsBasicId")
        if run.says(bool(shown) and ids[-1:] == [rp.sample_word_id("cake")],
                    "its retry asks again and shows cake's page %s" % ids):
            run.shot("cake", shown)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size, big, taps in rp.walked_sizes(SIZES, also=lambda entry: entry[1]):
            apple_case(check, program, stand_in_program, port, size, big, taps, shots)
            # The error view is the same with big words; the page's window
            # test draws it at every size.
            if not big:
                cake_case(check, program, stand_in_program, port, size, big, taps, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
