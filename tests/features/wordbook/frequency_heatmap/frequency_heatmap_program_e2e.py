#!/usr/bin/env python3
"""The real movra's heat map ("/wordbook/frequency-heatmap") against the
API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own (a cell's tap sounds its word). The
home's current book is the stand-in's exam book 901 (230 words in
CSS-gradient, hex and unreadable colours), named by a catalogue rule. Each
case is a program run of its own against a fresh stand-in:

  logged out  (400 x 800) the page's location leads to the login page and
              the words are never asked for
  grid        (every window size) the home's "考频热力图" opens the page,
              which asks for book 901's words with startWordsId 0 and
              pageSize 100; a cell's tap selects it (the solid red with the
              check mark), fetches its voice and plays it; scrolled down,
              the next page is asked after the 100th word (startWordsId
              90100); a filter's menu opens and its second option asks for
              the words again with the new value; the list mode asks for
              pages of 20, and a row's tap expands it (the orange border)
  error       (1280 x 720, then resized to the others) a refused word
              list: the error view

The cells are found by their colours down the first column, the selected
one by the theme's red; the home's action, the filters and the mode switch
by points per window size. Taps repeat until their effect shows.
Screenshots go to the given folder.

usage: frequency_heatmap_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

WORDS = "wordExam/getBookWordExamListByPage"
VOICE = "static/audio/apple.mp3"
LOCATION = "/wordbook/frequency-heatmap?bookId=901"
CATALOGUE = "book/bookStageDataList"
EXAM_BOOK = {"autoId": 901, "bookCover": "", "bookName": "中考词汇", "bookType": 1, "bookVersion": "考试",
             "grade": 9, "stageId": 3, "stageType": 1, "typeId": 11, "typeName": "考试", "wordsNum": 230}
SIZES = ((400, 800), (800, 1280), (1280, 720))
SELECTED = b"\xff\x50\x32"   # a selected cell
ORANGE = (249, 132, 58)      # the error view's and the login page's buttons, the expanded row's border

# Window points: the home card's "考频热力图" and its "单元学习" button; the
# first filter's face and its menu's second option; "列表模式" in the title.
TAPS = {
    (400, 800): {"heatmap": (170, 225), "unit": (197, 278), "filter": (70, 62), "option": (60, 146),
                 "list": (245, 20)},
    (800, 1280): {"heatmap": (330, 330), "unit": (225, 447), "filter": (117, 67), "option": (88, 170),
                  "list": (447, 18)},
    (1280, 720): {"heatmap": (342, 358), "unit": (242, 477), "filter": (125, 62), "option": (103, 147),
                  "list": (687, 18)},
}


def near(pixel, colour, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def cell_colour(pixel):
    """A cell's fill: saturated (the gradients, the hex blue), not white."""
    return max(pixel) - min(pixel) >= 40


def starts_after(stages, first, starts):
    """Whether the first call with a new stage asks from the first word."""
    changed = [i for i, v in enumerate(stages) if v not in first]
    return bool(changed) and starts[changed[0]] == 0


class Sounds:
    """The sound server's new playback streams, counted from `pactl
    subscribe`'s events, so a short sound is not missed between looks."""

    def __init__(self):
        fd, self.path = tempfile.mkstemp(prefix="movra-e2e-sounds-")
        self.process = subprocess.Popen(["pactl", "subscribe"], stdout=fd, stderr=subprocess.DEVNULL)
        os.close(fd)

    def count(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return sum(1 for line in f if "'new' on sink-input" in line)

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        os.remove(self.path)


def filled_button(picture):
    """A button filled with ORANGE, at least 60 x 20, in the middle of the
    window (the error view's "重试", the login page's "提交"; not while a
    page slides in): its box, or None. The loading picture's orange
    outline is hollow."""
    for left, top, right, bottom in picture.blobs(bytes(ORANGE), 400):
        if right - left < 60 or bottom - top < 20 or abs((left + right) // 2 - picture.size[0] // 2) > 8:
            continue
        inner = [(left + (right - left) * i // 4, top + (bottom - top) * j // 4) for i in (1, 3) for j in (1, 3)]
        if all(picture.at(x, y) == ORANGE for x, y in inner):
            return (left, top, right, bottom)
    return None


class Page(rp.WindowPicture):
    def cells(self):
        """The cells down the first column, (top, bottom) each, between the
        head and the study bar."""
        w, h = self.size
        x = int(w * 0.05 + w * 0.9 / 8)
        runs, start = [], None
        for y in range(h // 8, h - h // 10):
            inside = cell_colour(self.at(x, y)) or self.at(x, y)[:3] == tuple(SELECTED)
            if inside and start is None:
                start = y
            elif not inside and start is not None:
                if y - start >= h // 20:
                    runs.append((start, y))
                start = None
        return runs

    def selected(self):
        found = self.box(SELECTED)
        return found if found and found[2] - found[0] >= self.size[0] // 12 else None

    def home(self, taps):
        """The home card's orange "单元学习"."""
        r, g, b = self.at(*taps["unit"])
        return r > 235 and 90 < g < 215 and b < 80

    def menu_open(self, taps):
        """The menu's white card left of its second option's label, over
        the first cells."""
        x, y = taps["option"]
        return all(min(self.at(x - dx, y)) >= 250 for dx in range(25, 36))

    def expanded_row(self):
        """The orange border of an expanded row: a line across the list."""
        w = self.size[0]
        return [b for b in self.blobs(bytes(ORANGE), 100) if b[2] - b[0] >= w * 0.8] != []

    def orange_button(self):
        """A wide patch of the buttons' orange: the login page's "提交" or
        the error view's "重试"."""
        return filled_button(self)


class Run(rp.ProgramRun):
    """A logged-in run whose home's book is the exam book, its guides
    done, at `location` (the home when None)."""

    def __init__(self, check, program, stand_in, size, shots, location=None, rules=()):
        stand_in.add_rule({"path": CATALOGUE,
                           "data": {"bookStageResultList": [], "textbookEnglish": EXAM_BOOK, "topImage": ""}})
        for rule in rules:
            stand_in.add_rule(rule)
        self.check, self.stand_in, self.size, self.shots = check, stand_in, size, shots
        self.name, self.view = "frequency-heatmap", Page
        self.home = tempfile.mkdtemp(prefix="movra-e2e-heatmap-")
        rp.write_preferences(self.home, {"privacy_agreed": True, "auth_token": "e2e-heatmap-token",
                                         "wordIndexStepsShow": 2, "wordDetailsStepsShow": 2})
        self.app = rp.Movra(program, self.home, [location] if location else [])
        self.taps = TAPS[size]

    def words_asked(self, name):
        return self.asked(WORDS, name)

    def word_calls(self):
        return len(self.stand_in.calls_to(WORDS))


def grid_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, rp.StandIn(stand_in_program, port), size, shots)
    sounds = Sounds()
    try:
        run.start(lambda p: p.home(run.taps))
        grid = run.tap_until(run.taps["heatmap"], lambda p: run.word_calls() and len(p.cells()) >= 2, 40, every=4)
        if not run.says(bool(grid), "the home's heat map action opens the grid"):
            run.shot("no-grid")
            return
        books, starts, sizes = run.words_asked("bookId"), run.words_asked("startWordsId"), run.words_asked("pageSize")
        run.says(books[:1] == [901] and starts[:1] == [0] and sizes[:1] == [100],
                 "the grid asks for the home book's first 100 words %s %s %s" % (books, starts, sizes))

        top, bottom = grid.cells()[0]
        w, h = size
        heard = sounds.count()
        chosen = run.tap_until((int(w * 0.05 + w * 0.9 / 8), (top + bottom) // 2),
                               lambda p: p.selected() and run.stand_in.calls_to(VOICE), 30, every=3.0)
        run.says(bool(chosen), "a cell's tap selects it and fetches its voice")
        if chosen:
            run.shot("grid-selected", chosen)
        run.says(bool(rp.wait_for(lambda: sounds.count() > heard, 20)), "the tapped cell's word plays")

        more = rp.wait_for(lambda: (rp.wheel(w // 2, h // 2, 5) or True) and run.app.alive()
                           and run.word_calls() >= 2, 60)
        starts = run.words_asked("startWordsId")
        run.says(bool(more) and starts[1:2] == [90100],
                 "scrolled down, the grid asks for the page after the 100th word %s" % starts)
        scrolled = run.until(lambda p: len(p.cells()) >= 2, 10)
        run.shot("grid-scrolled", scrolled)

        menu = run.tap_until(run.taps["filter"], lambda p: p.menu_open(run.taps), 20, every=3.0)
        if run.says(bool(menu), "the first filter's menu opens"):
            run.shot("filter-open", menu)
        # The stage filter's value goes out as frequencyType; the grid may
        # still be asking for the pages it scrolled through.
        first = run.words_asked("frequencyType")[:1]
        last = [0.0]

        def pick():
            """Taps the option while the menu shows, else the filter again
            (a tap that lands while the menu opens closes it)."""
            if any(v not in first for v in run.words_asked("frequencyType")):
                return True
            if time.monotonic() - last[0] >= 3.0:
                page = run.seen(lambda p: True)
                rp.tap(*run.taps["option" if page.menu_open(run.taps) else "filter"])
                last[0] = time.monotonic()
            return False

        picked = rp.wait_for(pick, 40)
        stages = run.words_asked("frequencyType")
        run.says(bool(picked) and starts_after(stages, first, run.words_asked("startWordsId")),
                 "the filter's pick asks for the first words again with its value %s" % stages)
        run.until(lambda p: len(p.cells()) >= 2, 20)

        calls = run.word_calls()
        listed = run.tap_until(run.taps["list"], lambda p: run.word_calls() > calls, 30, every=3.0)
        sizes = run.words_asked("pageSize")
        run.says(bool(listed) and sizes[-1:] == [20], "the list mode asks for pages of 20 %s" % sizes)
        rows = run.until(lambda p: not p.cells() or True, 5)
        run.shot("list", rows)
        expanded = run.tap_until((w // 3, h // 2), lambda p: p.expanded_row(), 30, every=3.0)
        if run.says(bool(expanded), "a row's tap expands it"):
            run.shot("list-expanded", expanded)
    finally:
        sounds.stop()
        run.stop()


def error_case(check, program, stand_in_program, port, size, shots):
    run = Run(check, program, rp.StandIn(stand_in_program, port), size, shots, LOCATION,
              [{"path": WORDS, "code": 500, "msg": "busy"}])
    try:
        run.start(lambda p: bool(run.stand_in.calls_to(WORDS)))
        # The view at this size, then at the others by resizing the window.
        for other in (size,) + tuple(s for s in SIZES if s != size):
            run.app.resize(*other)
            run.size = other
            shown = run.until(lambda p: len(p.cells()) < 2 and p.orange_button() is not None, 30)
            run.says(bool(shown), "a refused word list shows the error view")
            run.shot("error", shown)
    finally:
        run.stop()


def logged_out_case(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    home = tempfile.mkdtemp(prefix="movra-e2e-heatmap-out-")
    rp.write_preferences(home, {"privacy_agreed": True})
    app = rp.Movra(program, home, [LOCATION])
    try:
        login = None
        for _ in range(8):
            app.resize(*size)
            login = rp.wait_for(lambda: app.alive() and Page(size).orange_button() and Page(size), 4)
            if login:
                break
        if login:
            login.save(os.path.join(shots, "frequency-heatmap-program-logged-out-%dx%d.png" % size))
        else:
            app.screenshot(os.path.join(shots, "frequency-heatmap-program-logged-out-%dx%d.png" % size))
        check(bool(login) and len(login.cells()) < 2 and stand_in.calls_to(WORDS) == [],
              "logged out, the heat map's location leads to the login page and asks for no words (%dx%d)" % size)
    finally:
        rp.stop_run(app, stand_in, home)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        logged_out_case(check, program, stand_in_program, port, SIZES[0], shots)
        for size in rp.walked_sizes(SIZES):
            grid_case(check, program, stand_in_program, port, size, shots)
        error_case(check, program, stand_in_program, port, SIZES[2], shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
