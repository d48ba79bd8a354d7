#!/usr/bin/env python3
"""The real movra on "/wordbook/detail" against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own so that the study clips play in
real time. The program opens the study unit (course 1025) on banana, at the
walked window size (real_program.walked_sizes; the table holds 400 x 800,
800 x 1280 and 1280 x 720), in one run against one stand-in, and waits
for and saves:

  skeleton     the placeholder while the stand-in holds the word details
  error        the error view once the held details fail, then its retry
  banana       the syllable study mid-sequence: the second piece sounds
               with its clip (the program's log and the stand-in's), then
               the third
  sentences    the example sentences under "例句" (and not the scene)
  scene        the scene page under "情景" (landscape: both on the right card)
  settings     the settings sheet over the page
  cake         cake's phonics study with its bracket and the "联动" tile

The states are told apart by colours the page draws (the piece colours,
the skeleton's bones, the retry button, the dimming barrier). Taps are
repeated until their effect shows. Screenshots go to the given folder.

usage: word_detail_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

DETAIL = "bookV2/getBookCourseWordsDetail"
COURSE = 1025
WORDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "..", "tools", "api_stand_in",
                     "data", "wordbook", "words.tsv")

# Colours the page draws.
BLUE = b"\x1e\x88\xe5"      # the first piece (banana's "ba", cake)
RED = b"\xef\x53\x50"       # the second piece, or letter group
GREEN = b"\x66\xbb\x6a"     # the third piece, or letter group
BONE = b"\xed\xed\xed"      # the skeleton's bones
RETRY = b"\xf9\x84\x3a"     # the error view's retry button
GEAR = (102, 102, 102)      # the settings gear of the page's top bar

# The clip of banana's second piece (the third shares it). The stand-in
# holds the first request for it, and the details, until the script
# releases them.
PIECE_CLIP = "static/audio/letters_na.mp3"

# Taps by window size: the cake tab, the "自然拼读" toggle, the "例句" and
# "情景" tabs of the portrait layouts, and the settings gear.
TAPS = {
    (400, 800): {"cake": (124, 68), "phonics": (273, 383), "sentences": (116, 479), "scene": (284, 479),
                 "gear": (374, 21)},
    (800, 1280): {"cake": (148, 64), "phonics": (530, 488), "sentences": (230, 567), "scene": (569, 567),
                  "gear": (774, 21)},
    (1280, 720): {"cake": (239, 81), "phonics": (521, 491), "gear": (1254, 21)},
}


def word_id(name):
    """The stand-in's id of a study-unit word: its sample words are numbered
    from 5001 in the order their names first appear."""
    ids = {}
    with open(WORDS, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            course, word = line.split("\t")[:2]
            ids.setdefault(word, 5001 + len(ids))
            if word == name and int(course) == COURSE:
                return ids[word]
    raise AssertionError("%s is not a word of course %d" % (name, COURSE))


def location(name):
    return ("/wordbook/detail?type=2&bookId=102&courseId=%d&wordsType=1&wordsBasicId=%d&unitTitle=Unit%%205"
            % (COURSE, word_id(name)))


class Window:
    """The program's window as the last screenshot showed it."""

    def __init__(self, size):
        shot = rp.Shot()
        w, h = size
        ox, oy = rp.WINDOW_ORIGIN
        rows = [shot.pixels[3 * ((oy + y) * shot.width + ox):3 * ((oy + y) * shot.width + ox + w)]
                for y in range(h)]
        self.size = size
        self.rows = rows
        self.pixels = b"".join(rows)

    def count(self, colour):
        return self.pixels.count(colour)

    def find(self, colour):
        """The window pixel of the middle occurrence of `colour`, or None."""
        hits = []
        for y in range(0, self.size[1], 2):
            at = self.rows[y].find(colour)
            while at >= 0 and at % 3:
                at = self.rows[y].find(colour, at + 1)
            if at >= 0:
                hits.append((at // 3, y))
        return hits[len(hits) // 2] if hits else None

    def at(self, x, y):
        return tuple(self.rows[y][3 * x:3 * x + 3])

    def pale_pieces(self):
        """The pixels of the red and the green piece at half their colour or
        less, in the rows of the word (those with blue in them)."""
        found = {RED: 0, GREEN: 0}
        for row in self.rows:
            if row.find(BLUE) < 0:
                continue
            for x in range(0, len(row), 3):
                r, g, b = row[x], row[x + 1], row[x + 2]
                if r >= 244 and 160 <= g <= 215 and 155 <= b <= 210 and abs(g - b) <= 10:
                    found[RED] += 1
                elif 175 <= r <= 220 and 215 <= g <= 236 and 170 <= b <= 212 and g - r >= 14:
                    found[GREEN] += 1
        return found

    def on_page(self):
        """Whether the word-learning page stands in the window (its gear
        in place, not sliding in over the home)."""
        x, y = TAPS[self.size]["gear"]
        return self.at(x - 6, y) == GEAR

    def save(self, path):
        """Writes this very picture, as the check saw it."""
        header = b"P6\n%d %d\n255\n" % self.size
        subprocess.run(["convert", "ppm:-", path], input=header + self.pixels, check=True)

    def dimmed(self):
        """Whether a modal's barrier darkens the top of the page."""
        w, h = self.size
        return all(max(self.at(x, int(h * 0.3))) < 200 for x in (2, w // 2))

    def scene_cover(self):
        """How much of the scene cover shows: one in 16 of its pixels (a
        yellow to red picture, bluer nowhere than the orange controls)."""
        w, h = self.size
        found = 0
        for y in range(0, h, 4):
            row = self.rows[y]
            for x in range(0, w, 4):
                r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
                if r > 178 and g > 51 and b < 36:
                    found += 1
        return found


def start(program, stand_in, size, shots, first_seen):
    home = tempfile.mkdtemp(prefix="movra-e2e-detail-")
    # Logged in, the privacy agreement and the learning guide done.
    rp.write_preferences(home, {"privacy_agreed": True, "auth_token": "e2e-detail-token",
                                "wordDetailsStepsShow": 2})
    app = rp.Movra(program, home, [location("banana")])
    # The program sets its own window size while it starts; resize again
    # until the page shows what it should at this size.
    for _ in range(8):
        app.resize(*size)
        if rp.wait_for(lambda: app.alive() and first_seen(Window(size)), 4):
            return app, home
    app.screenshot(os.path.join(shots, "word-detail-program-not-shown-%dx%d.png" % size))
    app.stop()
    shutil.rmtree(home, ignore_errors=True)
    raise AssertionError("the page never showed at %dx%d: %s" % (size + (app.stderr(),)))


def shot_name(state, size):
    return "word-detail-program-%s-%dx%d.png" % ((state,) + size)


def banana_lit(app, stand_in, size, check, shots):
    """Banana's second piece sounds with its clip: the program logs the
    piece that starts to sound, and the stand-in holds that piece's clip
    until the script has read the log and released it, so the order is fixed. The
    flicker the view draws for it is checked on a fake clock by the study
    views' window test; here the picture is saved when a shot catches it."""
    seen = {BLUE: 0, RED: 0, GREEN: 0}

    def lit():
        window = Window(size)
        counts = {c: window.count(c) for c in seen}
        for c, n in counts.items():
            seen[c] = max(seen[c], n)
        if min(seen.values()) < 50 or counts[BLUE] < seen[BLUE] * 0.6:
            return None
        # Flickering down to half its colour or less: the piece's pixels are
        # pale forms of its colour on the word's light box.
        pale = window.pale_pieces()
        dark = [c for c in (RED, GREEN) if counts[c] < seen[c] * 0.1 and pale[c] >= seen[c] * 0.5]
        return window if dark else None

    def sounds(piece):
        return "study: piece %d sounds" % piece in app.output()

    held = rp.wait_for(lambda: app.alive() and sounds(1) and stand_in.waiting_at("clip") == 1, 30)
    shot = held and rp.wait_for(lambda: app.alive() and lit(), 1.5)
    stand_in.release("clip")
    served = held and rp.wait_for(lambda: app.alive() and stand_in.calls_to(PIECE_CLIP), 20)
    later = served and rp.wait_for(lambda: app.alive() and sounds(2), 20)
    check(bool(held) and bool(served) and bool(later) and [c["status"] for c in served] == [200],
          "banana's syllable study sounds its second piece with that piece's clip, then the third (%dx%d)" % size)
    if shot:
        shot.save(os.path.join(shots, shot_name("banana", size)))
    else:
        print("note  no shot caught the second piece's flicker (%dx%d)" % size, flush=True)
        app.screenshot(os.path.join(shots, shot_name("banana", size)))


def error_view(window):
    return window.on_page() and window.count(RETRY) > 500 and window.count(BLUE) == 0 and window.count(BONE) < 500


def learn_step_states(check, program, stand_in, size, shots):
    # The first details are held, then fail; the retry's go through.
    stand_in.add_rule({"path": DETAIL, "hold": "details", "code": 500, "msg": "服务器开小差了", "times": 1})
    stand_in.add_rule({"path": PIECE_CLIP, "hold": "clip", "times": 1})
    app, home = start(program, stand_in, size, shots, lambda w: w.on_page() and w.count(BONE) > 2000)
    taps = TAPS[size]
    portrait = "scene" in taps
    try:
        app.screenshot(os.path.join(shots, shot_name("skeleton", size)))
        check(stand_in.holding("details") and stand_in.calls_to(DETAIL) == [],
              "the skeleton shows while the details are held (%dx%d)" % size)
        stand_in.release("details")
        shown = rp.wait_for(lambda: app.alive() and error_view(Window(size)), 30)
        failed = len(stand_in.calls_to(DETAIL))
        check(bool(shown) and failed >= 1, "the error view follows the failing details (%dx%d)" % size)
        app.screenshot(os.path.join(shots, shot_name("error", size)))
        retry = Window(size).find(RETRY)
        if not check(retry is not None, "the error view offers its retry (%dx%d)" % size):
            return
        loaded = rp.tap_until(*retry, lambda: app.alive() and Window(size).count(BLUE) > 200, 30, every=3.0)
        if not check(bool(loaded) and len(stand_in.calls_to(DETAIL)) > failed,
                     "retry asks again and shows banana's study (%dx%d)" % size):
            return
        banana_lit(app, stand_in, size, check, shots)

        if portrait:
            # Once the stand-in has sent the cover, the sentence tab still
            # does not show it, shot after shot.
            rp.wait_for(lambda: app.alive() and stand_in.calls_to("static/image/photo.jpg"), 20)
            shows_sentences = all(Window(size).scene_cover() < 100 for _ in range(5))
            check(bool(shows_sentences), "under \"例句\" the pager shows the sentences, not the scene (%dx%d)" % size)
            app.screenshot(os.path.join(shots, shot_name("sentences", size)))
            scene = rp.tap_until(*taps["scene"], lambda: app.alive() and Window(size).scene_cover() > 300, 20)
            if check(bool(scene), "\"情景\" shows the scene cover (%dx%d)" % size):
                app.screenshot(os.path.join(shots, shot_name("scene", size)))
            back = rp.tap_until(*taps["sentences"], lambda: app.alive() and Window(size).scene_cover() < 100, 20)
            check(bool(back), "\"例句\" brings the sentences back (%dx%d)" % size)
        else:
            scene = rp.wait_for(lambda: app.alive() and Window(size).scene_cover() > 300, 20)
            if check(bool(scene), "the right card shows the scene cover above the sentences (%dx%d)" % size):
                app.screenshot(os.path.join(shots, shot_name("sentences-scene", size)))

        sheet = rp.tap_until(*taps["gear"], lambda: app.alive() and Window(size).dimmed(), 20)
        if check(bool(sheet), "the gear opens the settings sheet (%dx%d)" % size):
            app.screenshot(os.path.join(shots, shot_name("settings", size)))
            gone = rp.tap_until(size[0] // 2, int(size[1] * 0.2), lambda: app.alive() and not Window(size).dimmed(),
                                20, every=2.0)
            check(bool(gone), "a tap above the sheet closes it (%dx%d)" % size)

        cake_calls = len(stand_in.calls_to(DETAIL))
        switched = rp.tap_until(*taps["cake"], lambda: app.alive() and len(stand_in.calls_to(DETAIL)) > cake_calls,
                                20, every=2.0)
        check(bool(switched), "the cake tab asks for cake (%dx%d)" % size)
        rp.wait_for(lambda: app.alive() and Window(size).count(BLUE) > 100 and Window(size).count(RED) < 50, 20)
        phonics = rp.tap_until(*taps["phonics"],
                               lambda: app.alive() and Window(size).count(RED) > 50 and Window(size).count(GREEN) > 50,
                               20, every=2.0)
        if check(bool(phonics), "\"自然拼读\" shows cake's letter groups (%dx%d)" % size):
            app.screenshot(os.path.join(shots, shot_name("cake-phonics", size)))
    finally:
        app.stop()
        shutil.rmtree(home, ignore_errors=True)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        with rp.SoundServer():
            for size in rp.walked_sizes(TAPS):
                with rp.StandIn(stand_in_program, port) as stand_in:
                    learn_step_states(check, program, stand_in, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
