#!/usr/bin/env python3
"""The real movra's wordbook home ("/wordbook") against the API stand-in
program, at the walked window size (real_program.walked_sizes; the layouts
hold 400 x 800, 800 x 1280 and 1280 x 720).

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
Two runs, each with its own home folder and a fresh stand-in:

  logged out   the catalogue fails: the error view under the header; the
               failing rule is lifted and the catalogue held back: a tap on
               "重试" brings the book skeleton, then, without a current book,
               the select-book card; a tap on the user entry opens the
               login prompt
  logged in    the catalogue (held back, naming a current book) shows the
               book skeleton, then the book card; the first-use guide
               highlights "切换教材", "单元学习" and the review button one after
               the other and stores its done flag; the user entry opens the
               account dropdown below the header; back from the word search
               page the home asks for the book's progress and today's review
               again, but not for the catalogue

The logged-in run's token is the script's own: the stand-in answers the
account list by a rule, since its account paths refuse a token they did not
hand out.

Every wait is for something seen (a pixel of the window, the stand-in's
request log, the stored preferences) with a limit; taps repeat until their
effect shows, since a first tap can be lost or land before a view takes
taps. Screenshots go to the given folder.

usage: wordbook_home_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

# Window pixels per size: the book card's "切换教材" tab and its two unit
# buttons, the select-book button, the header's user entry, a spot of the
# account dropdown's bubble just below it, the header's search entry,
# the error view's retry button, a white spot of the shell's tab bar (dimmed
# under a modal), for each of the guide's three steps its highlighted target
# (the guide scrolls the card into place) and its card's main button, and the
# search page's back arrow.
LAYOUTS = (
    {"name": "phone", "size": (400, 800),
     "tab": (300, 75), "study": (170, 270), "review": (290, 270), "select_book": (200, 141),
     "user": (40, 32), "dropdown": (200, 100), "search": (250, 32), "retry": (200, 454), "tab_bar": (300, 790),
     "guide": (((300, 75), (120, 333)), ((170, 270), (120, 486)), ((290, 270), (120, 521))), "back": (22, 22)},
    {"name": "tablet-portrait", "size": (800, 1280),
     "tab": (640, 135), "study": (130, 440), "review": (480, 440), "select_book": (300, 185),
     "user": (77, 57), "dropdown": (300, 130), "search": (400, 58), "retry": (400, 712), "tab_bar": (150, 1265),
     "guide": (((640, 135), (470, 367)), ((130, 440), (120, 661)), ((480, 440), (480, 685))), "back": (22, 22)},
    {"name": "tablet-landscape", "size": (1280, 720),
     "tab": (640, 170), "study": (130, 470), "review": (500, 470), "select_book": (300, 230),
     "user": (95, 60), "dropdown": (500, 120), "search": (600, 61), "retry": (640, 435), "tab_bar": (250, 705),
     "guide": (((640, 170), (600, 402)), ((130, 409), (140, 318)), ((500, 409), (490, 318))), "back": (22, 22)},
)

GUIDE_TARGETS = ("tab", "study", "review")
CATALOGUE = "book/bookStageDataList"
PROGRESS = "bookV2/getHomeBookInfo"
REVIEW = "userDailyLearn/getTodayHomeReview"
# The stand-in holds the catalogue at this hold, so that the skeleton stays
# in view until the script has seen it and releases the hold.
HOLD = "catalogue"
# The error view's "重试" button.
RETRY_COLOUR = (249, 132, 58)
TOKEN = "e2e-home-token"
DOMAIN = "sd-1001"

# The stand-in's first sample book as the account's current book.
CURRENT_BOOK = {"autoId": 101, "bookCover": "{{baseUrl}}static/image/cover_101.png", "bookName": "三年级上册",
                "bookType": 1, "bookVersion": "新起点出版社", "grade": 3, "stageId": 1, "stageType": 1,
                "typeId": 11, "typeName": "新起点出版社", "wordsNum": 70}
# The family of the scripted token, as the account paths answer it.
FAMILY = {"canAdd": 1, "childUser": 0, "topText": "请选择要登录的账户", "userList": [
    {"avatarUrl": "", "defaultCheck": 1, "defaultChild": 0, "deviceList": [], "domainId": DOMAIN, "nickName": "林小明"},
    {"avatarUrl": "", "defaultCheck": 0, "defaultChild": 1, "deviceList": [], "domainId": "sd-1002",
     "nickName": "林小红"}]}


def is_orange(pixel):
    r, g, b = pixel
    return r > 235 and 100 < g < 215 and b < 80


def near(pixel, colour):
    return all(abs(a - b) <= 4 for a, b in zip(pixel, colour))


def is_dimmed(pixel):
    # White under the login prompt's or the dropdown's barrier is 153 grey,
    # under the guide's 76.
    return max(pixel) < 200


def is_white(pixel):
    return min(pixel) > 245


def is_grey(pixel):
    """The skeleton's light grey, or its shimmer."""
    return max(pixel) - min(pixel) < 8 and pixel[0] > 215


class Screen:
    """One screenshot read through a layout's named points."""

    def __init__(self, layout):
        self.layout = layout
        self.shot = rp.Shot()

    def at(self, name):
        return self.shot.window_at(*self.layout[name])

    def modal(self):
        return is_dimmed(self.at("tab_bar"))

    def book(self):
        return not self.modal() and all(is_orange(self.at(name)) for name in GUIDE_TARGETS)

    def select_book(self):
        return not self.modal() and is_orange(self.at("select_book")) and not is_orange(self.at("study"))

    def skeleton(self):
        # One grey placeholder where the card has its orange tab and buttons.
        return is_white(self.at("tab_bar")) and all(is_grey(self.at(name)) for name in GUIDE_TARGETS + ("select_book",))

    def search_page(self):
        # The word search page is light grey where the home has its orange buttons.
        return all(not is_orange(self.at(name)) and min(self.at(name)) > 235 for name in GUIDE_TARGETS)

    def dropdown(self):
        return self.modal() and is_white(self.at("dropdown"))

    def error(self):
        # The button's own colour: the view has faded in over the skeleton.
        return near(self.at("retry"), RETRY_COLOUR) and not is_orange(self.at("select_book"))

    def guide_step(self):
        """The guide's step (0, 1, 2), by its highlighted target and its
        card's button, or None. The unit buttons share a row, so the other
        one is dimmed."""
        if not self.modal():
            return None
        steps = self.layout["guide"]
        for index, (target, button) in enumerate(steps):
            if not (is_orange(self.shot.window_at(*target)) and is_orange(self.shot.window_at(*button))):
                continue
            other = {1: 2, 2: 1}.get(index)
            if other is None or not is_orange(self.shot.window_at(*steps[other][0])):
                return index
        return None


class Run:
    """One program with its own home against a fresh stand-in."""

    def __init__(self, program, stand_in_program, port, shots, layout, logged_in, rules):
        self.stand_in = rp.StandIn(stand_in_program, port)
        for rule in rules:
            self.stand_in.add_rule(rule)
        self.home = tempfile.mkdtemp(prefix="movra-e2e-home-")
        values = {"privacy_agreed": True}
        if logged_in:
            values.update({"auth_token": TOKEN, "domain_key": DOMAIN, "nick_name": "林小明"})
        rp.write_preferences(self.home, values)
        self.app = rp.Movra(program, self.home)
        self.layout = layout
        self.shots = shots
        self.label = "%s %s" % (layout["name"], "logged in" if logged_in else "logged out")

    def sees(self, what, timeout=20):
        """Waits until the screen shows `what` (a Screen method's name)."""
        return rp.wait_for(lambda: self.app.alive() and getattr(Screen(self.layout), what)(), timeout)

    def show(self, what):
        """Resizes the window (the program sets its own size while it
        starts) until it shows `what`."""
        for _ in range(20):
            self.app.resize(*self.layout["size"])
            if self.sees(what, 1.5):
                return True
        self.shot("not-shown")
        return False

    def tap_until(self, point, what, before, timeout=20, every=1.0, dismiss=None):
        """Taps `point` (a name or window pixel), at most once per `every`
        seconds and only while the screen still shows `before`, until it
        shows `what`: a repeated tap must not land on what the first one
        brought up. While the screen shows `dismiss` (a dialog that a tap
        opened when the screen changed under it), Escape closes it."""
        x, y = self.layout[point] if isinstance(point, str) else point
        last = [None]

        def tapped():
            screen = Screen(self.layout)
            if what(screen):
                return True
            if dismiss and dismiss(screen):
                rp.press_escape()
                return None
            now = time.monotonic()
            if (last[0] is None or now - last[0] >= every) and before(screen):
                rp.tap(x, y)
                last[0] = now
            return None
        return rp.wait_for(lambda: self.app.alive() and tapped(), timeout)

    def scroll_until(self, point, what, timeout=20):
        """Scrolls up over `point`, at most a turn a second, until the screen
        shows `what`."""
        last = [None]

        def scrolled():
            if getattr(Screen(self.layout), what)():
                return True
            now = time.monotonic()
            if last[0] is None or now - last[0] >= 1.0:
                scroll_up(*self.layout[point])
                last[0] = now
            return None
        return rp.wait_for(lambda: self.app.alive() and scrolled(), timeout)

    def calls(self, path):
        return self.stand_in.calls_to(path)

    def clear_requests(self):
        self.stand_in._control("DELETE", "requests")

    def shot(self, name):
        self.app.screenshot(os.path.join(self.shots, "wordbook-home-program-%s-%s-%s.png"
                                         % (self.label.split(" ", 1)[1].replace(" ", "-"), name, self.layout["name"])))

    def close(self):
        rp.stop_run(self.app, self.stand_in, self.home)


def logged_out(check, run):
    name = run.label
    if not check(run.show("error"), "%s: a failing catalogue shows the error view" % name):
        return
    run.shot("error")
    check(is_white(Screen(run.layout).at("tab_bar")), "%s: the error view leaves the page usable" % name)
    run.stand_in.clear_rules()
    run.stand_in.add_rule({"path": CATALOGUE, "hold": HOLD})
    # The error view stays in sight while it fades out under the new
    # content, which takes the taps there: a slow frame must not get a
    # second tap. The page also retries by itself, so the content can take
    # the error view's place just as a tap lands; the login prompt such a
    # tap opens is closed again.
    retried = run.tap_until("retry", Screen.skeleton, Screen.error, every=5.0, dismiss=Screen.modal)
    if check(bool(retried), "%s: the retry brings the skeleton" % name):
        run.shot("skeleton")
    else:
        run.shot("no-skeleton")
        print("      catalogue calls: %s" % [(c["status"], c.get("time")) for c in run.calls(CATALOGUE)], flush=True)
    run.stand_in.release(HOLD)
    if not check(bool(run.sees("select_book")), "%s: without a current book the select-book card shows" % name):
        run.shot("no-select-book")
        return
    run.shot("select-book")
    check(any(call["status"] == 200 for call in run.calls(CATALOGUE)),
          "%s: the retried catalogue is answered" % name)
    check(run.calls(PROGRESS) == [] and run.calls(REVIEW) == [],
          "%s: no progress or review is asked for" % name)
    if check(bool(run.tap_until("user", Screen.modal, Screen.select_book)), "%s: the user entry opens the login prompt" % name):
        run.shot("login-prompt")
    else:
        run.shot("no-login-prompt")
    check(run.calls("childUser/getAllUserInfoList") == [], "%s: no account list is asked for" % name)


def guide(check, run):
    name = run.label
    for index in range(len(GUIDE_TARGETS)):
        step = rp.wait_for(lambda: run.app.alive() and Screen(run.layout).guide_step() == index, 20)
        if not check(step is True, "%s: the guide highlights %s at step %d" % (name, GUIDE_TARGETS[index], index + 1)):
            run.shot("guide-step-%d-missing" % (index + 1))
            return
        run.shot("guide-step-%d" % (index + 1))
        later = index + 1

        def moved_on(screen):
            return not screen.modal() if later == len(GUIDE_TARGETS) else screen.guide_step() == later
        run.tap_until(run.layout["guide"][index][1], moved_on, lambda screen: screen.guide_step() == index)
    check(rp.wait_for(lambda: rp.preferences(run.home).get("wordIndexStepsShow") == 2, 10) is True,
          "%s: the finished guide stores its done flag" % name)


def logged_in(check, run):
    name = run.label
    if check(run.show("skeleton"), "%s: the held catalogue shows the skeleton" % name):
        run.shot("skeleton")
    run.stand_in.release(HOLD)
    if not check(bool(run.sees("book") or run.sees("modal")), "%s: the book card follows" % name):
        run.shot("no-book")
        return
    run.shot("book")
    guide(check, run)
    # The guide may have scrolled the card's column; back to its top.
    back_on_top = run.scroll_until("study", "book")
    if not check(bool(back_on_top), "%s: the book card shows after the guide" % name):
        run.shot("no-book-after-guide")
        return
    run.shot("after-guide")

    if check(bool(run.tap_until("user", Screen.dropdown, Screen.book)), "%s: the user entry opens the account dropdown below it" % name):
        run.shot("dropdown")
        check(bool(run.calls("childUser/getAllUserInfoList")), "%s: the dropdown asks for the accounts" % name)
        rp.press_escape()
        check(bool(run.sees("book")), "%s: the dropdown closes" % name)

    pushed = run.tap_until("search", Screen.search_page, Screen.book)
    if not check(bool(pushed), "%s: the search entry pushes the word search page" % name):
        return
    run.clear_requests()
    if not check(bool(run.tap_until("back", Screen.book, Screen.search_page)), "%s: back returns to the home" % name):
        run.shot("no-return")
        return
    asked = rp.wait_for(lambda: run.app.alive() and run.calls(PROGRESS) and run.calls(REVIEW), 20)
    check(bool(asked), "%s: back on the home, progress and review are asked again" % name)
    check(run.calls(CATALOGUE) == [], "%s: the catalogue is not asked again" % name)
    run.shot("after-return")


def scroll_up(x, y):
    """One wheel turn up over window pixel (x, y)."""
    rp._XTST.XTestFakeMotionEvent(rp.DISPLAY, -1, rp.WINDOW_ORIGIN[0] + x, rp.WINDOW_ORIGIN[1] + y, 0)
    rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 4, 1, 0)
    rp._XTST.XTestFakeButtonEvent(rp.DISPLAY, 4, 0, 0)
    rp._X11.XFlush(rp.DISPLAY)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    failing = [{"path": CATALOGUE, "status": 500}]
    held_book = [{"path": CATALOGUE, "hold": HOLD,
                  "data": {"bookStageResultList": [], "textbookEnglish": CURRENT_BOOK, "topImage": ""}},
                 {"path": "childUser/getAllUserInfoList", "data": FAMILY}]
    with rp.session_keyring():
        for layout in rp.walked_sizes(LAYOUTS):
            for case, signed_in, rules in ((logged_out, False, failing), (logged_in, True, held_book)):
                run = Run(program, stand_in_program, port, shots, layout, signed_in, rules)
                try:
                    case(check, run)
                finally:
                    run.close()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
