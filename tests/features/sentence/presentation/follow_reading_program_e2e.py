#!/usr/bin/env python3
"""The real movra's follow reading against the API stand-in program.

Runs inside an X display with a session bus (tools/with-display.sh,
dbus-run-session), with a PulseAudio null sink of its own whose monitor is
the microphone, so that the clips play in real time and the recorder
records the generated WAV the script plays. The program starts on the text
page of the stand-in's unit 5, logged in by its stored token; at
1280 x 720:

  open      while the second sentence sounds, the text page's follow button
            opens the follow reading on that sentence (its card's progress
            line half full: 2 of 4)
  scored    the record button starts the recorder, the WAV is played into
            the microphone, a second tap stops it: the take is evaluated
            and the card shows its score card with stars in place of the
            colour legend
  own       "我的发音" plays the take back (no "您还没有跟读哦")

Views are told apart by the colours they draw; what was asked is read from
the stand-in's log and the toasts from the program's output. Screenshots go
to the given folder.

usage: follow_reading_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "support"))
import real_program as rp  # noqa: E402
import lecture_text_program_e2e as text  # noqa: E402

LOCATION = "/sentence/lecture-text-details?unitId=5&bookId=1&bookName=Unit%201"
PAGES = "unit/getBookUnitPageList"
EVALUATE = "abilityEncryption/voiceEvaluationResultText"
NO_TAKE = "您还没有跟读哦"
SIZES = ((1280, 720),)

LINE = (0xFF, 0x70, 0x00)     # the card's progress line
GREY = (0xF6, 0xF6, 0xF6)     # the score card inside the white card
BANDS = ((0x22, 0xCC, 0x77), (0xF9, 0x84, 0x3A), (0xEF, 0x41, 0x48))

# Points no colour finds, by window size: the text page's follow button,
# the card's progress line (row, left and right ends), the rows where the
# score card may stand, its star row, and the record bar's buttons.
POINTS = {
    (1280, 720): {"follow": (1197, 690), "line": (155, 30, 1250), "card": (400, 575), "stars": (470, 500),
                  "record": (640, 648), "own": (985, 665)},
}


class Page(text.Page):
    """The text page or the follow reading as one screenshot showed them."""

    def progress(self):
        """How much of the card's progress line is orange, 0 to 1; None
        without the line."""
        y, left, right = POINTS[tuple(self.size)]["line"]
        lit = [x for x in range(left, right, 2) if text.near(self.at(x, y), LINE, 10)]
        if not lit or min(lit) > left + 6:
            return None
        return (max(lit) - left) / float(right - left)

    def score_card(self):
        """The score card's grey across the card, and a star row in a band's colour."""
        points = POINTS[tuple(self.size)]
        top, bottom = points["card"]
        wide = any(all(text.near(self.at(x, y), GREY, 2) for x in (60, 400, 640, 900, 1200))
                   for y in range(top, bottom, 4))
        s_top, s_bottom = points["stars"]
        starred = any(text.near(self.at(x, y), band, 12) for band in BANDS
                      for y in range(s_top, s_bottom, 2) for x in range(520, 700, 2))
        return wide and starred


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in_program, port, size, shots, sound, wav):
        super().__init__(check, program, rp.StandIn(stand_in_program, port), size, shots, "follow-reading",
                         LOCATION, Page)
        self.points = POINTS[tuple(size)]
        self.sound = sound
        self.wav = wav

    def region(self, point):
        return rp.Shot().window_region(point[0] - 40, point[1] - 40, 80, 80)

    def record(self):
        """Starts the recorder, plays the WAV into it, stops it; True once an
        evaluation was asked. A take that was not sent (the recorder still
        starting when the WAV played) is made again."""
        mic = self.points["record"]
        for _ in range(3):
            asked = len(self.stand_in.calls_to(EVALUATE))
            before = self.region(mic)
            started = rp.tap_until(*mic, lambda: self.app.alive() and self.region(mic) != before, 20, every=4)
            if not started:
                return False
            self.sound.speak(self.wav)
            rp.tap(*mic)
            if rp.wait_for(lambda: self.app.alive() and len(self.stand_in.calls_to(EVALUATE)) > asked, 20):
                return True
            print("note  a take was not sent; recording again", flush=True)
        return False


def follow_case(check, program, stand_in_program, port, size, shots, sound, wav):
    run = Run(check, program, stand_in_program, port, size, shots, sound, wav)
    try:
        run.start(lambda p: True)
        second = run.until(lambda p: p.frame() and p.frame()[0] == 1, 30)
        if not run.says(bool(second), "the text page plays on to its second sentence"):
            return
        pages = len(run.stand_in.calls_to(PAGES))
        opened = run.tap_until(run.points["follow"], lambda p: len(run.stand_in.calls_to(PAGES)) > pages
                               and p.progress() is not None, 30, every=4.0)
        if not run.says(bool(opened), "the follow button opens the follow reading"):
            return
        shown = run.still(lambda p: p.progress() is not None, 20)
        share = shown.progress() if shown else None
        run.says(share is not None and abs(share - 0.5) < 0.05,
                 "it opens on the same sentence, 2 of 4 (progress %s)" % share)
        run.shot("opened", shown)

        run.says(run.record(), "a take played into the microphone is evaluated")
        scored = run.until(lambda p: p.score_card(), 30)
        run.says(bool(scored), "the card shows its score card with stars")
        if scored:
            run.shot("scored", scored)

        before = run.region(run.points["own"])
        played = rp.tap_until(*run.points["own"], lambda: run.app.alive() and run.region(run.points["own"]) != before,
                              15, every=5)
        run.says(bool(played) and ("toast: " + NO_TAKE) not in run.app.output(),
                 "\"我的发音\" plays the take back")
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    wav = os.path.join(os.path.dirname(os.path.abspath(shots)), "fixtures", "audio", "spoken_orange.wav")
    if not os.path.exists(wav):
        sys.exit("no %s: build the target movra_recording_fixtures" % wav)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer() as sound:
        for size in rp.walked_sizes(SIZES):
            follow_case(check, program, stand_in_program, port, size, shots, sound, wav)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
