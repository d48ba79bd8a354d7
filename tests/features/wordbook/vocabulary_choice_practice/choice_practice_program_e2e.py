#!/usr/bin/env python3
"""The real movra on "/wordbook/select-exercise" against the API stand-in
program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own, so that the ding and the words play
in real time. Each kind's run opens the page by its start-up link on the
study unit (course 1025: banana, cake, egg, kite, orange, milk, bread,
juice); the runs share one stand-in, whose right option is the
first of each word's four:

  kinds    for each of 2 ("中文选词"), 3 ("听音选义") and 4 ("英文选义"), one
           run: kinds 3 and 4 sound the first word on arrival, kind 2 does
           not; a wrong option, then the right one (both marks, the ding),
           then the next word sounding as its kind has it (kind 2 the
           answered word after its ding); the list is asked once. With
           MOVRA_E2E_SIZES=all each kind runs at a size of its own and
           shoots the card at the other two.

The page's window tests walk every word of each kind to the last, which
stays (kite, without voice, among them), and draw the error and empty
views.

The option cards are found as the runs of their fill colours (neutral grey,
the pale green of right, the pale red of wrong) down one column of the card;
a new word shows as a counter in the bar that differs from the last word's. Taps
repeat until their effect shows. Screenshots go to the given folder.

usage: choice_practice_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

LIST = "bookV2/getBookCourseWordExerciseList"
COURSE = 1025
SIZES = ((400, 800), (800, 1280), (1280, 720))
KINDS = {2: "meaning-to-word", 3: "sound-to-meaning", 4: "word-to-meaning"}

NEUTRAL = (0xF1, 0xF1, 0xF1)
RIGHT = (230, 250, 245)    # rightGreen at 26/255 over white
WRONG = (253, 236, 236)    # wrongRed at 26/255 over white


def location(kind, select_type=2):
    return ("/wordbook/select-exercise?selectType=%d&exerciseType=%d&bookId=102&bookType=1&wordsType=1&courseId=%d"
            % (select_type, kind, COURSE))


def near(pixel, colour, tolerance=3):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def clip_of(word):
    return "static/audio/word_%s.mp3" % word


class Page(rp.WindowPicture):
    """The choice practice page as one screenshot showed it."""

    def options(self):
        """The option cards, top first: (top, bottom, mark) with mark 0
        neutral, 1 right, 2 wrong, read down a column in the cards' right
        part, clear of their left-aligned texts."""
        w, h = self.size
        x = int(w * 0.75)
        found = []
        start, mark = None, None
        for y in range(h):
            pixel = self.at(x, y)
            kind = 0 if near(pixel, NEUTRAL) else 1 if near(pixel, RIGHT) else 2 if near(pixel, WRONG) else None
            if kind is not None and start is None:
                start, mark = y, kind
            elif (kind is None or kind != mark) and start is not None:
                if y - start >= 12:
                    found.append((start, y - 1, mark))
                start = y if kind is not None else None
                mark = kind
        return found

    def marks(self):
        return [mark for _, _, mark in self.options()]

    def shows_card(self):
        return len(self.options()) == 4

    def option_point(self, index):
        top, bottom, _ = self.options()[index]
        return (self.size[0] // 3, (top + bottom) // 2)

    def counter(self):
        """The bar's title and "N/8" counter, which tells one word from the
        next (the options' texts change colour with their marks)."""
        w = self.size[0]
        return b"".join(self.rows[y][3 * (w // 3):3 * (w * 2 // 3)] for y in range(6, 38))


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in, size, shots, where):
        super().__init__(check, program, stand_in, size, shots, "choice-practice", where, Page)
        self.words = [w for w, _ in rp.sample_word_ids(COURSE)]

    def stop(self):
        """Stops the program; the shared stand-in goes on."""
        self.app.stop()
        shutil.rmtree(self.home, ignore_errors=True)

    def clips(self, word):
        return self.stand_in.calls_to(clip_of(word))

    def other_sizes(self, state, condition):
        """Shoots `state` at the two other sizes (resized until `condition`
        holds), and comes back to the run's size."""
        own = self.size
        for size in rp.walked_sizes(SIZES):
            if size == own:
                continue
            self.size = size
            self.app.resize(*size)
            seen = self.until(condition, 20)
            if self.says(bool(seen), "%s shows after a resize" % state):
                self.shot(state, seen)
        self.size = own
        self.app.resize(*own)
        return self.until(condition, 20)

    def answer(self, index, mark):
        """Taps option `index` until it shows `mark`; the page then. The
        option's place is read from a card that has stopped moving: right
        after a resize a frame can still hold the old layout."""
        page = self.still(lambda p: p.shows_card(), 20)
        if not page:
            return None
        return self.tap_until(page.option_point(index), lambda p: p.shows_card() and p.marks()[index] == mark,
                              30, every=3.0)

    def next_word(self, before):
        return self.until(lambda p: p.shows_card() and p.marks() == [0, 0, 0, 0] and p.counter() != before, 30)


def kind_case(check, program, stand_in, size, shots, kind):
    stand_in.clear_requests()
    run = Run(check, program, stand_in, size, shots, location(kind))
    name = KINDS[kind]
    try:
        card = run.start(lambda p: p.shows_card())
        words = run.words
        if kind == 2:
            run.says(run.clips(words[0]) == [], "kind 2 is silent on arrival")
        else:
            sounded = rp.wait_for(lambda: run.app.alive() and run.clips(words[0]), 30)
            run.says(bool(sounded), "kind %d sounds %s on arrival" % (kind, words[0]))
        run.shot(name, card)
        run.other_sizes(name, lambda p: p.shows_card())

        wrong = run.answer(1, 2)
        if not run.says(bool(wrong), "kind %d: a wrong option is marked wrong" % kind):
            run.shot(name + "-no-wrong")
            return
        before = wrong.counter()
        right = run.answer(0, 1)
        if not run.says(bool(right) and right.marks()[:2] == [1, 2], "kind %d: the right option is marked right, "
                        "the wrong one stays" % kind):
            run.shot(name + "-no-right")
            return
        run.shot(name + "-marks", right)
        page = run.next_word(before)
        if not run.says(bool(page), "kind %d: %s follows" % (kind, words[1])):
            run.shot(name + "-stuck")
            return
        if kind == 2:
            # Kind 2 sounds the word only once it is answered.
            run.says(run.clips(words[0]) != [], "kind 2 sounds %s after its ding" % words[0])
        else:
            run.says(bool(rp.wait_for(lambda: run.app.alive() and run.clips(words[1]), 30)),
                     "kind %d sounds %s on arrival" % (kind, words[1]))
        asked = len(run.stand_in.calls_to(LIST))
        run.says(asked == 1, "the list is asked once (%d)" % asked)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    # Each kind at a size of its own when every size is walked.
    sizes = rp.walked_sizes(SIZES)
    with rp.session_keyring(), rp.SoundServer(), rp.StandIn(stand_in_program, port) as stand_in:
        for number, kind in enumerate(KINDS):
            kind_case(check, program, stand_in, sizes[number % len(sizes)], shots, kind)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
