#!/usr/bin/env python3
"""The real movra's read-after tab of a scene book, "/sentence/ai-speaking-detail",
against the API stand-in program, logged in by the stored token, with a
PulseAudio null sink whose monitor is the microphone
(real_program.SoundServer), at the walked window size:

  scored    tab "跟读" shows the first card selected; the record button
            starts the recorder, a WAV of the sentence is played into the
            microphone, a second tap stops it: the take is evaluated and
            the card shows its badge and its words in the evaluation's
            colours
  stored    back on the page before, the result is stored; after a restart
            the same card shows the stored badge, and "我的发音" toasts
            "请重新录音" (the take itself is not kept)

The tab, the record and "我的发音" buttons stand in a table per window
size, taken from the window test's layout; the badge and the coloured
words are found by their colours; what was asked is read from the
stand-in's log, the toasts from the program's output. Screenshots go to
the given folder.

usage: read_after_tab_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), *([".."] * 6), "support"))
import real_program as rp  # noqa: E402

LOCATION = "/sentence/ai-speaking-detail?autoId=9101&sceneId=201&bookName=%E6%9C%BA%E5%9C%BA%E9%97%AE%E8%B7%AF"
EVALUATE = "abilityEncryption/voiceEvaluationResultText"
STORED = "aiSceneSentenceScore"
RECORD_AGAIN = "请重新录音"
SENTENCE = "Excuse me, could you help me?"

ORANGE = (0xF9, 0x84, 0x3A)   # the tab underline
BADGES = ((0x8D, 0xE2, 0x75), (0xFF, 0x95, 0x00), (0xFF, 0x50, 0x32))
WORDS = ((0x22, 0xCC, 0x77), (0xF9, 0x84, 0x3A), (0xEF, 0x41, 0x48))

# Per window size: the tab labels "对话" and "跟读", the back button, the
# first card's badge corner and words (left, top, right, bottom), and its
# record and "我的发音" buttons.
LAYOUTS = [
    {"size": (1280, 720), "dialogue": (330, 24), "tab": (485, 24), "back": (22, 24),
     "badge": (1225, 78, 1262, 100), "words": (30, 90, 400, 115), "record": (640, 180), "mine": (966, 183)},
]


def near(pixel, colour, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class Page(rp.WindowPicture):
    """The scene book page as one screenshot showed it."""

    def any_of(self, colours, area, minimum=6):
        left, top, right, bottom = area
        found = 0
        for y in range(top, bottom, 2):
            for x in range(left, right, 2):
                if any(near(self.at(x, y), c) for c in colours):
                    found += 1
                    if found >= minimum:
                        return True
        return False

    def underline_under(self, tab):
        found = self.box(bytes(ORANGE), 0, 34, self.size[0], 48)
        return bool(found) and abs((found[0] + found[2]) // 2 - tab[0]) <= 12


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in, layout, shots, sound, wav):
        super().__init__(check, program, stand_in, layout["size"], shots, "scene-read-after", LOCATION, Page)
        self.layout = layout
        self.sound = sound
        self.wav = wav

    def region(self, point):
        return rp.Shot().window_region(point[0] - 40, point[1] - 40, 80, 80)

    def open_tab(self):
        self.start(lambda p: p.underline_under(self.layout["dialogue"]))
        return self.tap_until(self.layout["tab"], lambda p: p.underline_under(self.layout["tab"]), 20)

    def record(self):
        """Starts the recorder, plays the WAV into it, stops it; True once an
        evaluation was asked. A take that was not sent is made again."""
        mic = self.layout["record"]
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

    def toasts(self):
        return [line.split("toast: ", 1)[1].strip() for line in self.app.output().splitlines() if "toast: " in line]

    def restart(self):
        """The program again on the same home."""
        self.app.stop()
        self.app = rp.Movra(self.program, self.home, [LOCATION])


def walk(check, program, stand_in_program, port, layout, shots, sound, wav):
    stand_in = rp.StandIn(stand_in_program, port)
    run = Run(check, program, stand_in, layout, shots, sound, wav)
    run.program = program
    badge = lambda p: p.any_of(BADGES, layout["badge"])  # noqa: E731
    try:
        opened = run.open_tab()
        if not run.says(bool(opened), "the tab \"跟读\" opens"):
            return
        idle = run.still(lambda p: not badge(p), 20)
        run.says(bool(idle), "the first card shows no badge before a take")
        run.shot("idle", idle)

        if not run.says(run.record(), "a take played into the microphone is evaluated"):
            return
        scored = run.until(lambda p: badge(p) and p.any_of(WORDS, layout["words"]), 30)
        run.says(bool(scored), "the card shows its badge and its words in the evaluation's colours")
        if scored:
            run.shot("scored", scored)

        left = run.tap_until(layout["back"], lambda p: STORED in rp.preferences(run.home), 20, every=4.0)
        run.says(bool(left), "leaving the page stores the result")
        run.restart()
        reopened = run.open_tab()
        if not run.says(bool(reopened), "after a restart the tab opens again"):
            return
        restored = run.until(badge, 20)
        run.says(bool(restored), "the stored badge shows after the restart")
        if restored:
            run.shot("restored", restored)
        toasted = rp.tap_until(*layout["mine"], lambda: RECORD_AGAIN in run.toasts(), 15, every=4.0)
        run.says(bool(toasted), "\"我的发音\" toasts \"%s\" for a stored result (%s)" % (RECORD_AGAIN, run.toasts()))
    finally:
        run.stop()


def spoken_sentence(folder):
    """The first sentence spoken by espeak-ng, as 16 kHz mono 16-bit WAV."""
    raw, wav = os.path.join(folder, "raw.wav"), os.path.join(folder, "sentence.wav")
    subprocess.run(["espeak-ng", "-v", "en", "-s", "140", "-w", raw, SENTENCE], check=True)
    subprocess.run(["sox", "-D", raw, "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer", wav], check=True)
    return wav


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with tempfile.TemporaryDirectory(prefix="movra-e2e-read-after-") as folder:
        wav = spoken_sentence(folder)
        with rp.session_keyring(), rp.SoundServer() as sound:
            for layout in rp.walked_sizes(LAYOUTS):
                walk(check, program, stand_in_program, port, layout, shots, sound, wav)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
