#!/usr/bin/env python3
"""The real movra's word dictation against the API stand-in program.

Runs inside an X display with a session bus (tools/with-display.sh, dbus-run-session),
with a PulseAudio null sink of its own, so that the words are read aloud in
real time. The program opens "/wordbook/dictation" from the home (its
checked words: apple, banana, cake), logged in, with a stored setting of one
pass and one second between words; at 400 x 800, 800 x 1280 and 1280 x 720:

  skeleton   the placeholder while the stand-in holds the word list
  automatic  the first word shown; play reads every word (the stand-in
             serves their clips in order) and ends in the completion dialog
  prompts    with the build's static host on the stand-in
             ("MOVRA_E2E_STATIC_HOST", as the build was configured) the
             start prompt is asked there before the words and the end
             prompt after them; without one no prompt is asked
  sheet      the dialog closed, the gear opens the settings sheet; its
             "自动播放" switch turns the automatic mode off
  manual     the replay and next-word buttons instead of the transport
  hidden     the eye button hides the word: the read-out picture instead
  check      next on the last word opens the dialog again; "拍照检查" takes a
             generated sheet through the app's picker (MOVRA_TEST_PICKED_PHOTO),
             the stand-in's vision service reads it, and the check result
             replaces the page with right and wrong words

Views are told apart by the colours they draw; what was asked is read from
the stand-in's log. Taps repeat until their effect shows. Screenshots go to
the given folder.

usage: word_dictation_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

WORDS = ("apple", "banana", "cake")
LIST = "bookUnit/selectWordsExerciseList"
TOKEN = "chat/getHuoShanOcrTempAIBotTokenDictation"
VISION = "outside/vision/chat/completions"
PROMPTS = ("app/static/startPlayingVoice.mp3", "app/static/endPlayingVoice.mp3")
LOCATION = "/wordbook/dictation?selectType=2&bookId=101&navType=2"
SETTING = {"syllable": False, "automatic": True, "interval": 1, "times": 1}
SIZES = ((400, 800), (800, 1280), (1280, 720))
if os.environ.get("CALIB_SIZES"):
    SIZES = tuple(tuple(map(int, s.split("x"))) for s in os.environ["CALIB_SIZES"].split(","))

BONE = b"\xed\xed\xed"      # the skeleton's bones
ORANGE = b"\xf9\x84\x3a"    # the settings switches that are on
WHITE = b"\xff\xff\xff"
SHEET = (245, 245, 245)     # the settings sheet's ground
RIGHT = (52, 194, 122)      # the check result's verdict icons
WRONG = (242, 84, 91)

# Taps no colour finds, by window size: the gear, the eye button at the
# bar's right end and the play button in its middle.
TAPS = {
    (400, 800): {"gear": (374, 22), "eye": (360, 760), "play": (200, 760)},
    (800, 1280): {"gear": (770, 22), "eye": (740, 1230), "play": (400, 1230)},
    (1280, 720): {"gear": (1250, 22), "eye": (1200, 680), "play": (640, 680)},
}


def near(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


FONT = "/usr/share/fonts/opentype/inter/Inter-Regular.otf"  # fonts-inter


def make_sheet(folder):
    """A photo of a dictation sheet: the three words written on ruled paper."""
    path = os.path.join(folder, "sheet.png")
    command = ["convert", "-size", "900x1200", "xc:#FBFAF4", "-stroke", "#B8C8E0"]
    for y in range(200, 1200, 120):
        command += ["-draw", "line 60,%d 840,%d" % (y, y)]
    command += ["-stroke", "none", "-fill", "#1E2A50", "-font", FONT, "-pointsize", "72"]
    for i, word in enumerate(WORDS):
        command += ["-annotate", "+120+%d" % (300 + 240 * i), "%d. %s" % (i + 1, word)]
    subprocess.run(command + [path], check=True)
    return path


class Page(rp.WindowPicture):
    """The dictation page as one screenshot showed it."""

    def settled(self):
        """The page's back arrow at the top left: no page slides in."""
        return sum(1 for y in range(5, 40) for x in range(4, 40) if max(self.at(x, y)) < 90) > 20

    def skeleton(self):
        """Bones of the word and its lines in the page's middle band."""
        w, h = self.size
        bones = self.box(BONE, 0, h // 6, w, h * 3 // 5)
        return bool(bones) and bones[2] - bones[0] > w // 5 and bones[3] - bones[1] > 40 and self.settled()

    def barrier(self):
        w, h = self.size
        return self.dimmed([(2, int(h * 0.1)), (w - 20, int(h * 0.1))])

    def dark(self, top, bottom):
        """Dark (text) pixels between two rows, every second one."""
        return self.sampled(lambda r, g, b: max(r, g, b) < 90, step=2) if top is None else sum(
            1 for y in range(top, bottom, 2) for x in range(0, self.size[0], 2) if max(self.rows[y][3 * x:3 * x + 3]) < 90)

    def word_shown(self):
        """Text in the page's middle band: the word and its meaning."""
        h = self.size[1]
        return self.dark(h // 5, h * 3 // 5) > 150

    def dialog(self):
        """The completion dialog: a white card over the barrier."""
        if not self.barrier():
            return None
        cards = [b for b in self.blobs(WHITE, minimum=4000) if b[3] - b[1] > 80 and b[2] - b[0] > 160]
        return max(cards, key=lambda b: (b[2] - b[0]) * (b[3] - b[1])) if cards else None

    def close_button(self):
        """The middle of the white ring under the dialog's card."""
        left, _, right, bottom = self.dialog()
        found = self.box(WHITE, left, bottom + 2, right, min(self.size[1], bottom + 160), step=1)
        return ((found[0] + found[2]) // 2, (found[1] + found[3]) // 2) if found else None

    def sheet(self):
        """The settings sheet: the barrier above, a light grey sheet at the
        bottom with the orange switches that are on."""
        w, h = self.size
        return self.barrier() and self.at(w // 2, h - 4) == SHEET

    def switches(self):
        """The centres of the sheet's orange switch tracks, top first."""
        w, h = self.size
        return [((b[0] + b[2]) // 2, (b[1] + b[3]) // 2) for b in self.blobs(ORANGE, minimum=150)
                if b[0] > w // 2 and b[1] > h // 3 and b[2] - b[0] > 20]

    def manual_buttons(self):
        """The replay and next-word buttons: the two lowest orange discs
        side by side."""
        discs = [b for b in self.blobs(ORANGE, minimum=400)
                 if b[2] - b[0] >= 30 and abs((b[2] - b[0]) - (b[3] - b[1])) <= 4]
        if len(discs) < 2:
            return []
        low = sorted(discs, key=lambda b: b[1])[-2:]
        return [((b[0] + b[2]) // 2, (b[1] + b[3]) // 2) for b in sorted(low, key=lambda b: b[0])]

    def result(self):
        """The check result: its orange header across the top, right and
        wrong verdict icons below."""
        w = self.size[0]
        header = [self.at(x, 40) for x in (2, w - 3)]
        return all(r == 255 and g < 220 for r, g, _ in header) and not self.barrier() and all(self.verdicts())

    def verdicts(self):
        w, h = self.size
        right = wrong = 0
        for y in range(0, h, 2):
            for x in range(0, w, 2):
                pixel = tuple(self.rows[y][3 * x:3 * x + 3])
                right += near(pixel, RIGHT, 8)
                wrong += near(pixel, WRONG, 8)
        return right, wrong


class Run(rp.ProgramRun):
    """One program run at one window size against a fresh stand-in."""

    def __init__(self, check, program, stand_in_program, port, size, shots, photo):
        # ProgramRun's own start writes no setting: the home's checked words
        # and the setting must be stored before the program starts.
        self.check, self.size, self.shots, self.name, self.view = check, size, shots, "word-dictation", Page
        self.stand_in = rp.StandIn(stand_in_program, port)
        self.stand_in.add_rule({"path": LIST, "hold": "list", "times": 1})
        self.taps = TAPS[size]
        self.ids = [rp.sample_word_id(word) for word in WORDS]
        self.home = tempfile.mkdtemp(prefix="movra-e2e-word-dictation-")
        rp.write_preferences(self.home, {"privacy_agreed": True, "auth_token": "e2e-word-dictation-token",
                                         "wordsIdCheckList": [str(i) for i in self.ids],
                                         "word_dictation_setting": json.dumps(SETTING)})
        self.app = rp.Movra(program, self.home, [LOCATION], {"MOVRA_TEST_PICKED_PHOTO": photo})

    def page(self):
        return self.seen(lambda p: True)

    def clips(self):
        return [c["path"] for c in self.stand_in.requests() if c["path"].startswith("static/audio/")]

    def sounds(self):
        """The prompts and word clips asked for, oldest first."""
        return [c["path"] for c in self.stand_in.requests() if c["path"] in PROMPTS or
                c["path"].startswith("static/audio/")]

    def flow(self):
        skeleton = self.start(lambda p: p.skeleton())
        self.says(self.stand_in.holding("list"), "the skeleton shows while the word list is held")
        self.shot("skeleton", skeleton)
        self.stand_in.release("list")
        asked = rp.wait_for(lambda: self.app.alive() and self.stand_in.calls_to(LIST), 30) or []
        ids = [rp.call_argument(c, "wordsBasicIdList") for c in asked]
        self.says(ids[:1] == [self.ids], "the list is asked with the home's checked words %s" % ids)
        shown = self.until(lambda p: not p.skeleton() and p.word_shown())
        if not self.says(bool(shown), "the first word shows in automatic mode"):
            self.shot("no-word")
            return
        self.shot("automatic", shown)
        if not self.automatic():
            return
        if not self.manual():
            return
        self.photo_check()

    def automatic(self):
        dialog = self.tap_until(self.taps["play"], lambda p: self.clips() and True, 20, every=4.0) and \
            self.until(lambda p: p.dialog(), 60)
        clips = self.clips()
        self.says(len(clips) >= len(WORDS), "play reads every word: the stand-in served %s" % clips)
        if not self.says(bool(dialog), "the last word ends in the completion dialog"):
            self.shot("no-dialog")
            return False
        self.shot("dialog", dialog)
        host = os.environ.get("MOVRA_E2E_STATIC_HOST", "").rstrip("/")
        if host == self.stand_in.base.rstrip("/"):
            heard = rp.wait_for(lambda: PROMPTS[1] in self.sounds() and self.sounds(), 20) or self.sounds()
            self.says(heard[:1] == [PROMPTS[0]] and heard[-1:] == [PROMPTS[1]],
                      "the start prompt is asked at the static host before the words, the end prompt after them %s"
                      % heard)
        else:
            prompts = [c["path"] for p in PROMPTS for c in self.stand_in.calls_to(p)]
            self.says(prompts == [], "without a static host no prompt is asked %s" % prompts)
        close = dialog.close_button()
        closed = close and self.tap_until(close, lambda p: not p.barrier(), 20, every=3.0)
        return self.says(bool(closed), "the dialog's close button closes it")

    def manual(self):
        sheet = self.tap_until(self.taps["gear"], lambda p: p.sheet() and len(p.switches()) == 1, 20, every=3.0)
        if not self.says(bool(sheet), "the gear opens the settings sheet with \"自动播放\" on"):
            self.shot("no-sheet")
            return False
        self.shot("sheet", sheet)
        off = self.tap_until(sheet.switches()[0], lambda p: not p.switches(), 20, every=3.0)
        self.says(bool(off), "its switch turns the automatic mode off")
        w, h = self.size
        closed = self.tap_until((w // 2, h // 8), lambda p: not p.barrier(), 20, every=3.0)
        stored = json.loads(rp.preferences(self.home).get("word_dictation_setting", "{}"))
        self.says(bool(closed) and stored.get("automatic") is False, "the setting is stored %s" % stored)
        manual = self.until(lambda p: p.word_shown(), 20)
        self.shot("manual", manual)
        hidden = self.tap_until(self.taps["eye"], lambda p: not p.word_shown(), 20, every=3.0)
        if not self.says(bool(hidden), "the eye button hides the word"):
            return False
        self.shot("hidden", hidden)
        return True

    def photo_check(self):
        buttons = self.page().manual_buttons()
        if not self.says(len(buttons) == 2, "manual mode shows the replay and next-word buttons"):
            return
        dialog = self.tap_until(buttons[1], lambda p: p.dialog(), 20, every=4.0)
        if not self.says(bool(dialog), "next on the last word opens the completion dialog again"):
            return
        left, top, right, bottom = dialog.dialog()
        camera = dialog.box(ORANGE, left, top, right, bottom)
        if not self.says(bool(camera), "the dialog shows \"拍照检查\""):
            return
        self.stand_in.add_rule({"path": VISION, "hold": "vision", "times": 1})
        held = self.tap_until(((camera[0] + camera[2]) // 2, (camera[1] + camera[3]) // 2),
                              lambda p: self.stand_in.waiting_at("vision") == 1, 30, every=10.0)
        if not self.says(bool(held), "\"拍照检查\" sends the picked sheet to the vision service"):
            return
        self.shot("recognizing")
        self.stand_in.release("vision")
        result = self.until(lambda p: p.result(), 30)
        tokens = self.stand_in.calls_to(TOKEN)
        visions = self.stand_in.calls_to(VISION)
        body = visions[0].get("body") or "" if visions else ""
        self.says(len(tokens) == 1 and len(visions) == 1 and "".join(WORDS) in body,
                  "one credential and one vision call with the dictated words (%d, %d)" % (len(tokens), len(visions)))
        stored = rp.preferences(self.home)
        handed = all(key in stored for key in ("select_result_words_list", "select_result_orc_result"))
        if self.says(bool(result) and handed, "the check result replaces the page with right and wrong words"):
            self.shot("check", result)
        else:
            self.shot("no-check")


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    folder = tempfile.mkdtemp(prefix="movra-e2e-sheet-")
    photo = make_sheet(folder)
    with rp.session_keyring(), rp.SoundServer():
        for size in rp.walked_sizes(SIZES):
            run = Run(check, program, stand_in_program, port, size, shots, photo)
            try:
                run.flow()
            finally:
                run.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
