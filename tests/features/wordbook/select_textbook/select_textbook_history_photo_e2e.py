#!/usr/bin/env python3
"""The real movra's textbook history, photo search and login prompt against
the API stand-in program: the history and the photo search in the phone
window (400 x 800), the login prompt there and in the tablet portrait
(800 x 1280) and landscape (1280 x 720) windows.

The program opens "/wordbook/select-book" from its command line:

  history      logged in, "历史记录" opens the history, which asks for its
               first page; scrolling to its end asks for the second; a tap
               on a later card sends that book's choice, stores it as the
               current book and returns to the home, which asks for it
  photo        logged in, "拍照找书" and the tutorial's "开始" take a
               generated cover from the picker's test seam (the develop
               build's MOVRA_TEST_PICKED_PHOTO); it is uploaded and searched
               for, the result page loads the first candidate's units,
               "下一本" the second's, and "就是这本，去学习" sends the second
               one's choice once
  logged out   a book tap and "历史记录" open the login prompt; nothing is
               sent and nothing is stored

The tablet portrait window is taller than the display ctest gives, so the
script runs its own display. Every wait is for something seen (the
stand-in's request log, the stored preferences, a pixel) with a limit; taps
repeat until their effect shows, since a first tap can be lost or land
before a view takes taps. Screenshots go to the given folder.

Not registered with ctest yet: on a loaded machine one run in four saw a
choice sent twice, not yet explained, so it is run by hand.

usage: select_textbook_history_photo_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import shutil
import subprocess
import sys
import tempfile


def start_display():
    """A display of our own, large enough for every window size."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1400x1400x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    # Xvfb writes its display number once it takes clients; the pipe ends
    # early when it fails.
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    return server


DISPLAY_SERVER = start_display()

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402
# The sibling script is imported for its helpers; no byte code beside it.
sys.dont_write_bytecode = True
from select_textbook_program_e2e import body_number, current_book_id  # noqa: E402

# Window pixels of what the flows tap, per window size.
LAYOUTS = {
    "phone": {
        "size": (400, 800),
        "history_button": (348, 22),
        "first_book": (200, 317),
        "photo_button": (200, 770),
        "photo_bar": (100, 770),
        "tutorial_start": (271, 553),
        "history_later_card": (200, 330),
        "next_book": (85, 756),
        "choose_book": (270, 756),
        "dimmed": [(200, 600), (30, 700)],
        "flows": ("logged out", "history", "photo"),
    },
    "tablet-portrait": {
        "size": (800, 1280),
        "history_button": (740, 22),
        "first_book": (400, 470),
        "photo_button": (400, 1238),
        "photo_bar": (250, 1238),
        "dimmed": [(400, 1000), (40, 1150)],
        "flows": ("logged out",),
    },
    "tablet-landscape": {
        "size": (1280, 720),
        "history_button": (1227, 22),
        "first_book": (640, 200),
        "photo_button": (640, 689),
        "photo_bar": (530, 689),
        "dimmed": [(640, 550), (40, 600)],
        "flows": ("logged out",),
    },
}

TOKEN = "e2e-select-photo-token"
# Seconds between repeated taps that send a choice.
CHOICE_RETAP = 8.0


def shows_photo_button(layout):
    """Whether the page shows its catalogue: the orange "拍照找书" bar comes
    with the data (the splash and an unpainted window have none)."""
    r, g, b = rp.Shot().window_at(*layout["photo_bar"])
    return r > 230 and 90 < g < 190 and b < 90


def is_dimmed(layout):
    shot = rp.Shot()
    return all(max(shot.window_at(x, y)) < 200 for x, y in layout["dimmed"])


def clear_requests(stand_in):
    """Empties the stand-in's request log, which keeps only its last 500
    calls (a flow's pictures fill it)."""
    stand_in._control("DELETE", "requests")


def calls_after(stand_in, path, after=0):
    """The calls to `path` since the log was last emptied."""
    return [c for c in stand_in.requests()[after:] if c["path"] == path]


def scroll_down(x, y, clicks=5):
    """Wheel turns over window pixel (x, y)."""
    rp._XTST.XTestFakeMotionEvent(rp.DISPLAY, -1, rp.WINDOW_ORIGIN[0] + x, rp.WINDOW_ORIGIN[1] + y, 0)
    for _ in range(clicks):
        rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 5, 1, 0)
        rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 5, 0, 0)
    rp._X11.XFlush(rp.DISPLAY)


def make_cover(folder):
    """A generated cover: an orange board with a white title block."""
    path = os.path.join(folder, "cover.png")
    subprocess.run(["convert", "-size", "300x400", "xc:#F08040", "-fill", "white", "-draw",
                    "rectangle 40,60 260,140", path], check=True)
    return path


class Run:
    """One program with its own home against a fresh stand-in."""

    def __init__(self, program, stand_in_program, port, logged_in, layout):
        self.stand_in = rp.StandIn(stand_in_program, port)
        self.stand_in._control("DELETE", "requests")
        self.home = tempfile.mkdtemp(prefix="movra-e2e-select-")
        values = {"privacy_agreed": True}
        if logged_in:
            values["auth_token"] = TOKEN
        rp.write_preferences(self.home, values)
        self.app = rp.Movra(program, self.home, ["/wordbook/select-book"])
        self.layout = layout

    def show(self):
        """Whether the catalogue shows in the window size asked for."""
        if not rp.wait_for(lambda: self.app.alive() and self.stand_in.calls_to("book/bookStageDataList"), 30):
            return False
        # The program sets its own window size while it starts; resize again
        # until the catalogue shows at the size asked for.
        for _ in range(6):
            self.app.resize(*self.layout["size"])
            if rp.wait_for(lambda: self.app.alive() and shows_photo_button(self.layout), 5):
                return True
        self.shot("not-shown")
        return False

    def shot(self, name):
        self.app.screenshot(os.path.join(SHOTS, "select-textbook-program-%s-%s.png" % (name, self.layout["name"])))

    def close(self):
        rp.stop_run(self.app, self.stand_in, self.home)


def history_flow(check, run):
    layout = run.layout
    first = rp.tap_until(*layout["history_button"],
                         lambda: run.app.alive() and run.stand_in.calls_to("bookV2/loadUserHistoryBookProgress"), 30)
    if not check(bool(first) and body_number(first[0], "pageNo") == 1,
                 "%s: 历史记录 opens the history at its first page" % layout["name"]):
        run.shot("history-not-opened")
        return
    run.shot("history")
    list_point = layout["history_later_card"]

    def second_page():
        scroll_down(*list_point)
        return [c for c in run.stand_in.calls_to("bookV2/loadUserHistoryBookProgress") if body_number(c, "pageNo") == 2]
    check(bool(rp.wait_for(second_page, 20)), "%s: scrolling to the history's end asks for its second page"
          % layout["name"])
    run.shot("history-second-page")
    clear_requests(run.stand_in)
    # A choice tap repeats only when its request has not come for a while,
    # so that a slow answer is not taken for a lost tap.
    chosen = rp.tap_until(*list_point, lambda: run.app.alive() and run.stand_in.calls_to("userBook/addChoice"), 30,
                          every=CHOICE_RETAP)
    if not check(bool(chosen), "%s: a tap on a later history card sends its choice" % layout["name"]):
        return
    book = body_number(chosen[0], "bookId")
    check(book is not None and book > 0, "%s: the choice names the book (%s)" % (layout["name"], book))
    check(rp.wait_for(lambda: current_book_id(run.home) == book, 10) is True,
          "%s: the history's book is stored as the current one (%s)" % (layout["name"], current_book_id(run.home)))
    home_asked = rp.wait_for(lambda: [c for c in run.stand_in.calls_to("bookV2/getHomeBookInfo")
                                      if body_number(c, "bookId") == book], 20)
    check(bool(home_asked), "%s: the home asks for the chosen book after the choice" % layout["name"])
    sent = run.stand_in.calls_to("userBook/addChoice")
    check(len(sent) == 1, "%s: the choice is sent once (%s)" % (layout["name"], [c.get("body") for c in sent]))
    run.shot("history-home")


def photo_flow(check, run):
    layout = run.layout
    name = layout["name"]
    # The tutorial dims the page; its "开始" takes the picker's photo (the
    # program's MOVRA_TEST_PICKED_PHOTO) straight to the upload and search.
    if not check(rp.tap_until(*layout["photo_button"], lambda: run.app.alive() and is_dimmed(layout), 30) is True,
                 "%s: 拍照找书 opens the tutorial" % name):
        run.shot("photo-no-tutorial")
        return
    run.shot("photo-tutorial")
    clear_requests(run.stand_in)
    before = 0
    searched = rp.tap_until(*layout["tutorial_start"], lambda: run.app.alive() and calls_after(
        run.stand_in, "bookV2/searchTextBookByImg", before), 30)
    if not check(bool(searched), "%s: 开始 uploads the picked cover and searches by it" % name):
        run.shot("photo-not-searched")
        return
    token = calls_after(run.stand_in, "ali-oss/getBookSearchFileToken", before)
    check(bool(token), "%s: the upload asks for its book-search token" % name)
    check(len(searched) == 1, "%s: the search runs once" % name)
    first_units = rp.wait_for(lambda: calls_after(run.stand_in, "bookV2/getBookCourseList", before), 20)
    if not check(bool(first_units), "%s: the result page loads the first candidate's units" % name):
        return
    first_book = body_number(first_units[0], "bookId")
    run.shot("photo-result")

    def other_units():
        return [c for c in calls_after(run.stand_in, "bookV2/getBookCourseList", before)
                if body_number(c, "bookId") != first_book]
    second = rp.tap_until(*layout["next_book"], lambda: run.app.alive() and other_units(), 20)
    if not check(bool(second), "%s: 下一本 loads the second candidate's units" % name):
        run.shot("photo-no-second-candidate")
        return
    second_book = body_number(second[0], "bookId")
    run.shot("photo-second-candidate")
    chosen = rp.tap_until(*layout["choose_book"],
                          lambda: run.app.alive() and calls_after(run.stand_in, "userBook/addChoice", before), 30,
                          every=CHOICE_RETAP)
    check(bool(chosen) and body_number(chosen[0], "bookId") == second_book,
          "%s: 就是这本，去学习 sends the second candidate's choice (%s, %s)"
          % (name, [body_number(c, "bookId") for c in chosen or []], second_book))
    check(rp.wait_for(lambda: current_book_id(run.home) == second_book, 10) is True,
          "%s: the chosen candidate is stored as the current book" % name)
    sent = calls_after(run.stand_in, "userBook/addChoice", before)
    check(len(sent) == 1, "%s: the choice is sent once (%s)" % (name, [c.get("body") for c in sent]))
    run.shot("photo-chosen")


def logged_out_flow(check, run):
    layout = run.layout
    name = layout["name"]
    prompt = rp.tap_until(*layout["first_book"], lambda: run.app.alive() and is_dimmed(layout), 30)
    check(prompt is True, "%s: logged out, a book tap opens the login prompt" % name)
    run.shot("login-prompt-book")
    rp.press_escape()
    if check(rp.wait_for(lambda: not is_dimmed(layout), 10) is True, "%s: the login prompt closes" % name):
        prompt = rp.tap_until(*layout["history_button"], lambda: run.app.alive() and is_dimmed(layout), 20)
        check(prompt is True, "%s: logged out, 历史记录 opens the login prompt" % name)
        run.shot("login-prompt-history")
    check(run.stand_in.calls_to("userBook/addChoice") == [], "%s: logged out, no choice is sent" % name)
    check(run.stand_in.calls_to("bookV2/loadUserHistoryBook") == [], "%s: logged out, the history is not asked for"
          % name)
    check(current_book_id(run.home) is None, "%s: logged out, no book is stored" % name)


FLOWS = {"logged out": (False, logged_out_flow), "history": (True, history_flow), "photo": (True, photo_flow)}
SHOTS = ""


def main():
    global SHOTS
    program, stand_in_program, port, SHOTS = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(SHOTS, exist_ok=True)
    check = rp.Checks()
    keyring_home = tempfile.mkdtemp(prefix="movra-e2e-keyring-")
    cover_folder = tempfile.mkdtemp(prefix="movra-e2e-cover-")
    rp.unlock_keyring(keyring_home)
    try:
        # The programs' picker answers this cover (a develop build's test seam).
        os.environ["MOVRA_TEST_PICKED_PHOTO"] = make_cover(cover_folder)
        for name, layout in LAYOUTS.items():
            layout["name"] = name
            for flow_name in layout["flows"]:
                logged_in, flow = FLOWS[flow_name]
                run = Run(program, stand_in_program, port, logged_in, layout)
                try:
                    if check(run.show(), "%s: the catalogue shows (%s)" % (name, flow_name)):
                        flow(check, run)
                finally:
                    run.close()
    finally:
        shutil.rmtree(keyring_home, ignore_errors=True)
        shutil.rmtree(cover_folder, ignore_errors=True)
        DISPLAY_SERVER.terminate()
        DISPLAY_SERVER.wait(10)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
