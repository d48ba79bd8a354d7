#!/usr/bin/env python3
"""The real movra on "/wordbook/phonics-linkage" against the API stand-in
program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own so that the page's clips play. At
1280 x 720 and 800 x 1280 (with big words; 400 x 800 too with
MOVRA_E2E_SIZES=all), each case a program run against a fresh stand-in:

  learn step  the word-learning page of cake (unit 5 of book 102), its
              "自然拼读" study and the "联动" tile: the linkage page shows
              cake's four pieces with the bracket from "a" to "e"; a tap on
              "a" plays its clip ("assets/man/a.mp3") and both lists are
              asked again for "a"; "点击查看更多单词" asks each list for its
              second page; a card tap selects it and plays its word; the
              lesson picture opens the video (the stand-in serves it)
  deep link   a hand-made start-up location of cake's split whose "k" names
              the clip "../mp3/game/bk": the book list fails (the error
              view), its retry is held (the loading view), then the tap on
              "k" selects it and reloads the lists but plays nothing

Asset clips are copied into the program's temporary folder the first time
they play, which tells which piece clips were played; word clips are told
by the stand-in's log. The states are told apart by the colours the page
draws (the pieces' letters, the selected tile and card, the bracket, the
retry button). The deep link runs at 1280 x 720 only (at every size with
MOVRA_E2E_SIZES=all). Taps repeat until their effect shows. Screenshots go to the
given folder.

usage: phonics_linkage_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import base64
import glob
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

BOOK_LIST = "superPhonics/detailBookWordList"
OTHER_LIST = "superPhonics/detailNotBookWordList"
DETAIL = "bookV2/getBookCourseWordsDetail"
VIDEO = "static/video/landscape.mp4"
COURSE = 1025
WORD_LOCATION = ("/wordbook/detail?type=2&bookId=102&courseId=%d&wordsType=1&wordsBasicId=%d&unitTitle=Unit%%205"
                 % (COURSE, dict(rp.sample_word_ids(COURSE))["cake"]))
ESCAPING_CLIP = "../mp3/game/bk"

# The pieces' letter colours (cake: c, a, k, e), as the page draws them.
PIECES = [b"\x1e\x88\xe5", b"\xef\x53\x50", b"\x66\xbb\x6a", b"\xff\xa7\x26"]
SELECTED_TILE = b"\xff\xe6\xd6"   # a highlighted tile's letter cell
ORANGE = b"\xf9\x84\x3a"          # the selected card's border, the "联动" tile, the retry button
SELECTED_CARD = b"\xfe\xf5\xef"   # the selected card's ground
BRACKET = (0xFF, 0x70, 0x43)      # cake's link colour
GREY = b"\x66\x66\x66"           # the load-more text, transcriptions
TINT = b"\xf7\xf7\xf7"           # a card's right half
LESSON = b"\xff\x8d\x00"         # the lesson video's picture

# Window sizes, whether big words are on, and the "自然拼读" toggle of the
# learn step.
SIZES = [((400, 800), False, (273, 383)), ((800, 1280), True, (530, 546)), ((1280, 720), False, (521, 491))]


def near(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def _grey(pixel):
    """A pixel of grey text: grey and between the texts' dark and the
    grounds' light."""
    r, g, b = pixel
    return 90 <= r <= 160 and abs(r - g) <= 8 and abs(g - b) <= 8


def split_data(escaping=False):
    """cake's phonics split as the stand-in's learn step hands it over, in
    the route's encoding; with `escaping` the "k" names a clip outside its
    folder."""
    colours = ["#42A5F5", "#EF5350", "#66BB6A", "#FFA726"]
    pieces = []
    for i, (letters, symbol) in enumerate((("c", "k"), ("a", "eɪ"), ("k", "k"), ("e", ""))):
        clip = letters if symbol else ""
        if escaping and letters == "k":
            clip = ESCAPING_CLIP
        pieces.append({"letterIndex": [i], "letterSymbol": symbol, "letterSymbolFile": clip,
                       "letterSymbolShow": symbol, "searchWordsLetter": letters, "wordsLetter": letters,
                       "wordsSymbolColor": colours[i]})
    split = {"letterSplitDataList": pieces, "lineList": [{"lineColor": "#FF7043", "lineIndex": [1, 3]}],
             "phonetic": "keɪk", "wordVoice": "{{baseUrl}}static/audio/word_cake.mp3"}
    text = base64.urlsafe_b64encode(json.dumps(split, ensure_ascii=False).encode()).decode()
    return "/wordbook/phonics-linkage?phonicsSplitData=%s&wordName=cake&bookId=102&type=2" % text


class Page(rp.WindowPicture):
    """The linkage page (or the learn step before it) as one screenshot
    showed it."""

    def pieces(self):
        """The centres of the four pieces' letters, left to right, or []: the
        lowest row of the upper two thirds where all four colours stand
        (the learn step's headword above them is coloured too)."""
        w, h = self.size
        found = [self._rows_of(colour, h * 2 // 3) for colour in PIECES]
        for y in sorted(found[0], reverse=True):
            near_rows = [min(rows, key=lambda r: abs(r - y), default=None) for rows in found]
            if all(r is not None and abs(r - y) <= 6 for r in near_rows):
                centres = [(found[i][r], r) for i, r in enumerate(near_rows)]
                xs = [x for x, _ in centres]
                return centres if xs == sorted(xs) else []
        return []

    def _rows_of(self, colour, bottom):
        """The patches of pixels of `colour` above `bottom` (pixels at most
        6 apart), as each patch's middle row to its middle x."""
        cells = {}
        for y in range(0, bottom):
            for x in rp._aligned(self.rows[y], colour):
                cells.setdefault((x // 6, y // 6), []).append((x, y))
        found = {}
        seen = set()
        for start in cells:
            if start in seen:
                continue
            seen.add(start)
            todo, points = [start], []
            while todo:
                cx, cy = todo.pop()
                points += cells[(cx, cy)]
                for other in ((cx + dx, cy + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    if other in cells and other not in seen:
                        seen.add(other)
                        todo.append(other)
            if len(points) >= 3:
                xs, ys = [x for x, _ in points], [y for _, y in points]
                found[(min(ys) + max(ys)) // 2] = (min(xs) + max(xs)) // 2
        return found

    def selected_tiles(self):
        """Which pieces stand on a highlighted tile."""
        return [i for i, (x, y) in enumerate(self.pieces())
                if self.box(SELECTED_TILE, max(0, x - 30), max(0, y - 30), x + 30, y + 30, 1)]

    def bracket(self):
        """The longest run of the link colour along a row below the letters,
        (left, right, y), or None."""
        pieces = self.pieces()
        if not pieces:
            return None
        best = None
        for y in range(pieces[0][1], min(self.size[1], pieces[0][1] + self.size[1] // 3)):
            row = self.rows[y]
            run = 0
            for x in range(self.size[0]):
                if near(row[3 * x:3 * x + 3], BRACKET, 40):
                    run += 1
                    if not best or run > best[1] - best[0]:
                        best = (x - run + 1, x, y)
                else:
                    run = 0
        return best

    def bracket_spans(self, first, last):
        """Whether the bracket runs from piece `first` to piece `last`."""
        pieces, found = self.pieces(), self.bracket()
        if not pieces or not found:
            return False
        slack = (pieces[1][0] - pieces[0][0]) // 2
        return abs(found[0] - pieces[first][0]) <= slack and abs(found[1] - pieces[last][0]) <= slack

    def selected_card(self):
        """The centre of the selected card (its orange border around its
        pale ground), or None."""
        grounds = [b for b in self.blobs(SELECTED_CARD, minimum=400) if b[2] - b[0] > self.size[0] // 4]
        return ((grounds[0][0] + grounds[0][2]) // 2, (grounds[0][1] + grounds[0][3]) // 2) if grounds else None

    def linkage_tile(self):
        """The learn step's "联动" tile: the right-most orange box on the
        pieces' rows, right of the last piece; its centre, or None."""
        pieces = self.pieces()
        if not pieces:
            return None
        x, y = pieces[-1]
        boxes = [b for b in self.blobs(ORANGE, minimum=60) if b[0] > x and b[1] <= y <= b[3]]
        if not boxes:
            return None
        box = max(boxes, key=lambda b: b[0])
        return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)

    def more_buttons(self):
        """The load-more buttons in view: bands of rows whose grey text
        stands only in the middle, wider than 50 pixels ("点击查看更多单词";
        a card's row has text near its edges). Their centres, top first."""
        w, h = self.size
        rows = []
        for y in range(h):
            row = self.rows[y]
            xs = [x for x in range(w) if _grey(row[3 * x:3 * x + 3])]
            if xs and xs[-1] - xs[0] > 50 and xs[0] > w // 2 - 100 and xs[-1] < w // 2 + 100:
                rows.append(y)
        bands = []
        for y in rows:
            if bands and y - bands[-1][1] <= 3:
                bands[-1][1] = y
            else:
                bands.append([y, y])
        return [(w // 2, (a + b) // 2) for a, b in bands if b - a >= 5]

    def lesson_picture(self):
        """The centre of the lesson video's picture, or None."""
        return self.centre(LESSON, minimum=10)

    def card(self):
        """The centre of a card wholly in view: the widest patch of the
        tinted right half of an unselected card; None when there is none."""
        w, h = self.size
        halves = [b for b in self.blobs(TINT, minimum=400) if b[2] - b[0] > w // 5 and b[3] - b[1] > 30
                  and b[1] > 0 and b[3] < h - 1]
        if not halves:
            return None
        left, top, right, bottom = halves[0]
        return (left - (right - left) // 2, (top + bottom) // 2)

    def retry(self):
        """The error view's retry button: a box filled with orange in the
        middle of the window (not the home's buttons while the page slides
        in), or None."""
        w = self.size[0]
        for left, top, right, bottom in self.blobs(ORANGE, minimum=300):
            if right - left < 60 or bottom - top < 20 or abs((left + right) // 2 - w // 2) > 8:
                continue
            inner = [(left + (right - left) * i // 4, top + (bottom - top) * j // 4) for i in (1, 3) for j in (1, 3)]
            if all(self.at(x, y) == tuple(ORANGE) for x, y in inner) and not self.pieces():
                return (left, top, right, bottom)
        return None


class Run(rp.ProgramRun):
    """One program run at one window size against a fresh stand-in, with a
    temporary folder of its own (where played asset clips are copied)."""

    def __init__(self, check, program, stand_in, size, big, shots, location):
        # ProgramRun's fields, with big words in the preferences and the
        # temporary folder in the program's environment.
        self.check, self.stand_in, self.size, self.shots, self.view = check, stand_in, size, shots, Page
        self.name = "phonics-linkage" + ("-big" if big else "")
        self.home = tempfile.mkdtemp(prefix="movra-e2e-linkage-")
        self.tmp = tempfile.mkdtemp(prefix="movra-e2e-linkage-tmp-")
        preferences = {"privacy_agreed": True, "auth_token": "e2e-linkage-token", "wordDetailsStepsShow": 2}
        if big:
            preferences["showBigWords"] = True
        rp.write_preferences(self.home, preferences)
        self.app = rp.Movra(program, self.home, [location], {"TMPDIR": self.tmp})

    def page(self):
        return self.seen(lambda p: True)

    def played_assets(self):
        """The asset clips the program has played so far, as
        "folder/name.mp3" below "assets"."""
        found = []
        for assets in glob.glob(os.path.join(self.tmp, "movra-audio-*", "assets")):
            found += [os.path.relpath(path, assets) for path in glob.glob(os.path.join(assets, "**", "*.mp3"),
                                                                          recursive=True)]
        return sorted(found)

    def forget_played(self):
        for folder in glob.glob(os.path.join(self.tmp, "movra-audio-*", "assets")):
            shutil.rmtree(folder, ignore_errors=True)

    def list_calls(self, path):
        return [(rp.call_argument(c, "monogramName"), rp.call_argument(c, "pageNo")) for c in self.stand_in.calls_to(path)]

    def clips(self):
        return [c["path"] for c in self.stand_in.requests() if c["path"].startswith("static/audio/word_")]

    def stop(self):
        super().stop()
        shutil.rmtree(self.tmp, ignore_errors=True)


def board_shown(page):
    return len(page.pieces()) == 4 and page.bracket_spans(1, 3)


def learn_step_case(check, program, stand_in_program, port, size, big, toggle, shots):
    run = Run(check, program, rp.StandIn(stand_in_program, port), size, big, shots, WORD_LOCATION)
    try:
        # cake's learn step, then its phonics study with the "联动" tile.
        run.start(lambda p: p.count(PIECES[0]) > 200)
        study = run.tap_until(toggle, lambda p: p.linkage_tile(), 30)
        if not run.says(bool(study), "cake's phonics study shows the \"联动\" tile"):
            run.shot("no-linkage-tile")
            return
        board = run.tap_until(study.linkage_tile(), lambda p: board_shown(p) and p.selected_tiles() == [0]
                              and run.stand_in.calls_to(OTHER_LIST), 30, every=3.0)
        asked = (run.list_calls(BOOK_LIST), run.list_calls(OTHER_LIST))
        if not run.says(bool(board) and asked == ([("c", 1)], [("c", 1)]),
                        "\"联动\" opens the linkage page: cake's pieces, \"c\" selected, the bracket from \"a\" "
                        "to \"e\", both lists asked for \"c\" %s" % (asked,)):
            run.shot("no-board")
            return
        run.shot("board", board)
        lists_case(run, board)
    finally:
        run.stop()


def lists_case(run, board):
    # "a": its clip plays and both lists are asked again for it. The learn
    # step has played the pieces' clips: their copies go, so that a new play
    # shows as a new copy.
    run.forget_played()
    run.stand_in.clear_requests()
    a = board.pieces()[1]
    selected = run.tap_until(a, lambda p: p.selected_tiles() == [1, 3] and "man/a.mp3" in run.played_assets()
                             and run.stand_in.calls_to(OTHER_LIST), 30, every=3.0)
    asked = (run.list_calls(BOOK_LIST), run.list_calls(OTHER_LIST))
    run.says(bool(selected) and asked == ([("a", 1)], [("a", 1)]),
             "a tap on \"a\" lights \"a\" with \"e\", plays assets/man/a.mp3 and asks both lists for \"a\" %s %s"
             % (asked, run.played_assets()))
    if not selected:
        run.shot("no-selection")
        return
    run.shot("piece-a", selected)

    # "点击查看更多单词" of the book's list: held, it reads "加载中..."; then
    # the other list's.
    run.stand_in.add_rule({"path": BOOK_LIST, "hold": "more", "times": 1})
    button = scroll_to_button(run)
    held = button and run.tap_until(button, lambda p: run.stand_in.waiting_at("more") == 1, 30, every=3.0)
    if held:
        run.shot("loading-more")
    run.stand_in.release("more")
    # A held call shows in the log once it has been answered.
    run.until(lambda p: len(run.list_calls(BOOK_LIST)) >= 2, 10)
    run.says(bool(held) and run.list_calls(BOOK_LIST)[1:] == [("a", 2)],
             "the book list's button asks for its second page %s" % run.list_calls(BOOK_LIST))
    # The book list now has all its words: the next button is the other list's.
    button = held and run.until(lambda p: len(run.list_calls(BOOK_LIST)) == 2
                                and run.stand_in.waiting_at("more") == 0, 30) and scroll_to_button(run)
    other = button and run.tap_until(button, lambda p: len(run.list_calls(OTHER_LIST)) == 2, 30, every=3.0)
    run.says(bool(other) and run.list_calls(OTHER_LIST)[1:] == [("a", 2)],
             "the other list's button asks for its second page %s" % run.list_calls(OTHER_LIST))

    # A card: selected, and its word sounds.
    before = run.clips()
    card = run.page().card()
    chosen = card and run.tap_until(card, lambda p: p.selected_card() and len(run.clips()) > len(before), 30,
                                    every=3.0)
    run.says(bool(chosen), "a tap on a card selects it and plays its word %s" % run.clips()[len(before):])
    if chosen:
        run.shot("card", chosen)

    # The lesson picture at the board's top-right opens the video.
    w, h = run.size

    def at_top(p):
        if p.lesson_picture() and len(p.pieces()) == 4:
            return True
        rp.wheel(w // 2, h * 3 // 4, -3)
        return False

    top = run.until(at_top, 30)
    if not run.says(bool(top), "the board shows again at the top"):
        return
    # The wheel's scroll runs on for a while: the picture is tapped once it
    # stands where the previous look saw it.
    seen_at = [None]

    def still(p):
        found = p.lesson_picture()
        steady = found is not None and found == seen_at[0]
        seen_at[0] = found
        return steady

    steady = run.until(still, 20)
    point = steady.lesson_picture() if steady else top.lesson_picture()
    opened = run.tap_until(point, lambda p: run.stand_in.calls_to(VIDEO) and p.dimmed([(5, 30), (w - 5, 30)]),
                           30, every=3.0)
    run.says(bool(opened), "the lesson picture opens the video over the page (the stand-in serves it)")
    run.shot("video" if opened else "no-video", opened)


def scroll_to_button(run):
    """Turns the wheel over the lists until a load-more button shows in the
    lower part of the window; its centre, or None."""
    w, h = run.size

    def shown(p):
        buttons = [b for b in p.more_buttons() if b[1] > h // 4]
        if buttons:
            return True
        rp.wheel(w // 2, h * 3 // 4, 1)
        return False

    if not run.until(shown, 30):
        return None
    # The wheel's scroll runs on: the button is tapped once it stands where
    # the previous look saw it.
    seen_at = [None]

    def still(p):
        buttons = [b for b in p.more_buttons() if b[1] > h // 4]
        steady = bool(buttons) and buttons[0] == seen_at[0]
        seen_at[0] = buttons[0] if buttons else None
        return steady

    found = run.until(still, 20)
    return seen_at[0] if found else None


def deep_link_case(check, program, stand_in_program, port, size, big, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    # The book list fails until the retry: the start-up page can be built
    # again while the window takes its size, which loads it again.
    stand_in.add_rule({"path": BOOK_LIST, "code": 500, "msg": "服务器开小差了"})
    run = Run(check, program, stand_in, size, big, shots, split_data(escaping=True))
    try:
        failed = run.start(lambda p: p.retry() is not None)
        run.shot("error", failed)
        run.says(len(run.list_calls(BOOK_LIST)) >= 1, "a failing first load shows the error view")
        stand_in.clear_rules()
        stand_in.add_rule({"path": BOOK_LIST, "hold": "load", "times": 1})
        box = failed.retry()
        held = run.tap_until(((box[0] + box[2]) // 2, (box[1] + box[3]) // 2),
                             lambda p: stand_in.waiting_at("load") == 1 and p.retry() is None, 30, every=3.0)
        if run.says(bool(held), "retry loads again: the loading view while the list is held"):
            run.shot("loading", held)
        stand_in.release("load")
        board = run.until(lambda p: board_shown(p) and p.selected_tiles() == [0], 30)
        if not run.says(bool(board), "then the board of the deep link's split shows"):
            return
        # "k" names a clip outside its folder: selected, lists asked, nothing played.
        stand_in.clear_requests()
        k = board.pieces()[2]
        selected = run.tap_until(k, lambda p: p.selected_tiles() == [2] and run.stand_in.calls_to(OTHER_LIST),
                                 30, every=3.0)
        settled = selected and run.until(lambda p: run.list_calls(BOOK_LIST) == [("k", 1)], 10)
        run.says(bool(settled) and run.played_assets() == [],
                 "\"k\" with the clip \"%s\" is selected and asks the lists, but plays nothing (%s)"
                 % (ESCAPING_CLIP, run.played_assets()))
        run.shot("escaping-clip", selected or None)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        # Big words change the learn step's tiles; the deep link's views and
        # its escaping clip are the window tests' at every size.
        linked = rp.walked_sizes(SIZES)
        for entry in rp.walked_sizes(SIZES, also=lambda entry: entry[1]):
            size, big, toggle = entry
            learn_step_case(check, program, stand_in_program, port, size, big, toggle, shots)
            if entry in linked:
                deep_link_case(check, program, stand_in_program, port, size, big, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
