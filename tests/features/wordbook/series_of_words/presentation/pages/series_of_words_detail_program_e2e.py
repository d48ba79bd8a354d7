#!/usr/bin/env python3
"""The real movra on the article detail of the custom book's course sample
against the API stand-in program, its sounds played in real time into a
null sink.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
The program starts at the article list ("/wordbook/series-list" with the
custom book's source) in windows of 400 x 800, 800 x 1280 and 1280 x 720,
each a run of its own against a fresh stand-in:

  open     the sample's card opens the detail with its sentences and the
           bottom bar's accent play button
  play     the play button plays the first sentence; when it ends the
           second one follows by itself
  word     with the sound stopped, a word of the selected sentence (drawn in
           the accent) asks for its meaning; the card's barrier closes it
  speed    the settings button opens the row, its speed button the menu,
           whose top option (2.0) plays the selected sentence again
  question the list scrolled to its end shows the first question; its first
           option (a wrong one) is marked in the wrong colour

Sentences are heard as the stand-in serves their clips; the play button and
the selected words are the accent's patches, the marked option the wrong
colour's border. Taps repeat until their effect shows. Screenshots go to
the given folder.

usage: series_of_words_detail_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..",
                                "support"))
import real_program as rp  # noqa: E402

LOCATION = "/wordbook/series-list?listType=4&courseId=70001&bookId=70001&unitId=70002"
ARTICLE = "userWordsWriting/getCourseWordsWritingInfoById"
MEANING = "unit/getBookPageWordsMeaning"
SIZES = ((400, 800), (800, 1280), (1280, 720))

ACCENT = b"\xf9\x84\x3a"
SAMPLE_TAG = b"\xe2\xf7\xea"   # the list card's theme 2 tag
WRONG = (0xEF, 0x41, 0x48)
WHITE = b"\xff\xff\xff"
OPTION = b"\xf0\xf0\xf0"
MENU_BORDER = b"\xe0\xe2\xe4"


def clip(number):
    return "static/audio/series_%d.mp3" % number


def near_accent(r, g, b):
    """The accent as text draws it (the sample's own orange is redder)."""
    return abs(r - ACCENT[0]) <= 8 and abs(g - ACCENT[1]) <= 12 and abs(b - ACCENT[2]) <= 14


class Detail(rp.WindowPicture):
    """The article detail as one screenshot showed it."""

    def play_button(self):
        """The middle of the large accent disc in the bottom fifth."""
        w, h = self.size
        discs = [b for b in self.blobs(ACCENT, 400) if b[1] > h * 4 // 5 and b[2] - b[0] >= 30]
        if not discs:
            return None
        left, top, right, bottom = max(discs, key=lambda b: (b[2] - b[0]) * (b[3] - b[1]))
        return ((left + right) // 2, (top + bottom) // 2)

    def idle(self):
        """The play button shows its triangle: white at the disc's middle
        (the two bars leave it in the accent)."""
        point = self.play_button()
        return point is not None and self.at(*point) == (0xFF, 0xFF, 0xFF)

    def bar_runs(self):
        """The bottom bar's white parts (top, bottom) down the start edge,
        top first: the settings row (while open) and the operate bar."""
        w, h = self.size
        return [(top, top + length) for top, length in self.column_runs(WHITE, 4)
                if top > h // 3 and length >= 30]

    def bar_top(self):
        runs = self.bar_runs()
        return runs[0][0] if runs else None

    def settings_row(self):
        """(top, bottom) of the settings row, None while it is closed."""
        runs = self.bar_runs()
        return runs[-2] if len(runs) >= 2 and runs[-1][1] >= self.size[1] - 2 else None

    def options(self):
        """The unmarked options' middles, top first: runs of the option
        colour down the window's middle column."""
        w, _ = self.size
        return [(w // 2, top + length // 2) for top, length in self.column_runs(OPTION, w // 2 - 90)
                if length >= 20]

    def accent_words(self):
        """Accent patches of text size above the bottom bar, left to right
        on their first line."""
        top = self.bar_top()
        if top is None:
            return []
        words = [b for b in self.blobs_where(near_accent, 15)
                 if b[3] < top - 10 and b[1] > 60 and 6 <= b[3] - b[1] <= 40 and b[2] - b[0] <= 200]
        if not words:
            return []
        first = min(b[1] for b in words)
        return sorted((b for b in words if b[1] - first < 12), key=lambda b: b[0])

    def wrong_marked(self, y):
        """The option across row y is marked wrong: its text and border in
        the wrong colour."""
        w, _ = self.size
        found = 0
        for row in self.rows[y - 20:y + 20]:
            found += sum(1 for x in range(0, w, 2) if abs(row[3 * x] - WRONG[0]) <= 12
                         and abs(row[3 * x + 1] - WRONG[1]) <= 12 and abs(row[3 * x + 2] - WRONG[2]) <= 12)
        return found >= 20

    def speed_menu(self, row_top):
        """The speed menu's (top, bottom): its border down the window's start
        edge (broken only by the lines between the options), ending at the
        settings row."""
        merged = []
        for top, length in self.column_runs(MENU_BORDER, 0):
            if merged and top - merged[-1][1] <= 2:
                merged[-1][1] = top + length
            else:
                merged.append([top, top + length])
        runs = [(top, bottom) for top, bottom in merged if bottom - top >= 100 and 0 <= row_top - bottom <= 30]
        return runs[0] if runs else None

    def barrier(self):
        """A dialog's barrier: the start edge dark from top to bottom."""
        _, h = self.size
        return self.dimmed([(2, y) for y in (h // 10, h // 3, h // 2)])


def detail_case(check, program, stand_in_program, port, size, shots):
    run = rp.ProgramRun(check, program, rp.StandIn(stand_in_program, port), size, shots, "series-detail", LOCATION,
                        Detail)
    w, h = size
    try:
        listed = run.start(lambda p: p.blobs(SAMPLE_TAG, 60))
        tag = listed.blobs(SAMPLE_TAG, 60)[0]
        asked = rp.tap_until(w // 2, tag[3] + 20, lambda: run.stand_in.calls_to(ARTICLE), 30, every=3.0)
        run.says(bool(asked), "the sample's card opens its detail")
        opened = run.until(lambda p: p.play_button(), 20)
        if not run.says(bool(opened), "the detail shows its play button"):
            return
        shown = run.still(lambda p: p.play_button(), 20)
        run.shot("article", shown)

        played = run.tap_until(shown.play_button(), lambda p: run.stand_in.calls_to(clip(1)), 30, every=4.0)
        run.says(bool(played), "the play button plays the first sentence")
        followed = rp.wait_for(lambda: run.app.alive() and run.stand_in.calls_to(clip(2)), 40)
        run.says(bool(followed), "the second sentence follows by itself")

        # Stopped, the selected sentence's words stay in the accent.
        stopped = run.tap_until(shown.play_button(), lambda p: p.idle(), 20, every=4.0)
        run.says(bool(stopped), "the play button stops the sound")
        # The AI entry turns all the time: no still picture while a
        # sentence is selected.
        stopped = run.until(lambda p: p.idle() and p.accent_words(), 20)
        words = stopped.accent_words() if stopped else []
        if run.says(bool(words), "the selected sentence shows its words in the accent"):
            left, top, right, bottom = words[0]
            asked = len(run.stand_in.calls_to(MEANING))
            looked = rp.tap_until((left + right) // 2, (top + bottom) // 2,
                                  lambda: run.app.alive() and len(run.stand_in.calls_to(MEANING)) > asked, 20,
                                  every=3.0)
            run.says(bool(looked), "a word of the selected sentence asks for its meaning")
            card = run.until(lambda p: p.barrier(), 20)
            if run.says(bool(card), "the meaning card opens over a barrier"):
                run.shot("meaning", card)
                closed = run.tap_until((w // 2, h // 20), lambda p: not p.barrier() and p.play_button(), 20,
                                       every=3.0)
                run.says(bool(closed), "the meaning card closes over its barrier")

        # The speed: the settings row, its speed button, the top option.
        bar = run.until(lambda p: p.play_button(), 20)
        if not run.says(bool(bar), "the page shows its bottom bar again"):
            return
        bar_y = bar.play_button()[1]
        panel = run.tap_until((w // 10, bar_y), lambda p: p.settings_row(), 20, every=3.0)
        if run.says(bool(panel), "the settings button opens the settings row"):
            row_top, row_bottom = panel.settings_row()
            row_y = (row_top + row_bottom) // 2
            # One tap: a second one would close the menu again.
            rp.tap(w // 6, row_y)
            menu = run.until(lambda p: p.speed_menu(row_top), 10)
            if run.says(bool(menu), "the speed button opens the menu above the row"):
                run.shot("speed-menu", menu)
            top, bottom = menu.speed_menu(row_top) if menu else (row_top - 240, row_top)
            heard = sum(len(run.stand_in.calls_to(clip(n))) for n in range(1, 13))
            option = (20, top + (bottom - top) // 12)
            again = rp.tap_until(*option, lambda: run.app.alive() and sum(
                len(run.stand_in.calls_to(clip(n))) for n in range(1, 13)) > heard, 20, every=3.0)
            run.says(bool(again), "the top speed plays the selected sentence again")

        # The first question, its first option (a wrong one).
        for _ in range(12):
            rp.wheel(w // 2, h // 3, 10)
        end = run.until(lambda p: p.play_button(), 20)
        run.shot("questions", end)
        options = end.options() if end else []
        run.says(len(options) == 3, "the first question shows its three options")
        run.says(not end.wrong_marked(options[0][1]) if options else False, "no option is marked before a tap")
        marked = run.tap_until(options[0], lambda p: p.wrong_marked(options[0][1]), 20, every=3.0) if options else None
        if run.says(bool(marked), "a wrong option of the first question is marked"):
            run.shot("answered", marked)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in rp.walked_sizes(SIZES):
            detail_case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
