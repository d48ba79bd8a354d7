#!/usr/bin/env python3
"""The real movra from an SMS login through the home and the word search to
a searched word's spell step, with the word's sound failing, against the
API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session)
and a PulseAudio null sink of its own, in a window of 1280 x 720. The
stand-in answers "static/audio/word_apple.mp3" with HTTP 500, and the
searched word's details with "apple" split into two syllables ("ap",
"ple") and three letter groups ("a", "pp", "le"), with an example
sentence laid out word by word. Then:

  login     phone 13800000002 gets a code, 123456 with the agreement ticked
            logs in: the home shows its word search
  search    the home's search entry opens the word search; "apple" typed
            is searched and its hit opens the word page
  learn     the word's sound is asked for and fails; the learn step's
            screenshot shows its example card beside the scene
  spell     the syllables placed in order are judged right; although the
            word's sound fails, the step goes on to its letter round (the
            first letter group's clip plays), and the letter groups placed
            in order complete the word

Asset clips are copied into the program's temporary folder the first time
they play, which shows which sounds were played. Every wait is for
something seen or logged, with a limit. Screenshots go to the given folder.

usage: searched_word_spell_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import glob
import json
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

SIZE = (1280, 720)
PHONE, CODE = "13800000002", "123456"
WORD_SOUND = "static/audio/word_apple.mp3"
SEARCH = "bookV2/wordsSearchList"
DETAIL = "bookV2/wordsSearchDetail"
# A search call for exactly "apple", its key in the body or the query.
SEARCHED_APPLE = re.compile(r'wordsName\W+apple\b')
WORDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "..", "tools", "api_stand_in",
                     "data", "wordbook", "words.tsv")

# Window points at 1280 x 720: the login page's phone and code fields,
# its send-code button, agreement tick and submit button (measured on a
# screenshot); the home's
# search entry; the search page's first hit; the word page's step
# selector (learn, spell); the rows of the syllable and of the letter-group
# options; the write step's confirm button.
POINTS = {
    "phone": (640, 263), "send_code": (1199, 326), "code": (560, 326), "tick": (537, 658), "submit": (400, 439),
    "search": (600, 61), "search_button": (965, 61), "first_hit": (640, 160), "learn": (158, 69), "spell": (880, 69),
    "options_y": (243, 277),
    "confirm": (1204, 617),
}

# The step selector's filled circle.
STEP_ORANGE = (252, 155, 80)

# The colours of the pieces, in word order: the option chips are told
# apart by them.
PIECE_COLOURS = ["#42A5F5", "#EF5350", "#66BB6A"]
SYLLABLES = ["ap", "ple"]
LETTER_GROUPS = [("a", "ae"), ("pp", "p"), ("le", "l")]


def sample_word_id(name):
    """The stand-in's id of a sample word: its words are numbered from 5001
    in the order their names first appear."""
    ids = {}
    with open(WORDS, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                ids.setdefault(line.split("\t")[1], 5001 + len(ids))
    return ids[name]


APPLE_ID = sample_word_id("apple")


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def apple(word_id):
    """The searched word's details: two syllables over three letter groups,
    the word's sound at the address that fails, a scene cover and one
    sentence word by word."""
    groups = [{"letterIndex": list(range(at, at + len(text))), "letterSymbol": file, "letterSymbolFile": file,
               "letterSymbolShow": file, "searchWordsLetter": text, "wordsLetter": text,
               "wordsSymbolColor": PIECE_COLOURS[i]}
              for i, ((text, file), at) in enumerate(zip(LETTER_GROUPS, (0, 1, 3)))]
    syllables = [{"letterSymbol": symbol, "letterVoice": "{{baseUrl}}static/audio/letters_%s.mp3" % text,
                  "phonicsSplitDataList": inside, "wordsLetter": text, "wordsSymbolColor": PIECE_COLOURS[i]}
                 for i, (text, symbol, inside) in enumerate(zip(SYLLABLES, ("ˈæp", "l"), (groups[:2], groups[2:])))]
    voice = "{{baseUrl}}" + WORD_SOUND
    split = {"letterSplitDataList": syllables, "lineList": [], "phonetic": "ˈæpl", "wordVoice": voice}
    phonics = {"letterSplitDataList": groups, "lineList": [], "phonetic": "ˈæpl", "wordVoice": voice,
               "wordVoiceEn": voice}
    return {
        "autoId": word_id, "wordsBasicId": word_id, "wordName": "apple", "wordSymbolEn": "ˈæpl",
        "wordSymbolUs": "ˈæpl", "wordVoiceEn": voice, "wordVoiceUs": voice,
        "wordTranslateList": ["n. 苹果"], "wordBookTranslateList": ["n. 苹果"],
        "enSyllableSplitData": split, "syllableSplitData": split,
        "enSyllableSplitPhonicsData": split, "syllableSplitPhonicsData": split,
        "phonicsSplitData": phonics, "exercisePhonicsSplitData": phonics,
        "wordVideoCover": "{{baseUrl}}static/image/photo.jpg", "wordsVideo": "",
        "bookWordsSentencesDataList": [{
            "text": "I like apples.", "textCh": "我喜欢苹果。", "textVoiceEn": "",
            "textList": [{"words": "I", "wordsColor": "#333333", "underLine": 0, "phoneList": None},
                         {"words": "like", "wordsColor": "#333333", "underLine": 0, "phoneList": None},
                         {"words": "apples.", "wordsColor": "#F9843A", "underLine": 1, "phoneList": None}]}],
    }


def near(pixel, colour, tolerance=40):
    return all(abs(a - b) < tolerance for a, b in zip(pixel, colour))


def tick_filled(shot):
    """Whether the agreement tick shows a coloured mark (unticked it is a
    grey ring)."""
    x, y = POINTS["tick"]
    region = shot.window_region(x - 8, y - 8, 17, 17)
    return any(max(region[i:i + 3]) - min(region[i:i + 3]) > 80 for i in range(0, len(region), 3))


def field_shows_text(shot, y):
    """Whether the login field on row y shows typed characters: dark strokes
    across more columns than its caret takes."""
    columns = {x for x in range(20, 640) for dy in range(-12, 13, 2) if max(shot.window_at(x, y + dy)) < 100}
    return len(columns) >= 20


def step_mark_filled(shot, x):
    """Whether the step selector's circle at x is filled (its step is the
    current one or done); a step to come is a white ring."""
    return near(shot.window_at(x, 60), STEP_ORANGE, 12) and near(shot.window_at(x, 78), STEP_ORANGE, 12)


def word_page_stands(shot):
    """The word page's learn step in place: its first step mark filled, the
    spell mark not, and the page's own background at the window's left
    edge (the search page shows there while the word page slides in)."""
    return (step_mark_filled(shot, POINTS["learn"][0]) and not step_mark_filled(shot, POINTS["spell"][0])
            and near(shot.window_at(5, 300), (252, 238, 225), 6))


def chips(shot, y, count):
    """The centres of the options of the first `count` piece colours on row
    y, or None while any is missing."""
    found = []
    for colour in PIECE_COLOURS[:count]:
        xs = [x for x in range(SIZE[0]) for dy in (-6, -3, 0, 3, 6) if near(shot.window_at(x, y + dy), rgb(colour))]
        if not xs:
            return None
        found.append((min(xs) + max(xs)) // 2)
    return found


def chip_free(shot, x, y):
    """Whether the option at (x, y) is free: white under its text."""
    return shot.window_at(x, y + 14) == (255, 255, 255)


def chip_placed(shot, x, y):
    """Whether the option at (x, y) has been taken: no longer free, or no
    option left there (once a pass is right the word shows and the row
    moves, and a tap there would replay the word)."""
    left_there = any(near(shot.window_at(x + dx, y + dy), rgb(colour))
                     for colour in PIECE_COLOURS for dx in range(-20, 21, 2) for dy in (-6, -3, 0, 3, 6))
    return not left_there or not chip_free(shot, x, y)


class Flow:
    def __init__(self, check, program, stand_in, shots):
        self.check, self.program, self.stand_in, self.shots = check, program, stand_in, shots
        self.home = tempfile.mkdtemp(prefix="movra-e2e-searched-")
        self.tmp = tempfile.mkdtemp(prefix="movra-e2e-searched-tmp-")
        # Logged out, the privacy agreement and the word page's guide done.
        rp.write_preferences(self.home, {"privacy_agreed": True, "wordDetailsStepsShow": 2})
        self.app = rp.Movra(program, self.home, ["/login?from=%2Fwordbook"], {"TMPDIR": self.tmp})

    def close(self):
        self.app.stop()
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def shot(self, step):
        self.app.screenshot(os.path.join(self.shots, "searched-word-spell-program-%s.png" % step))

    def calls(self, path):
        return self.app.alive() and self.stand_in.calls_to(path)

    def played(self, clip):
        """Whether the program has played the asset clip (its path under
        assets/, e.g. "man/ae.mp3")."""
        return bool(glob.glob(os.path.join(self.tmp, "movra-audio-*", "assets", clip)))

    def clips(self):
        """The asset clips played so far."""
        found = glob.glob(os.path.join(self.tmp, "movra-audio-*", "assets", "**", "*.mp3"), recursive=True)
        return sorted(path.split(os.sep + "assets" + os.sep, 1)[1] for path in found)

    def typed_search(self):
        """The searches of "apple", after typing it once more into an
        emptied field."""
        for _ in range(20):
            rp.press_key("BackSpace")
        rp.type_text("apple")
        return rp.wait_for(lambda: [c for c in self.calls(SEARCH) if SEARCHED_APPLE.search(json.dumps(c))], 5)

    def enter(self, name, text):
        """Types `text` into the login field `name` until the field shows
        it: keys sent before a tap has given the field the focus are lost."""
        x, y = POINTS[name]
        for _ in range(4):
            rp.tap(x, y)
            for _ in range(len(text) + 2):
                rp.press_key("BackSpace")
            rp.type_text(text)
            if rp.wait_for(lambda: self.app.alive() and field_shows_text(rp.Shot(), y), 8):
                return True
        return False

    def spell_step(self, y):
        """The syllable options, once the spell step shows (its mark filled)."""
        shot = rp.Shot()
        return step_mark_filled(shot, POINTS["spell"][0]) and chips(shot, y, 2)

    def place(self, xs, y):
        """Places the options at xs on row y in this order."""
        for x in xs:
            rp.tap_until(x, y, lambda: self.app.alive() and chip_placed(rp.Shot(), x, y), 15, every=6)

    def run(self):
        check = self.check
        shown = None
        for _ in range(12):
            self.app.resize(*SIZE)
            shown = rp.wait_for(lambda: self.app.alive() and near(rp.Shot().window_at(*POINTS["submit"]),
                                                                  (249, 132, 58)), 5)
            if shown:
                break
        if not check(bool(shown), "the login page shows"):
            self.shot("no-login")
            return
        # login: a press before the page has arrived is dropped
        if not check(bool(rp.wait_for(rp.arrived, 20)), "the login page arrives"):
            self.shot("login-not-arrived")
            return
        if not check(self.enter("phone", PHONE), "the typed phone shows in its field"):
            self.shot("no-phone")
            return
        sent = rp.tap_until(*POINTS["send_code"], lambda: self.calls("user/getVerificationCode"), 20, every=4)
        if not check(bool(sent) and PHONE in json.dumps(sent[-1]),
                     "the code is sent for the typed phone"):
            self.shot("no-code")
            return
        if not check(self.enter("code", CODE), "the typed code shows in its field"):
            self.shot("no-code-typed")
            return
        # a tap on the tick can be lost on a loaded machine; submitting
        # unticked opens the agreement dialog instead of logging in
        ticked = rp.tap_until(*POINTS["tick"], lambda: self.app.alive() and tick_filled(rp.Shot()), 20, every=4)
        self.shot("login")
        if not check(bool(ticked), "the agreement tick shows ticked"):
            return
        logged_in = rp.tap_until(*POINTS["submit"], lambda: self.calls("user/phoneLogin"), 20, every=4)
        check(bool(logged_in) and logged_in[-1]["status"] == 200, "the login is answered")
        # This account has no book: its home shows "选择教材" and the search.
        home = rp.wait_for(lambda: self.app.alive() and near(rp.Shot().window_at(*POINTS["search_button"]),
                                                             (255, 125, 16)), 30)
        if not check(bool(home), "the home shows its word search after the login"):
            self.shot("no-home")
            return
        self.shot("home")

        # search: the page's field takes the focus once it shows, so the
        # word is typed again until its search goes out
        hits = None
        for _ in range(3):
            rp.tap(*POINTS["search"])
            hits = self.app.alive() and self.typed_search()
            if hits:
                break
        if not check(bool(hits), "the search entry opens the word search, which searches the typed word"):
            self.shot("no-search")
            return
        self.shot("search")
        details = rp.tap_until(*POINTS["first_hit"], lambda: self.calls(DETAIL), 30, every=6)
        if not check(bool(details) and re.search(r"wordsBasicId\W+%d\b" % APPLE_ID, json.dumps(details[-1])),
                     "the hit opens the word page of apple"):
            self.shot("no-word")
            return
        self.shot("learn")
        sounds = rp.wait_for(lambda: self.calls(WORD_SOUND), 40)
        check(bool(sounds) and all(c["status"] == 500 for c in sounds), "the word's sound is asked for and fails")

        # spell: a tap while the page slides in lands elsewhere, and the
        # sliding page's colours pass for options
        stands = rp.wait_for(lambda: self.app.alive() and word_page_stands(rp.Shot()), 30)
        if not check(bool(stands), "the word page stands on its learn step"):
            self.shot("no-learn")
            return
        y, groups_y = POINTS["options_y"]
        options = rp.tap_until(*POINTS["spell"], lambda: self.app.alive() and self.spell_step(y), 45, every=3)
        if not check(bool(options), "the step selector opens the spell step with the syllables"):
            self.shot("no-spell")
            return
        first = LETTER_GROUPS[0][1]
        check(not self.played("man/%s.mp3" % first), "no letter-group clip plays before the letter round")
        self.place(options, y)
        letters = rp.wait_for(lambda: self.app.alive() and self.played("man/%s.mp3" % first), 30)
        check(letters is True, "with the word's sound failing the step goes on to its letter round (clips played: %s)"
              % self.clips())
        groups = rp.wait_for(lambda: self.app.alive() and chips(rp.Shot(), groups_y, 3), 40)
        if not check(bool(groups), "the letter round offers the three letter groups"):
            self.shot("no-letters")
            return
        self.shot("letters")
        self.place(groups, groups_y)
        written = rp.wait_for(lambda: self.app.alive() and near(rp.Shot().window_at(*POINTS["confirm"]),
                                                                (249, 132, 58), 12), 30)
        check(written is True, "the spelled word moves on to the write step")
        self.shot("spelled")


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer(), rp.StandIn(stand_in_program, port) as stand_in:
        if not check(bool(rp.wait_for(rp.secrets_served, 20)), "the unlocked keyring serves the secrets"):
            return check.exit_code()
        stand_in.add_rule({"path": WORD_SOUND, "status": 500})
        stand_in.add_rule({"path": DETAIL, "data": apple(APPLE_ID)})
        flow = Flow(check, program, stand_in, shots)
        try:
            flow.run()
        finally:
            flow.close()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
