#!/usr/bin/env python3
"""The resident set of the real movra along a walk through the wordbook,
against the API stand-in program, in a window of 1280 x 720.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session)
and a PulseAudio null sink of its own, so that the word page's sounds play.
The program starts logged in with a current book and walks twice, in two
starts: the first fills its caches (compiled shaders), as a pupil's earlier
starts have, and the second is measured. The walk:

  home        the book card
  search      the word search page, "orange" typed, its result listed
  word        the word page of the result, then each of its five steps
              (learn, read, practise, spell, write) from the step selector
  back        back on the search page, then on the home
  books       the textbook selection, another book of the catalogue chosen
  home again  the home of the chosen book

At each point, once the window holds still, it reads the program's resident
set (VmRSS of /proc/<pid>/status). It fails when the last home holds more
than the first home plus the picture memory cache's limit (90 MiB), or the
first home more than 1.8 times the bare Qt Quick page (bench/startup's floor
program, measured the same way in the same display, also on its second
start in home folders of its own).

Every wait is for something seen (a pixel, the stand-in's request log, the
stored preferences) with a limit. Screenshots go to the given folder.

usage: memory_walk_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import real_program as rp  # noqa: E402

MIB = 1024 * 1024
PICTURE_CACHE_LIMIT = 90 * MIB
BARE_PAGE_FACTOR = 1.8

TOKEN = "e2e-memory-token"
DOMAIN = "sd-1001"
CATALOGUE = "book/bookStageDataList"
CHOICE = "userBook/addChoice"
HOME_BOOK = "bookV2/getHomeBookInfo"
SEARCH = "bookV2/wordsSearchList"
WORD = "bookV2/wordsSearchDetail"
CURRENT_BOOK = {"autoId": 101, "bookCover": "{{baseUrl}}static/image/cover_101.png", "bookName": "三年级上册",
                "bookType": 1, "bookVersion": "新起点出版社", "grade": 3, "stageId": 1, "stageType": 1,
                "typeId": 11, "typeName": "新起点出版社", "wordsNum": 70}

# Window pixels at 1280 x 720: the home's search entry, its book card's
# "切换教材" tab and unit buttons, the back arrow of the pushed pages, the
# first search result, the word page's step selector (learn to write), the
# catalogue's second book (the first is the current one), its first cover
# and its photo bar.
POINTS = {
    "search": (600, 61), "tab": (640, 170), "study": (130, 470), "review": (500, 470), "back": (22, 22),
    "first_result": (20, 137),
    "steps": [(159, 69), (399, 69), (639, 69), (880, 69), (1120, 69)],
    "other_book": (640, 306), "first_cover": (30, 200), "photo_bar": (530, 689),
}


def is_orange(pixel):
    r, g, b = pixel
    return r > 235 and 100 < g < 215 and b < 80


def is_teal(pixel):
    r, g, b = pixel
    return r < 100 and g > 150 and b > 150


def px(name):
    return rp.Shot().window_at(*POINTS[name])


def shows_book():
    shot = rp.Shot()
    return all(is_orange(shot.window_at(*POINTS[name])) for name in ("tab", "study", "review"))


def shows_search_page():
    shot = rp.Shot()
    return all(not is_orange(shot.window_at(*POINTS[name])) and min(shot.window_at(*POINTS[name])) > 235
               for name in ("tab", "study", "review"))


def step_reached(index):
    """Whether the step selector shows step `index` reached (its circle filled)."""
    r, g, _ = rp.Shot().window_at(POINTS["steps"][index][0] - 8, POINTS["steps"][index][1])
    return r > 240 and g < 200


def shows_first_result():
    """The orange word of the first search result."""
    shot = rp.Shot()
    x0, y0 = POINTS["first_result"]
    return any(is_orange(shot.window_at(x, y)) for x in range(x0, x0 + 60) for y in range(y0 - 5, y0 + 5))


def shows_catalogue():
    return is_orange(px("photo_bar")) and is_teal(px("first_cover"))


def resident_parts(pid):
    """The resident set's figures of /proc/<pid>/status in bytes: VmRSS and
    its parts RssAnon, RssFile and RssShmem."""
    parts = {}
    with open("/proc/%d/status" % pid, encoding="ascii") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "RssAnon", "RssFile", "RssShmem"):
                parts[key] = int(value.split()[0]) * 1024
    if "VmRSS" not in parts:
        raise AssertionError("no VmRSS for %d" % pid)
    return parts


def largest_mappings(pid, count=8):
    """The `count` largest parts of the resident set by mapped file (the
    anonymous ones together), as (KiB, name), largest first."""
    kib = {}
    name = None
    with open("/proc/%d/smaps" % pid, encoding="utf-8", errors="replace") as f:
        for line in f:
            fields = line.split()
            if not fields[0].endswith(":"):
                name = fields[5] if len(fields) > 5 else "[anon]"
            elif fields[0] == "Rss:":
                kib[name] = kib.get(name, 0) + int(fields[1])
    return sorted(((value, key) for key, value in kib.items()), reverse=True)[:count]


def resident_bytes(pid):
    return resident_parts(pid)["VmRSS"]


def still():
    """Whether the window looks the same as at the last call."""
    now = rp.Shot().window_region(0, 0, 1280, 720)
    same = getattr(still, "last", None) == now
    still.last = now
    return same


def settled_resident(pid, alive):
    """The resident set once the window holds still and two readings of a
    still window agree within 1 MiB, at most 20 s (a shimmer never holds
    still: then the last reading)."""
    readings = [resident_bytes(pid)]

    def steady():
        if not alive():
            return None
        if not still():
            return None
        readings.append(resident_bytes(pid))
        return abs(readings[-1] - readings[-2]) < MIB
    rp.wait_for(steady, 20)
    return readings[-1]


def bare_page_resident(floor, home):
    """The resident set of the bare page once its first frame is shown, in
    its own home folders, whose caches (compiled shaders) a first start
    filled, as movra's are for the walk."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", HOME=home, XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"))
    env.pop("MOVRA_STARTUP_PROBE", None)
    # Without --stay it quits after its first frame.
    subprocess.run([floor], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    process = subprocess.Popen([floor, "--stay"], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True)
    try:
        line = process.stdout.readline()
        if not line.startswith("movra-startup-probe"):
            raise AssertionError("the bare page showed no first frame (%r)" % line)
        return settled_resident(process.pid, lambda: process.poll() is None)
    finally:
        process.terminate()
        process.wait(10)


class Walk:
    def __init__(self, check, program, stand_in, shots):
        self.check, self.program, self.stand_in, self.shots = check, program, stand_in, shots

    def alive(self):
        return self.app.alive()

    def calls(self, path):
        return self.app.alive() and self.stand_in.calls_to(path)

    def shot(self, name):
        self.app.screenshot(os.path.join(self.shots, "memory-walk-%s.png" % name))

    def measure(self, name):
        value = settled_resident(self.app.process.pid, self.alive)
        if not self.recording:
            return value
        parts = resident_parts(self.app.process.pid)
        print("rss   %-12s %7.1f MiB  (anonymous %.1f, files %.1f, shared %.1f)"
              % (name, value / MIB, parts.get("RssAnon", 0) / MIB, parts.get("RssFile", 0) / MIB,
                 parts.get("RssShmem", 0) / MIB), flush=True)
        self.shot(name)
        if name in ("home", "home-last"):
            for kib, mapping in largest_mappings(self.app.process.pid):
                print("        %-12s %7.1f MiB  %s" % ("", kib / 1024, mapping), flush=True)
        return value

    def tap_until(self, point, effect, timeout=20, every=2.0):
        x, y = POINTS[point] if isinstance(point, str) else point
        return rp.tap_until(x, y, lambda: self.alive() and effect(), timeout, every)

    def run(self, prepare):
        check = self.check
        self.home = tempfile.mkdtemp(prefix="movra-e2e-memory-")
        preferences = {"privacy_agreed": True, "auth_token": TOKEN, "domain_key": DOMAIN, "nick_name": "林小明",
                       "wordIndexStepsShow": 2, "wordDetailsStepsShow": 2}
        try:
            # A first start walks the same way and fills the program's caches
            # (every page's compiled shaders), as a pupil's
            # earlier starts have; the start after it is measured.
            for self.recording in (False, True):
                rp.write_preferences(self.home, preferences)
                prepare()
                self.app = rp.Movra(self.program, self.home)
                try:
                    first_home = self.walk(check)
                finally:
                    self.app.stop()
                if first_home is None:
                    return None
            return first_home
        finally:
            shutil.rmtree(self.home, ignore_errors=True)

    def home_shown(self):
        for _ in range(6):
            self.app.resize(1280, 720)
            if rp.wait_for(lambda: self.alive() and shows_book(), 5):
                return True
        return False

    def walk(self, check):
        if not check(self.home_shown(), "the home shows the book card"):
            self.shot("no-home")
            return None
        first_home = self.measure("home")

        if not check(bool(self.tap_until("search", shows_search_page)), "the search entry opens the search page"):
            return first_home
        rp.type_text("orange")
        listed = rp.wait_for(lambda: self.calls(SEARCH) and shows_first_result(), 20)
        check(bool(listed), "the typed word is listed")
        self.measure("search")

        opened = self.tap_until("first_result", lambda: self.calls(WORD), 30, every=3.0)
        if not check(bool(opened), "the first result opens its word page"):
            self.shot("no-word")
            return first_home
        for index, name in enumerate(("learn", "read", "practise", "spell", "write")):
            reached = self.tap_until(POINTS["steps"][index], lambda: step_reached(index), 20, every=3.0)
            check(reached is True, "the step selector opens the %s step" % name)
            self.measure("word-" + name)

        check(bool(self.tap_until("back", lambda: not step_reached(0) and not shows_book(), 20, every=3.0)),
              "back leaves the word page")
        check(bool(self.tap_until("back", shows_book, 20, every=3.0)), "back again returns to the home")
        self.measure("home-back")

        if not check(bool(self.tap_until("tab", shows_catalogue, 30, every=3.0)),
                     "切换教材 opens the textbook catalogue"):
            self.shot("no-catalogue")
            return first_home
        self.measure("books")
        chosen = self.tap_until("other_book", lambda: self.calls(CHOICE), 30, every=8.0)
        check(bool(chosen), "a tap on the catalogue's second book sends its choice")
        home_again = rp.wait_for(lambda: self.alive() and shows_book(), 30)
        check(bool(home_again), "the choice leads back to the home")
        last = self.measure("home-last")
        check(not self.recording or last <= first_home + PICTURE_CACHE_LIMIT,
              "the last home holds at most the first home plus 90 MiB (%.1f MiB against %.1f MiB)"
              % (last / MIB, (first_home + PICTURE_CACHE_LIMIT) / MIB))
        return first_home


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    floor = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(program))), "bench", "startup",
                         "startup_floor")
    if not os.path.exists(floor):
        sys.exit("no %s: build the target startup_floor" % floor)
    check = rp.Checks()
    with rp.session_keyring():
        with rp.SoundServer():
            floor_home = tempfile.mkdtemp(prefix="movra-e2e-floor-")
            try:
                bare = bare_page_resident(floor, floor_home)
            finally:
                shutil.rmtree(floor_home, ignore_errors=True)
            print("rss   %-12s %7.1f MiB" % ("bare page", bare / MIB), flush=True)
            with rp.StandIn(stand_in_program, port) as stand_in:
                def current_book_once():
                    stand_in.clear_rules()
                    stand_in.clear_requests()
                    stand_in.add_rule({"path": CATALOGUE, "data": {"bookStageResultList": [],
                                                                   "textbookEnglish": CURRENT_BOOK, "topImage": ""},
                                       "times": 1})
                first_home = Walk(check, program, stand_in, shots).run(current_book_once)
            if first_home is not None:
                check(first_home <= BARE_PAGE_FACTOR * bare,
                      "the logged-in home holds at most 1.8 times the bare page (%.1f MiB against %.1f MiB)"
                      % (first_home / MIB, BARE_PAGE_FACTOR * bare / MIB))
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
