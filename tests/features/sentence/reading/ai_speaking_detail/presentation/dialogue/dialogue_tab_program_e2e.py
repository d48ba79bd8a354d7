#!/usr/bin/env python3
"""The real movra's dialogue tab of a scene book, "/sentence/ai-speaking-detail",
against the API stand-in program, logged in by the stored token, with a
PulseAudio null sink of its own so that the clips play in real time
(real_program.SoundServer), at the walked window size:

  lit       the first sentence plays by itself and its lit word (the orange
            frame) moves on with the sound
  pause     the play button pauses: the lit word stays where it was; a
            second tap goes on from that word, not from the start
  speed     the speed button's sheet: a tap on 1.5x closes it, the bar shows
            the new speed and the menu setting stores it
  loop      the loop button toasts "打开单句循环", a second tap
            "关闭单句循环"
  wrap      "next" up to the last sentence, which plays to its end: the tab
            reports the scene-speaking task once (task 305) and goes on
            from the first sentence, which is not reported again

The lit word is found by its frame's colour (the theme's orange); which
sentence sounds by the clips the stand-in serves; the bar's buttons and the
sheet's speeds stand in a table per window size, taken from the window
test's layout; toasts by the program's "toast: " lines. Screenshots go to
the given folder.

usage: dialogue_tab_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), *([".."] * 6), "support"))
import real_program as rp  # noqa: E402

LOCATION = "/sentence/ai-speaking-detail?autoId=9101&sceneId=201&bookName=%E6%9C%BA%E5%9C%BA%E9%97%AE%E8%B7%AF"
TASK = "goods-info/completeTaskDaily"
AUDIO = "static/audio/"
MENU = "aiSentenceMenuSetting"

FRAME = (0xF9, 0x84, 0x3A)   # the lit word's frame (brandOrange)

# Per window size: the sentences' area (left, top, right, bottom), the bar's
# loop, play, next and speed buttons, and the speed sheet's 1.5x point.
LAYOUTS = [
    {"size": (1280, 720), "sentences": (500, 150, 1265, 540), "loop": (80, 630), "play": (640, 630),
     "next": (922, 630), "previous": (356, 630), "speed": (1198, 630), "fast": (880, 640), "speed_label": (1160, 615, 1240, 645)},
]


def near(pixel, colour, tolerance=6):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class Page(rp.WindowPicture):
    """The dialogue tab as one screenshot showed it."""

    def frame(self, area):
        """The lit word's frame as (left, top), or None."""
        left, top, right, bottom = area
        xs, ys = [], []
        for y in range(top, bottom, 2):
            for x in range(left, right, 2):
                if near(self.at(x, y), FRAME):
                    xs.append(x)
                    ys.append(y)
        if len(xs) < 12:
            return None
        return (min(xs), min(ys))


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in_program, port, layout, shots):
        super().__init__(check, program, rp.StandIn(stand_in_program, port), layout["size"], shots,
                         "scene-dialogue", LOCATION, Page)
        self.layout = layout

    def frame(self, view=None):
        view = view or self.seen(lambda p: True)
        return view.frame(self.layout["sentences"]) if view else None

    def region(self, point):
        return rp.Shot().window_region(point[0] - 30, point[1] - 30, 60, 60)

    def frames(self, seconds):
        """The lit word's frames seen over `seconds`, one a picture apart."""
        seen = []
        rp.wait_for(lambda: seen.append(self.frame()) and False, seconds)
        return seen

    def clips(self):
        return [c["path"].split("/")[-1] for c in self.stand_in.requests() if AUDIO in c.get("path", "")]

    def toasts(self):
        return [line.split("toast: ", 1)[1].strip() for line in self.app.output().splitlines() if "toast: " in line]

    def reports(self):
        return self.asked(TASK, "taskId")

    def moves_on(self, count, timeout=20, start=None):
        """The frames once the lit word moved on `count` times on one line,
        each a picture apart; None when it did not within `timeout`."""
        seen = [start] if start else []

        def moved():
            f = self.frame()
            if f and (not seen or f != seen[-1]):
                if seen and (f[1] != seen[-1][1] or f[0] < seen[-1][0]):
                    seen.clear()
                seen.append(f)
            return len(seen) > count
        return list(seen) if rp.wait_for(moved, timeout) else None

    def stored_speed(self):
        text = rp.preferences(self.home).get(MENU)
        try:
            return __import__("json").loads(text).get("speed") if text else None
        except ValueError:
            return None


def walk(check, program, stand_in_program, port, layout, shots):
    run = Run(check, program, stand_in_program, port, layout, shots)
    try:
        first = run.start(lambda p: p.frame(layout["sentences"]) is not None)
        run.shot("lit", first)
        # The stand-in logs a clip once it has been sent whole.
        played = rp.wait_for(lambda: "scene_1.mp3" in run.clips(), 15)
        run.says(bool(played), "the first sentence plays by itself (%s)" % run.clips())
        moved = run.moves_on(2)
        run.says(bool(moved), "the lit word moves on with the sound (%s)" % moved)

        # Pause where the lit word is, then go on from there.
        play = layout["play"]
        before = run.region(play)
        paused = rp.tap_until(*play, lambda: run.region(play) != before, 10, every=3.0)
        still = run.still(lambda p: p.frame(layout["sentences"]) is not None, 10)
        if not run.says(bool(paused) and bool(still), "a pause keeps a word lit"):
            return
        at = still.frame(layout["sentences"])
        later = run.frames(2.0)
        run.says(later and all(f == at for f in later), "paused, the lit word stays (%s, then %s)" % (at, later))
        run.shot("paused", still)
        before = run.region(play)
        rp.tap_until(*play, lambda: run.region(play) != before, 10, every=3.0)
        resumed = run.moves_on(1, 20, start=at)
        run.says(bool(resumed) and resumed[0] == at and resumed[1][0] > at[0],
                 "resumed, the lit word goes on from where it stopped (%s)" % resumed)

        # The speed sheet: 1.5x.
        before_speed = run.stored_speed()
        covered = run.region(layout["previous"])
        sheet = rp.tap_until(*layout["speed"], lambda: run.region(layout["previous"]) != covered, 10, every=3.0)
        if not run.says(bool(sheet), "the speed button opens its sheet"):
            return
        run.shot("speed-sheet")
        picked = rp.tap_until(*layout["fast"], lambda: run.stored_speed() == 3, 15, 3.0)
        run.says(bool(picked), "1.5x is stored as the speed (was %s, now %s)" % (before_speed, run.stored_speed()))
        closed = rp.wait_for(lambda: run.region(layout["previous"]) == covered, 10)
        run.says(bool(closed), "the sheet closes")
        run.shot("fast")
        run.says(bool(run.moves_on(1, 20)), "the sentence goes on sounding at the new speed")

        # The loop toggled on and off, each with its toast.
        on = rp.tap_until(*layout["loop"], lambda: "打开单句循环" in run.toasts(), 10, 3.0)
        run.says(bool(on), "the loop button toasts \"打开单句循环\" (%s)" % run.toasts())
        off = rp.tap_until(*layout["loop"], lambda: "关闭单句循环" in run.toasts(), 10, 3.0)
        run.says(bool(off), "a second tap toasts \"关闭单句循环\" (%s)" % run.toasts())

        # Next up to the last sentence; its end wraps to the first and
        # reports the task once.
        run.says(run.reports() == [], "nothing is reported before the end of the book (%s)" % run.reports())
        for number in range(2, 9):
            clip = "scene_%d.mp3" % number
            reached = rp.tap_until(*layout["next"], lambda: clip in run.clips(), 15, 4.0)
            if not run.says(bool(reached), "sentence %d sounds, by itself or by \"next\" (%s)" % (number, run.clips())):
                return
        reported = rp.wait_for(lambda: run.reports(), 30)
        run.says(bool(reported) and run.reports() == [305], "the end of the book reports task 305 (%s)" % run.reports())
        on_first = run.moves_on(2, 30)
        run.says(bool(on_first), "the first sentence sounds again after the wrap")
        run.shot("wrapped")
        run.says(run.reports() == [305], "the task is reported exactly once (%s)" % run.reports())
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for layout in rp.walked_sizes(LAYOUTS):
            walk(check, program, stand_in_program, port, layout, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
