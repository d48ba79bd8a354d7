"""Shared pieces of the scripts that drive the real movra through the
textbook selection ("/wordbook/select-book") against the stand-in program:
the window sizes with the points each flow taps or reads, one program run
against a fresh stand-in, and the checks of a choice.

Every wait is for something seen (the stand-in's request log, the program's
log, the stored preferences, a pixel) with a limit; taps repeat until their
effect shows, since a first tap can be lost or land before a view takes taps.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

CHOICE = "userBook/addChoice"
CATALOGUE = "book/bookStageDataList"
HOME_BOOK = "bookV2/getHomeBookInfo"

# Window pixels per window size: what the flows tap, and where they read
# whether a view shows (a cover is teal once loaded, grey as a skeleton's bone).
LAYOUTS = [
    {
        "name": "phone",
        "size": (400, 800),
        "history_button": (348, 22),
        "first_book": (200, 317),
        "first_cover": (30, 320),
        "second_tab": (129, 185),
        "second_chip": (199, 237),
        "sheet_title_row": (300, 547),
        "sheet_first_book": (200, 615),
        "photo_button": (200, 770),
        "photo_bar": (100, 770),
        "tutorial_start": (271, 553),
        "history_cover": (28, 120),
        "history_later_card": (200, 330),
        "result_cover": (20, 110),
        "next_book": (85, 766),
        "choose_book": (280, 766),
        "dimmed": [(200, 650), (30, 700)],
    },
    {
        "name": "tablet-portrait",
        "size": (800, 1280),
        "history_button": (740, 22),
        "first_book": (400, 470),
        "first_cover": (38, 470),
        "second_tab": (239, 301),
        "second_chip": (399, 365),
        "sheet_title_row": (500, 943),
        "sheet_first_book": (400, 1033),
        "photo_button": (400, 1238),
        "photo_bar": (250, 1238),
        "tutorial_start": (476, 816),
        "history_cover": (36, 120),
        "history_later_card": (400, 500),
        "result_cover": (22, 120),
        "next_book": (164, 1244),
        "choose_book": (560, 1244),
        "dimmed": [(400, 1000), (40, 1150)],
    },
    {
        "name": "tablet-landscape",
        "size": (1280, 720),
        "history_button": (1227, 22),
        "first_book": (640, 200),
        "first_cover": (30, 200),
        "second_tab": (383, 67),
        "second_chip": (640, 120),
        "sheet_title_row": (640, 466),
        "sheet_first_book": (640, 535),
        "photo_button": (640, 689),
        "photo_bar": (530, 689),
        "tutorial_start": (712, 514),
        "history_cover": (36, 120),
        "history_later_card": (640, 300),
        "result_cover": (22, 120),
        "next_book": (260, 684),
        "choose_book": (896, 684),
        "dimmed": [(300, 580), (40, 600)],
    },
]
# A pixel of the nav bar, dimmed under a modal.
NAV_BAR = (100, 22)

# Seconds between repeated taps that send a choice, so that a slow answer is
# not taken for a lost tap.
CHOICE_RETAP = 8.0


def body_number(call, key):
    try:
        value = json.loads(call.get("body") or "{}").get(key)
    except ValueError:
        value = None
    if value is None:
        value = next((q["value"] for q in call.get("query", []) if q["name"] == key), None)
    return None if value is None else int(value)


def current_book(home):
    text = rp.preferences(home).get("current_book")
    return json.loads(text) if text else None


def current_book_id(home):
    book = current_book(home)
    return book.get("autoId") if book else None


def is_orange(pixel):
    r, g, b = pixel
    return r > 230 and 90 < g < 190 and b < 90


def is_teal(pixel):
    """The sample covers' colour."""
    r, g, b = pixel
    return r < 100 and g > 150 and b > 150


def is_bone(pixel):
    """A skeleton's bone: light grey, lighter where the shimmer passes."""
    return 220 <= min(pixel) and max(pixel) - min(pixel) < 8


def make_cover(folder):
    """A generated cover: an orange board with a white title block."""
    path = os.path.join(folder, "cover.png")
    subprocess.run(["convert", "-size", "300x400", "xc:#F08040", "-fill", "white", "-draw",
                    "rectangle 40,60 260,140", path], check=True)
    return path


def scroll_down(x, y, clicks=5):
    """Wheel turns over window pixel (x, y)."""
    rp._XTST.XTestFakeMotionEvent(rp.DISPLAY, -1, rp.WINDOW_ORIGIN[0] + x, rp.WINDOW_ORIGIN[1] + y, 0)
    for _ in range(clicks):
        rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 5, 1, 0)
        rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 5, 0, 0)
    rp._X11.XFlush(rp.DISPLAY)


class Session:
    """What every run of a script shares: the checks, the programs, the
    screenshot folder, one unlocked keyring and the generated cover."""

    def __init__(self, argv):
        self.program, self.stand_in_program, self.port, self.shots = argv[1], argv[2], int(argv[3]), argv[4]
        os.makedirs(self.shots, exist_ok=True)
        self.check = rp.Checks()
        self.keyring_home = tempfile.mkdtemp(prefix="movra-e2e-keyring-")
        self.cover_folder = tempfile.mkdtemp(prefix="movra-e2e-cover-")
        rp.unlock_keyring(self.keyring_home)
        # The programs' picker answers this cover (a develop build's test seam).
        os.environ["MOVRA_TEST_PICKED_PHOTO"] = make_cover(self.cover_folder)

    def run_flows(self, flows):
        """Runs each (logged in, flow) at the walked window sizes
        (real_program.walked_sizes), each in a program of its own against a
        fresh stand-in."""
        try:
            for layout in rp.walked_sizes(LAYOUTS):
                for logged_in, flow in flows:
                    run = Run(self, logged_in, layout)
                    try:
                        flow(self.check, run)
                    finally:
                        run.close()
        finally:
            shutil.rmtree(self.keyring_home, ignore_errors=True)
            shutil.rmtree(self.cover_folder, ignore_errors=True)
        return self.check.exit_code()


class Run:
    """One program with its own home against a fresh stand-in, opened on
    "/wordbook/select-book". `rules` are set before the program starts."""

    TOKEN = "e2e-select-token"

    def __init__(self, session, logged_in, layout):
        self.session = session
        self.layout = layout
        self.name = layout["name"]
        self.logged_in = logged_in
        self.stand_in = rp.StandIn(session.stand_in_program, session.port)
        self.home = tempfile.mkdtemp(prefix="movra-e2e-select-")
        values = {"privacy_agreed": True}
        if logged_in:
            values["auth_token"] = self.TOKEN
        rp.write_preferences(self.home, values)
        self.app = None

    def start(self, rules=()):
        for rule in rules:
            self.stand_in.add_rule(rule)
        self.app = rp.Movra(self.session.program, self.home, ["/wordbook/select-book"])

    def px(self, point):
        return rp.Shot().window_at(*self.layout[point])

    def shows_photo_bar(self):
        """The orange "拍照找书" bar, of the catalogue or its skeleton (the
        splash has none)."""
        return is_orange(self.px("photo_bar"))

    def shows_catalogue(self):
        """The loaded catalogue: its bar and the first book's cover."""
        return self.shows_photo_bar() and is_teal(self.px("first_cover"))

    def shows_skeleton(self):
        """The catalogue's skeleton: its bar and a bone for the first cover."""
        return self.shows_photo_bar() and is_bone(self.px("first_cover"))

    def shows_sheet(self):
        """The book sheet: the page dimmed above it, its title row light."""
        shot = rp.Shot()
        return max(shot.window_at(*NAV_BAR)) < 200 and min(shot.window_at(*self.layout["sheet_title_row"])) > 230

    def shows_history(self):
        return is_teal(self.px("history_cover"))

    def shows_history_skeleton(self):
        return is_bone(self.px("history_cover"))

    def shows_result(self):
        return is_teal(self.px("result_cover"))

    def shows_result_skeleton(self):
        return is_bone(self.px("result_cover"))

    def is_dimmed(self):
        shot = rp.Shot()
        return all(max(shot.window_at(x, y)) < 200 for x, y in self.layout["dimmed"])

    def resize_until(self, seen, limit=5):
        """Sets the window size until `seen` holds: the program sets its own
        size while it starts."""
        for _ in range(6):
            self.app.resize(*self.layout["size"])
            if rp.wait_for(lambda: self.app.alive() and seen(), limit):
                return True
        return False

    def show(self):
        """Starts the program (unless started) and waits for the catalogue
        at the window size asked for."""
        if self.app is None:
            self.start()
        if not rp.wait_for(lambda: self.app.alive() and self.stand_in.calls_to(CATALOGUE), 30):
            return self.session.check(False, "%s: the catalogue is asked for (%s)" % (self.name, self.app.stderr()))
        if self.resize_until(self.shows_catalogue):
            return True
        self.shot("not-shown")
        return self.session.check(False, "%s: the catalogue shows" % self.name)

    def settle(self, limit=3):
        """Waits until the screen holds still (cross-fades and flicks done),
        at most `limit` seconds (a shimmer never holds still)."""
        last = [None]

        def still():
            pixels = rp.Shot().pixels
            same = pixels == last[0]
            last[0] = pixels
            return same
        rp.wait_for(still, limit)

    def shot(self, what):
        """A screenshot once the screen holds still."""
        self.settle()
        self.app.screenshot(os.path.join(self.session.shots, "select-textbook-program-%s-%s.png" % (what, self.name)))

    def keep_output(self, what):
        """Saves the program's output beside the screenshots, for a failed check."""
        path = os.path.join(self.session.shots, "select-textbook-program-%s-%s.log" % (what, self.name))
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.app.output())
        return path

    def toasts(self):
        return [line.split("toast: ", 1)[1].strip() for line in self.app.output().splitlines() if "toast: " in line]

    def tap_until(self, point, effect, limit=30, every=1.0, also_below=0):
        """Taps the layout's point until `effect` shows; with `also_below`,
        every other tap goes that many pixels lower (a list's gap between
        cards may lie under the point)."""
        x, y = self.layout[point]
        taps = [0]

        def tap_and_see():
            if taps[0] % 2 == 1 and also_below:
                rp.tap(x, y + also_below)
            else:
                rp.tap(x, y)
            taps[0] += 1
        value = None
        deadline = time.monotonic() + limit
        while value in (None, False, []) and time.monotonic() < deadline:
            tap_and_see()
            value = rp.wait_for(lambda: self.app.alive() and effect(), every)
        return value

    def close(self):
        try:
            if self.app is not None:
                self.app.stop()
        finally:
            self.stand_in.stop()
            shutil.rmtree(self.home, ignore_errors=True)


def check_choice(check, run, chosen, what, classify=None):
    """The checks after a choice tap sent `chosen` (the calls to the choice):
    sent once, "选择成功" told, the book stored as the current one (with its
    classify pair when given), and the home reloaded for it."""
    name = run.name
    book = body_number(chosen[0], "bookId")
    check(book is not None and book > 0, "%s: %s names the book (%s)" % (name, what, book))
    check(rp.wait_for(lambda: "选择成功" in run.toasts(), 20) is not None,
          "%s: %s tells 选择成功 (%s)" % (name, what, run.toasts()))
    check(rp.wait_for(lambda: current_book_id(run.home) == book, 10) is True,
          "%s: %s stores the book as the current one (%s)" % (name, what, current_book_id(run.home)))
    if classify is not None:
        stored = (current_book(run.home) or {}).get("classify")
        check(stored == classify,
              "%s: %s stores the tab and edition %s (%s)" % (name, what, classify, stored))

    def home_asked():
        calls = run.stand_in.requests(CHOICE, HOME_BOOK)
        at = max(i for i, c in enumerate(calls) if c["path"] == CHOICE)
        return [c for c in calls[at + 1:] if c["path"] == HOME_BOOK and c["status"] == 200
                and body_number(c, "bookId") == book]
    check(bool(rp.wait_for(lambda: run.app.alive() and home_asked(), 30)),
          "%s: after %s the home asks for that book" % (name, what))
    sent = run.stand_in.calls_to(CHOICE)
    check(len(sent) == 1, "%s: %s is sent once (%s)" % (name, what, [c.get("body") for c in sent]))
    return book
