#!/usr/bin/env python3
"""The real movra's word reading test against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
A PulseAudio of the script's own has a null sink whose monitor is the
microphone, so the recorder records the generated WAV that the script plays
into it. The program opens "/wordbook/reading-test" of unit 5 of book 102
from its command line, logged in; at 400 x 800, 800 x 1280 and 1280 x 720:

  skeleton   the placeholder while the stand-in holds the words
  scored     three words in turn are recorded and scored 90 with eight
             phonemes: the score, the bubbles, the "greate" clip; a bubble
             plays its phoneme's bundled clip
  playback   "标准发音" and "我的发音" show beside the recorder once scored
  back       "previous" returns to a scored word, which shows its score again

Asset clips are copied into the program's temporary folder the first time
they play, which shows which clips were played. The controls are found by
the colours they draw. Every wait is for something seen or logged, with a
limit. Screenshots go to the given folder.

usage: reading_test_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import glob
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

ROUTE = "/wordbook/reading-test?selectType=2&bookId=102&bookType=1&wordsType=1&courseId=1025"
WORDS_PATH = "bookV2/getBookCourseWordExerciseList"
EVALUATE = "abilityEncryption/voiceEvaluationResultText"
WORDS = ["banana", "cake", "egg"]
PHONES = ["k", "ae", "t", "s", "p", "l", "ei", "n"]
SIZES = [(400, 800), (800, 1280), (1280, 720)]

MIC = (102, 102, 102)
ORANGE = (0xF9, 0x84, 0x3A)
SCORE_GREEN = (34, 204, 119)
BUBBLE_GREEN = (231, 247, 223)
BONE = (0xED, 0xED, 0xED)


def evaluation(word, score="90"):
    """The evaluation the stand-in answers: eight phones with bundled clips
    and scores of 95, 70 and 45 in turn."""
    phones = []
    for i, phone in enumerate(PHONES):
        phone_score = 95 - (i % 3) * 25
        phones.append({"ipaId": phone, "phone": phone, "phoneScore": phone_score, "phoneSymbol": phone,
                       "wordsColor": "#27AE60" if phone_score >= 60 else "#EB5757"})
    return {"pronAccuracy": "84", "pronFluency": "90", "pronCompletion": "100", "score": score,
            "textScoreList": [{"words": word, "wordScore": score, "wordsColor": "#27AE60", "phoneList": phones}]}


def near(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def pixels(shot, box, colour, tolerance=6, step=2):
    x0, y0, x1, y1 = box
    return [(x, y) for y in range(y0, y1, step) for x in range(x0, x1, step)
            if near(shot.window_at(x, y), colour, tolerance)]


def centre(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)


def clusters(points, gap):
    """Groups points by x: a gap wider than `gap` starts a new group."""
    groups = []
    for point in sorted(points):
        if groups and point[0] - groups[-1][-1][0] <= gap:
            groups[-1].append(point)
        else:
            groups.append([point])
    return groups


class Flow:
    def __init__(self, check, program, stand_in, sound, size, shots, wav):
        self.check, self.program, self.stand_in, self.sound, self.size, self.shots, self.wav = \
            check, program, stand_in, sound, size, shots, wav
        self.name = "%dx%d" % size

    def shot(self, state):
        self.app.screenshot(os.path.join(self.shots, "reading-test-program-%s-%s.png" % (state, self.name)))

    def played(self, clip):
        # Effect clips lie in assets/mp3/, the phones' in assets/man/.
        return bool(glob.glob(os.path.join(self.tmp, "movra-audio-*", "assets", "**", clip), recursive=True))

    def content_box(self):
        """Where the recorder and the score stand: the lower part in portrait,
        the right half in landscape; above the bottom bar."""
        w, h = self.size
        return (w // 2, 60, w, h - 80) if w > h else (0, h * 2 // 5, w, h - 80)

    def mic(self, shot=None):
        """The recorder: the largest band of rows of its grey (the phonetic
        above it may share the grey)."""
        found = pixels(shot or rp.Shot(), self.content_box(), MIC, 4)
        bands = [[(y, x) for x, y in band] for band in clusters([(y, x) for x, y in found], 6)]
        # The phonemes' row shares the grey across the width; the recorder
        # is one narrow shape.
        narrow = [band for band in bands if max(x for x, _ in band) - min(x for x, _ in band) < self.size[0] // 6]
        biggest = max(narrow, key=len) if narrow else []
        return centre(biggest) if len(biggest) > 60 else None

    def scored(self):
        shot = rp.Shot()
        return len(pixels(shot, self.content_box(), SCORE_GREEN, 10)) > 30 and \
            len(pixels(shot, self.content_box(), BUBBLE_GREEN, 4)) > 100

    def playback_buttons(self, mic):
        """The orange buttons on the recorder's row, left to right."""
        x0, _, x1, _ = self.content_box()
        # Thin outlined icons: their soft edges stray from the orange.
        found = pixels(rp.Shot(), (x0, mic[1] - 60, x1, mic[1] + 60), ORANGE, 45, 1)
        return [centre(group) for group in clusters(found, 12) if len(group) > 30]

    def bar_buttons(self):
        """The orange buttons of the bottom bar, left to right."""
        w, h = self.size
        found = pixels(rp.Shot(), (0, h - 80, w, h), ORANGE, 10)
        return [centre(group) for group in clusters(found, 12) if len(group) > 6]

    def position_text(self):
        """The pixels of the page's position ("1/8") left in the top bar."""
        return rp.Shot().window_region(30, 8, 50, 28)

    def record(self, mic, evaluations):
        """Starts the recorder, plays the WAV into it, stops it; returns once
        one more evaluation has been sent. A recording that is not sent (the
        recorder still starting when the WAV played) is made again."""
        for _ in range(3):
            before = rp.Shot().window_region(mic[0] - 40, mic[1] - 40, 80, 80)
            started = rp.tap_until(*mic, lambda: self.app.alive() and rp.Shot().window_region(
                mic[0] - 40, mic[1] - 40, 80, 80) != before, 20, every=4)
            if not started:
                return None
            self.sound.speak(self.wav)
            rp.tap(*mic)
            sent = rp.wait_for(lambda: self.app.alive() and len(self.stand_in.calls_to(EVALUATE)) > evaluations, 20)
            if sent:
                return sent
            print("note  %s: a recording was not sent; recording again" % self.name, flush=True)
        return None

    def run(self):
        self.home = tempfile.mkdtemp(prefix="movra-e2e-reading-")
        self.tmp = tempfile.mkdtemp(prefix="movra-e2e-reading-tmp-")
        rp.write_preferences(self.home, {"privacy_agreed": True, "auth_token": "e2e-reading-token"})
        self.stand_in.add_rule({"path": WORDS_PATH, "hold": "words", "times": 1})
        self.app = rp.Movra(self.program, self.home, [ROUTE], {"TMPDIR": self.tmp})
        try:
            self.steps()
        finally:
            self.app.stop()
            shutil.rmtree(self.home, ignore_errors=True)
            shutil.rmtree(self.tmp, ignore_errors=True)

    def steps(self):
        check, name, w, h = self.check, self.name, self.size[0], self.size[1]
        skeleton = None
        for _ in range(8):
            self.app.resize(*self.size)
            skeleton = rp.wait_for(lambda: self.app.alive() and self.stand_in.waiting_at("words") == 1 and len(
                pixels(rp.Shot(), (0, 60, w, h - 80), BONE, 2, 4)) > 300, 5)
            if skeleton:
                break
        if check(bool(skeleton), "%s: the skeleton shows while the words are held" % name):
            self.shot("skeleton")
        self.stand_in.release("words")
        mic = rp.wait_for(lambda: self.app.alive() and self.mic(), 30)
        if not check(bool(mic), "%s: the first word shows with its recorder" % name):
            self.shot("no-word")
            return
        self.shot("word")
        for index, word in enumerate(WORDS):
            self.stand_in.add_rule({"path": EVALUATE, "data": evaluation(word), "times": 1})
            # The recorder moves once a word is scored: found again for each word.
            mic = rp.wait_for(lambda: self.app.alive() and self.mic(), 20)
            sent = mic and self.record(mic, index)
            shown = sent and rp.wait_for(lambda: self.app.alive() and self.scored(), 20)
            if not check(bool(shown), "%s: %s is recorded and scored 90 with its phonemes" % (name, word)):
                self.shot("not-scored-%s" % word)
                return
            if index == 0:
                check(rp.wait_for(lambda: self.played("greate.mp3"), 20) is True,
                      "%s: score 90 plays the \"greate\" clip" % name)
                self.shot("scored")
                # The playback buttons beside the recorder, in orange.
                mic = self.mic()
                sides = mic and self.playback_buttons(mic) or []
                check(len(sides) >= 2, "%s: \"标准发音\" and \"我的发音\" show once scored" % name)
                bubble = pixels(rp.Shot(), self.content_box(), BUBBLE_GREEN, 4)
                first = min(bubble)
                tapped = rp.tap_until(first[0] + 6, first[1] + 10, lambda: self.played("k.mp3"), 20, every=5)
                check(bool(tapped), "%s: the first bubble plays its phoneme's clip" % name)
            if index < len(WORDS) - 1:
                before = self.position_text()
                buttons = self.bar_buttons()
                moved = buttons and rp.tap_until(*buttons[-1], lambda: self.app.alive()
                                                 and self.position_text() != before, 20, every=5)
                if not check(bool(moved), "%s: next moves on from %s" % (name, word)):
                    return
                rp.wait_for(lambda: self.app.alive() and self.mic() and not self.scored(), 20)
        before = self.position_text()
        buttons = self.bar_buttons()
        back = len(buttons) >= 3 and rp.tap_until(*buttons[-2], lambda: self.app.alive()
                                                  and self.position_text() != before, 20, every=5)
        kept = back and rp.wait_for(lambda: self.app.alive() and self.scored(), 20)
        check(bool(kept), "%s: previous returns to a scored word with its score" % name)
        self.shot("back")


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    wav = os.path.join(os.path.dirname(os.path.abspath(shots)), "fixtures", "audio", "spoken_orange.wav")
    if not os.path.exists(wav):
        sys.exit("no %s: build the target movra_recording_fixtures" % wav)
    check = rp.Checks()
    with rp.session_keyring():
        with rp.SoundServer() as sound:
            for size in rp.walked_sizes(SIZES):
                with rp.StandIn(stand_in_program, port) as stand_in:
                    Flow(check, program, stand_in, sound, size, shots, wav).run()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
