#!/usr/bin/env python3
"""The real movra on "/wordbook/fast-learning" against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own so that the cards' sounds play. The
program opens the study unit's cards (course 1025: banana, cake, egg, kite,
orange, milk, bread, juice; kite and juice have no picture) in windows of
400 x 800, 800 x 1280 and 1280 x 720, and for each size:

  skeleton          the placeholder while the stand-in holds the cards
  recognize         banana's recognize card with its picture
  detail            "不认识" on banana: the learn step with its sentences
                    (and the scene cover of its video)
  known             "下一个", then "认识" on cake: egg's card
  sheet             the settings sheet; its picture switch hides egg's
                    picture, and brings it back
  drawer            the word drawer; a tap on kite jumps there
  no-picture        kite's recognize card, which has no picture
  collect           "收藏" on kite: the stand-in gets kite's id
  summary           a jump to juice, the last card, and "认识" (at 400 x 800;
                    at the other sizes "不认识" and a double tap on its
                    "完成", whose second tap the summary on its way drops):
                    the summary replaces the page and stays, and the
                    stand-in has the learned ids
  back              back from the summary shows the home, and the cards are
                    not asked again

The states are told apart by the colours the page draws (the answer
buttons, the skeleton's bones, the sample picture, the drawer's current
row, the dimming barrier) and by the stand-in's request log. Taps repeat
until their effect shows. Screenshots go to the given folder.

usage: fast_learning_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

CARDS = "bookV2/getBookUnitFastQuestionsList"
DETAIL = "bookV2/getBookCourseWordsDetail"
COLLECT = "userCollectWordV2/addCollectWord"
LEARNED = "userDailyLearn/addLearnWord"
SUMMARY = "bookV2/getBookUnitFastQuestionsEndIdMap"
PICTURE = "static/image/photo.jpg"
COURSE = 1025
LOCATION = "/wordbook/fast-learning?selectType=2&bookId=102&bookType=1&wordsType=1&courseId=%d" % COURSE

# Colours the page draws.
KNOW = b"\x33\xc7\x78"      # "认识"
DONT_KNOW = b"\xf9\x5b\x4b"  # "不认识", "记错了"
ORANGE = b"\xf9\x84\x3a"    # "下一个", the drawer's current row, the switches
BONE = b"\xed\xed\xed"      # the skeleton's bones

# Taps by window size that no colour finds: the word-list button, the
# settings gear, "收藏", and the "情景" tab of the portrait learn step.
TAPS = {
    (400, 800): {"list": (35, 766), "gear": (374, 21), "collect": (115, 706), "scene": (284, 479)},
    (800, 1280): {"list": (52, 1240), "gear": (774, 21), "collect": (228, 1150), "scene": (569, 567)},
    (1280, 720): {"list": (50, 680), "gear": (1254, 21), "collect": (160, 685)},
}


class Page(rp.WindowPicture):
    """The fast-learning page as one screenshot showed it."""

    def bar(self):
        """The bottom quarter, where the answer buttons stand."""
        w, h = self.size
        return (0, h * 3 // 4, w, h)

    def recognizing(self):
        return self.count(KNOW) > 1500 and self.count(DONT_KNOW) > 1500

    def detail(self):
        found = self.box(ORANGE, *self.bar())
        return (self.count(KNOW) < 100 and found is not None and found[2] - found[0] > 60
                and self.drawer_row() is None)

    def summary(self):
        """The summary's "我知道了": an orange capsule across a third of the
        bar or more (the home's widest orange there is its round tab)."""
        found = self.box(ORANGE, *self.bar())
        return found is not None and found[2] - found[0] > self.size[0] // 3

    def sample_picture(self):
        """How much of the sample picture (yellow to red, bluer nowhere than
        the orange controls) shows: one in 16 of its pixels."""
        return self.sampled(lambda r, g, b: r > 178 and g > 51 and b < 36)

    def drawer_row(self):
        """The current row of the open drawer, (top, height), or None."""
        runs = [run for run in self.column_runs(ORANGE, 3) if run[1] >= 20]
        return runs[0] if len(runs) == 1 else None

    def drawer_width(self):
        """The drawer's width: 70 % of the window, 240 to 400."""
        return max(240, min(400, int(self.size[0] * 0.7)))

    def drawer_open(self):
        """The drawer's current row, once the drawer stands fully open: the
        row's accent reaches its right edge (while it slides in, taps at its
        middle land beside it)."""
        row = self.drawer_row()
        if row is None:
            return None
        y = row[0] + row[1] // 2
        edge = self.drawer_width() - 4
        return row if self.at(edge, y) == tuple(ORANGE) and self.at(edge + 8, y) != tuple(ORANGE) else None

    def barrier(self):
        """Whether a modal's barrier darkens the page."""
        w, h = self.size
        return self.dimmed([(2, int(h * 0.3)), (w // 2, int(h * 0.3))])

    def switches(self):
        """The centres of the sheet's switch tracks that are on, top first."""
        w, h = self.size
        found = []
        top = h // 3
        while True:
            box = self.box(ORANGE, w // 2, top, w, h)
            if box is None:
                return found
            end = box[1]
            while end < h and self.rows[end].find(ORANGE, 3 * (w // 2)) >= 0:
                end += 1
            found.append(((box[0] + box[2]) // 2, (box[1] + end) // 2))
            top = end + 1


class Run(rp.ProgramRun):
    """One program run at one window size against a fresh stand-in."""

    def __init__(self, check, program, stand_in, size, shots):
        super().__init__(check, program, stand_in, size, shots, "fast-learning", LOCATION, Page)
        self.taps = TAPS[size]
        self.ids = dict(rp.sample_word_ids(COURSE))

    def page(self):
        return self.seen(lambda p: True)

    def button(self, colour):
        """The middle of the answer button of `colour`: the widest patch of
        that colour in the bar (the word-list button beside it may share
        the orange), or None."""
        page = self.page()
        top = page.bar()[1]
        patches = [b for b in page.blobs(colour, minimum=10) if b[1] >= top]
        widest = max(patches, key=lambda b: b[2] - b[0]) if patches else None
        return ((widest[0] + widest[2]) // 2, (widest[1] + widest[3]) // 2) if widest else None

    def answer(self, colour, condition):
        """Taps the answer button of `colour` until `condition` holds."""
        point = self.button(colour)
        # An answer moves on: a second tap would answer the next card.
        return point is not None and self.tap_until(point, condition, every=5.0)

    def finish_twice(self, summary):
        """"不认识" on the last card, then a double tap on its "完成" once the
        learn step stands: the summary shows (`summary`) and stays."""
        detail = self.answer(DONT_KNOW, lambda p: p.detail())
        if not self.says(bool(detail) and bool(self.still(lambda p: p.detail(), 20)),
                         "\"不认识\" on the last card opens its learn step"):
            return None
        point = rp.wait_for(rp.arrived, 10) and self.button(ORANGE)
        if not self.says(bool(point), "the learn step of the last card shows \"完成\""):
            return None
        rp.double_tap(*point)
        shown = self.until(lambda p: summary(p) and p.summary(), 30)
        left = shown and rp.wait_for(lambda: self.seen(lambda p: not p.summary()), 1.5)
        self.says(bool(shown) and not left, "a double tap on \"完成\" opens the summary and leaves it open")
        return shown

    def recognized(self, word):
        """The recognize card of `word`: answer buttons, and the word's own
        sound asked for (a card sounds its word once it shows; a count of
        clips would also take a late clip of the card before)."""
        clip = "static/audio/word_%s.mp3" % word
        return lambda p: p.recognizing() and any(c["path"] == clip for c in self.clips())

    def clips(self):
        return [c for c in self.stand_in.requests() if c["path"].startswith("static/audio/")]

    def flow(self):
        self.start(lambda p: p.count(BONE) > 1500 and rp.drawn_at(self.size))
        self.shot("skeleton")
        self.says(self.stand_in.holding("cards"), "the skeleton shows while the cards are held")
        self.stand_in.release("cards")

        banana = self.until(lambda p: p.recognizing() and p.sample_picture() > 300)
        if not self.says(bool(banana), "banana's recognize card shows with its picture"):
            self.shot("no-recognize")
            return
        self.shot("recognize", banana)

        # "不认识": the learn step of banana, its details asked by id.
        detail = self.answer(DONT_KNOW, lambda p: p.detail())
        self.says(bool(detail), "\"不认识\" opens banana's learn step")
        calls = rp.wait_for(lambda: self.app.alive() and self.stand_in.calls_to(DETAIL), 20) or []
        asked = [rp.call_argument(c, "wordsBasicId") for c in calls]
        self.says(asked == [self.ids["banana"]], "the learn step asks once for banana's details %s" % asked)
        if not detail:
            return
        if "scene" in self.taps:
            self.shot("detail")
            scene = self.tap_until(self.taps["scene"], lambda p: p.sample_picture() > 300, 20)
            self.says(bool(scene), "\"情景\" shows the scene video's cover")
            if scene:
                self.shot("detail-scene")
        else:
            scene = self.until(lambda p: p.sample_picture() > 300, 20)
            self.says(bool(scene), "the learn step shows the sentences and the scene video's cover")
            self.shot("detail")

        # "下一个", then "认识" on cake: egg's card.
        cake = self.answer(ORANGE, self.recognized("cake"))
        self.says(bool(cake), "\"下一个\" shows cake's recognize card")
        egg = cake and self.answer(KNOW, self.recognized("egg"))
        if not self.says(bool(egg), "\"认识\" on cake shows egg's card"):
            return
        self.settings_sheet()

        # The drawer: its current row is egg (index 2); kite is the next one.
        drawer = self.tap_until(self.taps["list"], lambda p: p.drawer_open())
        if not self.says(bool(drawer), "the word-list button opens the drawer with egg's row"):
            return
        self.shot("drawer", drawer)
        kite = self.jump(drawer.drawer_open(), 2, 3)
        if not self.says(bool(kite), "a tap on kite's row shows kite's card, without picture"):
            self.shot("no-kite")
            return
        self.shot("no-picture", kite)

        collected = self.tap_until(self.taps["collect"], lambda p: self.stand_in.calls_to(COLLECT), 20, every=3.0)
        sent = [rp.call_argument(c, "wordsBasicId") for c in self.stand_in.calls_to(COLLECT)]
        self.says(sent == [self.ids["kite"]], "\"收藏\" sends kite's id once %s" % sent)
        if collected:
            self.shot("collect")

        # Juice, the last card (index 7): "认识" ends the run.
        drawer = self.tap_until(self.taps["list"], lambda p: p.drawer_open())
        juice = drawer and self.jump(drawer.drawer_open(), 3, 7)
        if not self.says(bool(juice), "the drawer jumps to juice, the last card"):
            return
        opened = lambda p: self.stand_in.calls_to(SUMMARY) and not p.recognizing()  # noqa: E731
        if self.size == (400, 800):
            summary = self.answer(KNOW, opened)
            if not self.says(bool(summary), "\"认识\" on the last card opens the summary"):
                return
        elif not self.finish_twice(opened):
            return
        learned = rp.wait_for(lambda: self.app.alive() and self.stand_in.calls_to(LEARNED), 20) or []
        ids = sorted(i for c in learned for i in rp.call_argument(c, "wordsBasicIdList") or [])
        expected = sorted(self.ids[w] for w in ("banana", "cake", "juice"))
        self.says(ids == expected, "the stand-in got the learned ids %s (expected %s)" % (ids, expected))
        settled = self.until(lambda p: p.count(BONE) < 500, 20)
        self.shot("summary", settled)
        self.back_from()

    def jump(self, drawer, current, target):
        """Taps the drawer's row of `target` until its card shows: both
        targets (kite, juice) have no picture and a card other than the
        current one."""
        top, height = drawer
        x = self.page().drawer_width() // 2
        y = top + (target - current) * height + height // 2
        before = self.page().sample_picture()
        clips = len(self.clips())
        return self.tap_until((x, y), lambda p: p.drawer_row() is None and p.recognizing() and p.sample_picture() < 50
                              and (len(self.clips()) > clips or p.sample_picture() != before), 20)

    def settings_sheet(self):
        sheet = self.tap_until(self.taps["gear"], lambda p: p.barrier() and p.switches(), 20)
        if not self.says(bool(sheet), "the gear opens the settings sheet with both switches on"):
            return
        self.shot("sheet", sheet)
        first = sheet.switches()[0]
        off = self.tap_until(first, lambda p: len(p.switches()) == 1, 20)
        self.says(bool(off), "the picture switch turns off")
        closed = self.tap_until((self.size[0] // 2, int(self.size[1] * 0.15)), lambda p: not p.barrier(), 20)
        hidden = closed and self.until(lambda p: p.recognizing() and p.sample_picture() < 50, 10)
        self.says(bool(hidden), "with the switch off egg's card shows no picture")
        if hidden:
            self.shot("no-picture-setting", hidden)
        sheet = self.tap_until(self.taps["gear"], lambda p: p.barrier() and p.switches(), 20)
        on = sheet and self.tap_until(first, lambda p: len(p.switches()) == 2, 20)
        closed = on and self.tap_until((self.size[0] // 2, int(self.size[1] * 0.15)), lambda p: not p.barrier(), 20)
        shown = closed and self.until(lambda p: p.recognizing() and p.sample_picture() > 300, 10)
        self.says(bool(shown), "with the switch on again egg's picture is back")

    def back_from(self):
        """Back from the summary shows the home, not the cards (they are not
        asked again): no wide orange button (the summary's, or the learn
        step's "下一个") and no answer buttons."""
        cards = len(self.stand_in.calls_to(CARDS))
        back = self.tap_until((20, 22), lambda p: not p.summary() and not p.recognizing(), 30,
                              every=3.0)
        self.says(bool(back) and len(self.stand_in.calls_to(CARDS)) == cards,
                  "back from the summary shows the home, not the cards")
        self.shot("back", back)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in TAPS:
            stand_in = rp.StandIn(stand_in_program, port)
            stand_in.add_rule({"path": CARDS, "hold": "cards", "times": 1})
            run = Run(check, program, stand_in, size, shots)
            try:
                run.flow()
            finally:
                run.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
