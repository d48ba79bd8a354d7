#!/usr/bin/env python3
"""The real movra taking one word of a unit through its five steps against
the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
A PulseAudio of the script's own has a null sink whose monitor is the
microphone, so the recorder records the generated WAV that the script plays
into it. The stand-in's user details say the learn mode is afterSteps and
the preferences turn switchNextWord on. The program opens the word list of
unit 5 of book 102 at "orange" from its command line; then, at each size of
SIZES:

  learn     the first-use guide is closed and the learn step shown
  read      a recording of the spoken word is scored 90 by the stand-in:
            score, stars and phones, and the "greate" clip is played
  practise  one wrong answer card, then the right one (the one with two
            meanings), which moves on to the spell step
  spell     one wrong row of syllables, then both passes: the syllables,
            then the letter groups; the word completes into the write step
  write     the word typed on the keyboard and confirmed: the right colour,
            and with switchNextWord the next word ("milk") opens
  sheet     the follow-read sheet of milk's example sentence scores a
            recording with its three sub-scores
  over it   the word detail page opened over the word list: the stand-in
            receives the learned word (only orange: afterSteps) and the
            word spelled wrong

Asset clips are copied into the program's temporary folder the first time
they play, which shows which feedback sounds were played. Every wait is for
something seen or logged, with a limit. Screenshots go to the given folder.

usage: word_learning_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import glob
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

BOOK, COURSE = 102, 1025
ORANGE, MILK = 5044, 5077
ROUTE = ("/wordbook/detail?type=2&bookId=%d&courseId=%d&wordsBasicId=%d&wordsType=0&unitTitle=Unit%%205"
         % (BOOK, COURSE, ORANGE))
SENTENCE = "I drink milk every day."

# The colours of the letter groups, in word order (the stand-in's study
# colours): the option chips of the spell step are told apart by them.
PART_COLOURS = [(0x42, 0xA5, 0xF5), (0xEF, 0x53, 0x50), (0x66, 0xBB, 0x6A), (0xFF, 0xA7, 0x26)]

# Points of each size, in window pixels: the first-use guide's button (left
# of its text), the step selector, the read step's recorder, the practise
# cards ("card_x" is inside every card), the rows of spell options of the
# syllables and of the letter groups and a point inside the first of two
# boxes, the write step's confirm image and field, the learn step's
# follow-read button of the first example sentence (with "follow_wheel"
# where the wheel brings it into view), the
# sheet's recorder and close button, the word detail action, "dim" a point
# of the page that a modal's barrier darkens and "nav" one of the bottom
# button to the next step or word.
SIZES = [
    {"name": "phone", "size": (400, 800), "guide": (150, 418),
     "steps": {"read": (125, 108), "practise": (200, 108)}, "record": (200, 578),
     "cards": [(200, 451), (200, 509), (200, 567), (200, 625)], "card_x": 45, "options_y": (284, 284), "box": (152, 180),
     "confirm": (350, 632), "field_y": 200, "follow_read": (279, 542),
     "sheet_record": (200, 712), "sheet_close": (367, 392), "detail": (286, 700), "dim": (5, 300),
     "nav": (240, 748)},
    {"name": "tablet-portrait", "size": (800, 1280), "guide": (300, 435),
     "steps": {"read": (249, 117), "practise": (399, 117)}, "record": (400, 1000),
     "cards": [(400, 816), (400, 892), (400, 970), (400, 1046)], "card_x": 70, "options_y": (322, 322), "box": (358, 204),
     "confirm": (738, 1064), "field_y": 240, "follow_read": (489, 681),
     "sheet_record": (400, 1194), "sheet_close": (766, 872), "detail": (580, 1132), "dim": (5, 480),
     "nav": (560, 1230)},
    {"name": "tablet-landscape", "size": (1280, 720), "guide": (540, 452),
     "steps": {"read": (399, 143), "practise": (639, 143)}, "record": (940, 390),
     "cards": [(640, 436), (640, 494), (640, 552), (640, 610)], "card_x": 80, "options_y": (317, 351),
     "box": (597, 214), "confirm": (1204, 617), "field_y": 234, "follow_wheel": (1012, 400),
     "follow_read": (1102, 603), "sheet_record": (640, 632), "sheet_close": (1247, 312), "detail": (301, 683),
     "dim": (5, 250), "nav": (880, 683)},
]

EVALUATION = {
    "score": "90", "pronAccuracy": "88", "pronFluency": "92", "pronCompletion": "100",
    "textScoreList": [{"words": "orange", "wordScore": "90", "phoneList": [
        {"ipaId": "o", "phone": "o", "phoneScore": 95, "phoneSymbol": "ɒ", "wordsColor": "#27AE60"},
        {"ipaId": "r", "phone": "r", "phoneScore": 90, "phoneSymbol": "r", "wordsColor": "#27AE60"},
        {"ipaId": "i", "phone": "a", "phoneScore": 55, "phoneSymbol": "ɪ", "wordsColor": "#E74C3C"},
        {"ipaId": "dz", "phone": "nge", "phoneScore": 88, "phoneSymbol": "ndʒ", "wordsColor": "#27AE60"}]}]}


SENTENCE_EVALUATION = {
    "score": "86", "pronAccuracy": "84", "pronFluency": "90", "pronCompletion": "100",
    "textScoreList": [{"words": word, "wordScore": "86", "wordsColor": "#27AE60", "underLine": 0}
                      for word in ("I", "drink", "milk", "every", "day")]}

GUIDE_BUTTON = (255, 144, 41)
RIGHT_TEXT = (11, 210, 175)
SCORE_GREEN = (34, 204, 124)
NAV_ORANGE = (254, 170, 95)
BRAND_ORANGE = (249, 132, 58)


def near(pixel, colour, tolerance=40):
    return all(abs(a - b) < tolerance for a, b in zip(pixel, colour))


def is_wrong_mark(pixel):
    """The pale red of a card or box judged wrong."""
    r, g, b = pixel
    return r > 245 and 220 < g < 245 and 220 < b < 245


def is_right_mark(pixel):
    """The pale green of a card judged right."""
    r, g, b = pixel
    return g > 240 and g - r > 10 and b > 230


def chips(shot, y, count, width):
    """The centres of the spell options of the first `count` part colours
    on row y, or None while any is missing."""
    found = []
    for colour in PART_COLOURS[:count]:
        xs = [x for x in range(width) for dy in (-6, -3, 0, 3, 6) if near(shot.window_at(x, y + dy), colour)]
        if not xs:
            return None
        found.append((min(xs) + max(xs)) // 2)
    return found


def shows_right_text(shot, x, y):
    """Whether the text around (x, y) has the green of a right answer."""
    return any(near(shot.window_at(at, y + dy), RIGHT_TEXT, 30) for at in range(x - 60, x + 60) for dy in (-4, 0, 4))


def shows_colour(shot, size, colour):
    """Whether the window holds the colour."""
    width, height = size
    return any(near(shot.window_at(x, y), colour, 16) for y in range(0, height - 1, 3) for x in range(0, width, 3))


def shows_wrong_box(shot, x, y):
    """Whether the box from (x, y) on to the right is marked wrong."""
    return any(is_wrong_mark(shot.window_at(x + dx, y)) for dx in range(0, 24, 2))


def chip_free(shot, x, y):
    """Whether the option at (x, y) is free: white under its text."""
    return shot.window_at(x, y + 14) == (255, 255, 255)


def text_extent(shot, y, width):
    """The width of the dark text on row y."""
    xs = [x for x in range(width) for dy in (-6, -2, 2, 6) if max(shot.window_at(x, y + dy)) < 120]
    return max(xs) - min(xs) if xs else 0


class Flow:
    def __init__(self, check, program, stand_in, sound, shots, wav):
        self.check, self.program, self.stand_in, self.sound, self.shots, self.wav = \
            check, program, stand_in, sound, shots, wav

    def shot(self, step):
        self.app.screenshot(os.path.join(self.shots, "word-learning-program-%s-%s.png" % (step, self.where["name"])))

    def played(self, clip):
        """Whether the program has played the asset clip (it is copied to
        its temporary folder when first played)."""
        return bool(glob.glob(os.path.join(self.tmp, "movra-audio-*", "assets", "mp3", clip)))

    def clips(self):
        return sorted(os.path.basename(path) for path in glob.glob(os.path.join(self.tmp, "movra-audio-*", "assets",
                                                                                 "mp3", "*")))

    def calls(self, path):
        return self.app.alive() and self.stand_in.calls_to(path)

    def reached(self, step):
        """Whether the step selector shows `step` reached (its circle filled)."""
        x, y = self.where["steps"][step]
        r, g, _ = rp.Shot().window_at(x - 8, y)
        return self.app.alive() and r > 240 and g < 200

    def fill(self, xs, y, judged):
        """Places the options at xs on row y in this order and returns what
        `judged` gives once the row is checked. A full row left unchecked
        (its last effect sound did not end) is refilled as a pupil would:
        the first box emptied and its piece placed again."""
        for x in xs:
            rp.tap_until(x, y, lambda: self.app.alive() and not chip_free(rp.Shot(), x, y), 15, every=6)
        for _ in range(3):
            seen = rp.wait_for(judged, 15)
            if seen:
                return seen
            print("note  %s: a full row stayed unchecked (clips played: %s); refilling its first box"
                  % (self.where["name"], self.clips()), flush=True)
            rp.tap(*self.where["box"])
            free = rp.wait_for(lambda: [x for x in xs if chip_free(rp.Shot(), x, y)], 10)
            if free:
                rp.tap_until(free[0], y, lambda: self.app.alive() and not chip_free(rp.Shot(), free[0], y), 15,
                             every=6)
        return None

    def settled(self):
        """Whether the window looks the same as at the last call (None at the
        first)."""
        w, h = self.where["size"]
        now = rp.Shot().window_region(0, 0, w, h)
        last, self.last_look = getattr(self, "last_look", None), now
        return self.app.alive() and last == now

    def region(self, point, half=40):
        x, y = point
        return rp.Shot().window_region(x - half, y - half, 2 * half, 2 * half)

    def record(self, button, evaluations):
        """Starts the recorder, plays the WAV into it, stops it; returns the
        evaluation calls once one more has arrived. A recording that is not
        sent (the recorder still starting when the WAV played) is made again,
        as a pupil would."""
        for _ in range(3):
            before = self.region(button)
            started = rp.tap_until(*button, lambda: self.app.alive() and self.region(button) != before, 20, every=4)
            if not self.check(started is True, "%s: the recorder starts on a tap" % self.where["name"]):
                return None
            self.sound.speak(self.wav)
            rp.tap(*button)
            sent = rp.wait_for(lambda: len(self.calls("abilityEncryption/voiceEvaluationResultText")) > evaluations
                               and self.calls("abilityEncryption/voiceEvaluationResultText"), 20)
            if sent:
                return sent
            print("note  %s: a recording was not sent; recording again" % self.where["name"], flush=True)
            rp.wait_for(lambda: self.app.alive() and self.region(button) == before, 10)
        return None

    def run(self, where):
        self.where = where
        name = where["name"]
        self.home = tempfile.mkdtemp(prefix="movra-e2e-learning-")
        self.tmp = tempfile.mkdtemp(prefix="movra-e2e-learning-tmp-")
        rp.write_preferences(self.home, {"privacy_agreed": True, "auth_token": "e2e-learning-token",
                                         "wordDetailsSetting.switchNextWord": True})
        self.app = rp.Movra(self.program, self.home, [ROUTE], {"TMPDIR": self.tmp})
        try:
            self.steps()
        finally:
            self.app.stop()
            shutil.rmtree(self.home, ignore_errors=True)
            shutil.rmtree(self.tmp, ignore_errors=True)

    def steps(self):
        check, where, name = self.check, self.where, self.where["name"]
        opened = rp.wait_for(lambda: self.calls("bookV2/getBookCourseWordsDetail"), 30)
        if not check(bool(opened), "%s: the word list of the unit is asked for" % name):
            return
        # The program sets its own window size while it starts; resize again
        # until the first-use guide shows at this size.
        guide = where["guide"]
        shows_guide = lambda: self.app.alive() and near(rp.Shot().window_at(*guide), GUIDE_BUTTON, 30)  # noqa: E731
        for _ in range(6):
            self.app.resize(*where["size"])
            if rp.wait_for(shows_guide, 5):
                break

        # learn
        closed = rp.tap_until(*guide, lambda: not shows_guide(), 20)
        if not check(closed is True, "%s: the first-use guide shows and closes" % name):
            self.shot("guide")
            return
        self.shot("learn")

        # read: the standard pronunciation plays on arrival, then a scored recording
        self.stand_in.add_rule({"path": "abilityEncryption/voiceEvaluationResultText", "data": EVALUATION,
                                "times": 1})
        reached = rp.tap_until(*where["steps"]["read"], lambda: self.reached("read"), 20, every=3)
        check(reached is True, "%s: a tap on the step selector opens the read step" % name)
        evaluated = self.record(where["record"], 0)
        if not check(bool(evaluated), "%s: the recording is sent for evaluation" % name):
            self.shot("read-failed")
            return
        sent = json.loads(evaluated[-1]["body"] or "{}")
        check(sent.get("wordOrSentence") == "orange" and str(sent.get("wordBasicId")) == str(ORANGE),
              "%s: the evaluation names the word (%s)" % (name, sent))
        uploads = self.calls("outside/evaluate")
        check(bool(uploads) and uploads[-1]["status"] == 200, "%s: the recording is uploaded" % name)
        check(rp.wait_for(lambda: self.played("greate.mp3"), 20) is True,
              "%s: score 90 plays the \"greate\" clip" % name)
        check(not self.played("good.mp3") and not self.played("try_again.mp3"),
              "%s: no other feedback clip plays" % name)
        scored = rp.wait_for(lambda: self.app.alive() and shows_colour(rp.Shot(), where["size"], SCORE_GREEN), 20)
        check(scored is True, "%s: the read step shows the score" % name)
        self.shot("read")

        # practise: one wrong card, then the right one
        cards, card_x = where["cards"], where["card_x"]
        shown = rp.tap_until(*where["steps"]["practise"], lambda: self.reached("practise") and all(
            rp.Shot().window_at(card_x, y) == (241, 241, 241) for _, y in cards), 20, every=3)
        if not check(shown is True, "%s: the practise step shows four answer cards" % name):
            self.shot("practise-failed")
            return
        shot = rp.Shot()
        widths = [text_extent(shot, y, where["size"][0]) for _, y in cards]
        right = widths.index(max(widths))
        wrong = (right + 1) % len(cards)
        marked = rp.tap_until(*cards[wrong], lambda: self.app.alive()
                              and is_wrong_mark(rp.Shot().window_at(card_x, cards[wrong][1])), 20, every=3)
        check(marked is True, "%s: a wrong card is marked wrong" % name)
        check(rp.wait_for(lambda: self.played("failure.mp3"), 10) is True, "%s: the wrong card plays the failure sound" % name)
        marked = rp.tap_until(*cards[right], lambda: self.app.alive()
                              and is_right_mark(rp.Shot().window_at(card_x, cards[right][1])), 20, every=3)
        check(marked is True, "%s: the right card is marked right" % name)
        check(is_wrong_mark(rp.Shot().window_at(card_x, cards[wrong][1])), "%s: the wrong mark stays" % name)
        self.shot("practise")

        # spell: a wrong row of the syllables, then the syllables, then the letter groups
        (y, groups_y), width = where["options_y"], where["size"][0]
        options = rp.wait_for(lambda: self.app.alive() and chips(rp.Shot(), y, 2, width), 20)
        if not check(bool(options), "%s: the right card moves on to the spell step's syllables" % name):
            self.shot("spell-failed")
            return
        marked = self.fill(list(reversed(options)), y,
                           lambda: self.app.alive() and shows_wrong_box(rp.Shot(), *where["box"]))
        check(self.played("letter_failure.mp3"), "%s: a syllable in the wrong box plays the wrong-letter sound" % name)
        check(marked is True, "%s: the wrong row is marked wrong (clips played: %s)" % (name, self.clips()))
        self.shot("spell-wrong")
        emptied = rp.wait_for(lambda: self.app.alive() and all(chip_free(rp.Shot(), x, y) for x in options), 20)
        check(emptied is True, "%s: the wrong row is emptied again" % name)
        groups = self.fill(options, y, lambda: self.app.alive() and chips(rp.Shot(), groups_y, 4, width))
        if not check(bool(groups), "%s: the right syllables lead to the letter groups" % name):
            self.shot("spell-failed")
            return
        check(self.played("ding.mp3"), "%s: the right syllables play the ding" % name)
        self.shot("spell-groups")
        # write: typed on the keyboard and confirmed
        cx, cy = where["confirm"]
        writing = self.fill(groups, groups_y,
                            lambda: self.app.alive() and near(rp.Shot().window_at(cx, cy), BRAND_ORANGE, 12))
        if not check(writing is True, "%s: the spelled word moves on to the write step" % name):
            self.shot("write-failed")
            return
        field = (where["size"][0] // 2, where["field_y"])
        rp.type_text("orange")
        typed = rp.wait_for(lambda: self.app.alive() and text_extent(rp.Shot(), field[1], where["size"][0]) > 40, 10)
        check(bool(typed), "%s: the typed word shows in the field" % name)
        self.shot("write-typed")
        judged = rp.tap_until(cx, cy, lambda: self.app.alive() and shows_right_text(rp.Shot(), *field), 10, every=3)
        check(bool(judged), "%s: the typed word is judged right" % name)
        self.shot("write")

        # next word: milk's learn step with its example sentence
        follow = where["follow_read"]
        nxt = rp.wait_for(lambda: not self.reached("read") and self.calls("static/audio/word_milk.mp3"), 30)
        if not check(bool(nxt), "%s: with switchNextWord the next word opens at its learn step" % name):
            self.shot("next-failed")
            return
        self.shot("next-word")

        # the follow-read sheet of milk's sentence, scrolled into view where
        # its card is too short
        if "follow_wheel" in where:
            shown = lambda: self.app.alive() and near(rp.Shot().window_at(*follow), BRAND_ORANGE, 12)  # noqa: E731

            def turned():
                if shown():
                    return True
                rp.wheel(*where["follow_wheel"], 2)
                return None
            check(rp.wait_for(turned, 20) is True, "%s: the wheel scrolls the follow-read button into view" % name)
        evaluations = len(self.calls("abilityEncryption/voiceEvaluationResultText"))
        # The stand-in scores a sentence by the recording's length; this one
        # is answered a green score with its sub-scores.
        self.stand_in.add_rule({"path": "abilityEncryption/voiceEvaluationResultText",
                                "data": SENTENCE_EVALUATION, "times": 1})
        record = where["sheet_record"]
        opened = rp.tap_until(*follow, lambda: self.app.alive()
                              and max(rp.Shot().window_at(*where["dim"])) < 200, 20, every=3)
        if not check(opened is True, "%s: the follow-read button opens the sheet" % name):
            self.shot("sheet-failed")
            return
        evaluated = self.record(record, evaluations)
        check(bool(evaluated) and json.loads(evaluated[-1]["body"] or "{}").get("wordOrSentence") == SENTENCE,
              "%s: the sheet sends the sentence for evaluation" % name)
        scored = rp.wait_for(lambda: self.app.alive() and shows_colour(rp.Shot(), where["size"], SCORE_GREEN), 20)
        check(scored is True, "%s: the sheet shows the score and its sub-scores" % name)
        self.shot("sheet")
        rp.tap_until(*where["sheet_close"], lambda: self.app.alive() and max(rp.Shot().window_at(*where["dim"])) >= 200, 20)

        # another page over the list: the learned and the wrong ids are sent
        nav = where["nav"]
        rp.tap_until(*where["detail"], lambda: self.app.alive()
                     and not near(rp.Shot().window_at(*nav), NAV_ORANGE, 30), 20, every=3)
        learned = rp.wait_for(lambda: self.calls("userDailyLearn/addLearnWord"), 30)
        wrong = rp.wait_for(lambda: self.calls("userWrongWord/addUserWrongWord"), 30)
        ids = [json.loads(c["body"] or "{}").get("wordsBasicIdList") for c in learned or []]
        check(ids == [[ORANGE]], "%s: the learned ids sent are orange's only (%s)" % (name, ids))
        ids = [json.loads(c["body"] or "{}").get("wordsBasicIdList") for c in wrong or []]
        check(ids == [[ORANGE]], "%s: the wrong id sent is orange's (%s)" % (name, ids))
        check(rp.wait_for(self.settled, 20) is True, "%s: the page over the list comes to rest" % name)
        self.shot("detail")


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    wav = os.path.join(os.path.dirname(os.path.abspath(shots)), "fixtures", "audio", "spoken_orange.wav")
    if not os.path.exists(wav):
        sys.exit("no %s: build the target movra_recording_fixtures" % wav)
    check = rp.Checks()
    with rp.session_keyring():
        with rp.SoundServer() as sound:
            for where in rp.walked_sizes(SIZES):
                with rp.StandIn(stand_in_program, port) as stand_in:
                    stand_in.add_rule({"path": "user/getUserDetail", "data": {
                        "domainId": "sd-1001", "nickName": "林小明", "parentalStatus": 1, "studyJson": 1}})
                    Flow(check, program, stand_in, sound, shots, wav).run(where)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
