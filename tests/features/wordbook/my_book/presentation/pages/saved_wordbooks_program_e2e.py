#!/usr/bin/env python3
"""The real movra on the favourites and on adding words against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
For each window size (400 x 800, 800 x 1280, 1280 x 720), against a fresh
stand-in that seeds 25 words collected and recorded wrong, the first five
mastered, for this run's token alone (POST /__stand_in/saved-words):

  favourites  on "单词本" the favourites' cover (its blue picture) opens
              "收藏本", which asks for the first page of every word
  filter      the capsule opens the filter menu (the white card under it);
              its second entry "未掌握" asks again from the start with
              wordsType 4
  master      a tapped row opens its action pill; the pill's left half asks
              "确定掌握吗?" and the dialog's orange "确认" masters that word,
              which stays listed under "未掌握" (the next list call is none)
  delete      "批量删除" shows the check boxes; two checked rows and "确认"
              send one batch removal of those two favourites (type 1)
  add words   back on "单词本" the seeded empty book ("空词本") opens
              "添加单词" in create mode; two typed words, then the scan card
              with a generated photo (MOVRA_TEST_PICKED_PHOTO) appends the
              recognised words; "提交" sends them with the unit "Unit 1",
              the result dialog shows, its "知道了" closes dialog and page,
              and the list, asked again, shows the book's new count

What happened is read from the stand-in's log; the points come from the
colours the pages draw. Screenshots go to the given folder.

usage: saved_wordbooks_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

NAME = "saved-wordbooks"
TOKEN = "e2e-%s-token" % NAME
LIST = "userSelfBookV2/selfBookList"
COLLECT = "userCollectWordV2/userCollectWordList"
MASTER = "bookV2/masterWordBasic"
BATCH = "userCollectWordV2/userWordBatchDeletion"
ADD = "userSelfBookV2/addSelfBookUnitAndWords"
SIZES = ((400, 800), (800, 1280), (1280, 720))
WHITE = b"\xff\xff\xff"
ORANGE = b"\xf9\x84\x3a"
PILL = b"\xfe\xe6\xda"


def soft_orange(r, g, b):
    return r >= 235 and 110 <= g <= 200 and b <= 150


class Page(rp.WindowPicture):
    """The list, the saved words or the add-words page as one screenshot showed it."""

    def inset(self):
        w, _ = self.size
        return int(w * (0.05 if w >= 700 else 0.03))

    def favourites_cover(self):
        """The favourites' blue picture in the top third."""
        _, h = self.size
        found = [b for b in self.blobs_where(lambda r, g, b: b >= 120 and r <= 110 and g <= 140, 400) if b[1] < h // 3]
        return found[0] if found else None

    def covers(self):
        """The custom books' teal covers, top then left first."""
        found = self.blobs_where(lambda r, g, b: r < 80 and 150 <= g <= 210 and 170 <= b <= 220, 400)
        return sorted(found, key=lambda b: (b[1] // 20, b[0]))

    def capsule(self):
        """The filter's capsule: the widest soft orange patch at the right
        of the band under the bar."""
        w, _ = self.size
        found = [b for b in self.blobs_where(soft_orange, 10) if b[0] > w * 0.7 and 50 < b[1] < 130]
        return max(found, key=lambda b: b[2] - b[0]) if found else None

    def menu_items(self):
        """The centres of the open filter menu's three entries: the white
        card under the capsule (its dividers split it), in thirds below its
        top padding."""
        cap = self.capsule()
        if not cap:
            return []
        x0, y0, x1, y1 = cap
        runs = [r for r in self.column_runs(WHITE, x1 - 6) if y1 < r[0] < y1 + 200]
        if len(runs) < 3 or runs[0][0] > y1 + 12:
            return []
        top, end = runs[0][0], runs[0][0] + runs[0][1]
        for start, length in runs[1:]:
            if start > end + 3:
                break
            end = start + length
        if end - top < 3 * (y1 - y0):
            return []
        return [((x0 + x1) // 2 - 10, int(top + (end - top) * f)) for f in (0.28, 0.54, 0.80)]

    def word_rows(self):
        """The rows' (top, height): white runs down the list's left edge."""
        _, h = self.size
        return [r for r in self.column_runs(WHITE, self.inset() + 4) if r[1] > 50 and r[0] > 90 and r[0] + r[1] < h - 2]

    def master_pill(self):
        """The expanded row's action pill (its two halves), right of the middle."""
        w, _ = self.size
        found = [b for b in self.blobs(PILL, 60) if b[0] > w // 2]
        if len(found) < 2:
            return None
        return (min(b[0] for b in found), min(b[1] for b in found), max(b[2] for b in found), max(b[3] for b in found))

    def orange_button(self, below=0.0):
        """The centre of the largest bright orange patch (the buttons' plain
        and gradient oranges) below `below` of the height (a selected row's
        border is that orange too)."""
        found = [b for b in self.blobs_where(lambda r, g, b: r >= 245 and 100 <= g <= 175 and b <= 100, 300)
                 if b[1] >= self.size[1] * below]
        if not found:
            return None
        x0, y0, x1, y1 = max(found, key=lambda b: (b[2] - b[0]) * (b[3] - b[1]))
        return ((x0 + x1) // 2, (y0 + y1) // 2)

    def bar_action(self):
        """The soft orange text at the right of the navigation bar."""
        w, _ = self.size
        found = [b for b in self.blobs_where(soft_orange, 10) if b[1] < 45 and b[0] > w // 2]
        if not found:
            return None
        return ((min(b[0] for b in found) + max(b[2] for b in found)) // 2,
                (min(b[1] for b in found) + max(b[3] for b in found)) // 2)

    def check_point(self, row):
        top, height = row
        return (self.inset() + 20, top + height // 2)

    def ticked(self, point):
        x, y = point
        return sum(1 for dx in (-4, 0, 4) for dy in (-4, 0, 4)
                   if self.at(x + dx, y + dy)[0] >= 230 and 100 <= self.at(x + dx, y + dy)[1] <= 170) >= 3

    def words_area(self):
        """The words field: the tallest white patch."""
        found = self.blobs(WHITE, 2000)
        return max(found, key=lambda b: b[3] - b[1]) if found else None

    def dark_in(self, area):
        """The darkish (text and caret) pixels in `area`."""
        left, top, right, bottom = area
        return sum(1 for y in range(top, bottom) for x in range(left, right) if max(self.at(x, y)) < 140)

    def first_line(self, field):
        """The middle of the field's first line: its grey hint (the empty
        field is one line tall, and a tap below it misses it)."""
        left, top, right, bottom = field
        found = self.blobs_where(lambda r, g, b: max(r, g, b) < 200, 5, right)
        found = [b for b in found if b[0] >= left and top <= b[1] < top + (bottom - top) // 4]
        if not found:
            return None
        return ((min(b[0] for b in found) + max(b[2] for b in found)) // 2,
                (min(b[1] for b in found) + max(b[3] for b in found)) // 2)

    def scan_card(self):
        """The scan card's orange camera, above the middle."""
        _, h = self.size
        found = [b for b in self.blobs_where(soft_orange, 30) if 45 < b[1] < h // 3]
        return found[0] if found else None


def make_photo(folder):
    """A generated page photo: black bars on white."""
    path = os.path.join(folder, "words-photo.png")
    subprocess.run(["convert", "-size", "600x400", "xc:white", "-fill", "black", "-draw", "rectangle 40,60 300,90",
                    "-draw", "rectangle 40,140 260,170", path], check=True)
    return path


def favourites(run, stand_in, size):
    """"收藏本" from the list, the filter, a mastered word and a batch removal."""
    w, _ = size
    page = run.still(lambda p: p.favourites_cover() and len(p.covers()) >= 2, 20)
    x0, y0, x1, y1 = page.favourites_cover()
    opened = run.tap_until(((x0 + x1) // 2, (y0 + y1) // 2), lambda p: stand_in.calls_to(COLLECT), 30, every=5.0)
    if not run.says(bool(opened), "the favourites' cover opens \"收藏本\""):
        return
    first = stand_in.calls_to(COLLECT)[0]
    run.says(rp.call_argument(first, "lastCollectId") == 0 and rp.call_argument(first, "wordsType") == 0,
             "the favourites ask for every word from the start")
    detail = run.still(lambda p: rp.arrived() and p.capsule() and len(p.word_rows()) >= 3, 20)
    run.shot("favourites", detail)

    x0, y0, x1, y1 = detail.capsule()
    menu = run.tap_until(((x0 + x1) // 2, (y0 + y1) // 2), lambda p: p.menu_items(), 15, every=4.0)
    if not run.says(bool(menu), "the capsule opens the filter menu"):
        return
    menu = run.still(lambda p: p.menu_items(), 10)
    run.shot("filter-menu", menu)
    filtered = run.tap_until(menu.menu_items()[1], lambda p: len(stand_in.calls_to(COLLECT)) >= 2, 15, every=4.0)
    asked = stand_in.calls_to(COLLECT)[-1] if filtered else None
    run.says(bool(filtered) and rp.call_argument(asked, "wordsType") == 4 and rp.call_argument(asked, "lastCollectId")
             == 0, "\"未掌握\" asks again from the start for the words not mastered")
    listed = run.still(lambda p: rp.arrived() and not p.menu_items() and len(p.word_rows()) >= 3, 20)

    top, height = listed.word_rows()[0]
    expanded = run.tap_until((w // 4, top + height // 2), lambda p: p.master_pill(), 15, every=4.0)
    if not run.says(bool(expanded), "a tapped row shows its actions"):
        return
    expanded = run.still(lambda p: p.master_pill(), 10)
    x0, y0, x1, y1 = expanded.master_pill()
    asking = run.tap_until((x0 + (x1 - x0) // 4, (y0 + y1) // 2),
                           lambda p: rp.arrived() and p.dimmed([(10, 10)]) and p.orange_button(), 15, every=4.0)
    if not run.says(bool(asking), "the mastered mark asks for its confirmation"):
        return
    asking = run.still(lambda p: rp.arrived() and p.dimmed([(10, 10)]) and p.orange_button(), 10)
    run.shot("master-confirm", asking)
    lists = len(stand_in.calls_to(COLLECT))
    mastered = run.tap_until(asking.orange_button(), lambda p: stand_in.calls_to(MASTER), 15, every=4.0)
    run.says(bool(mastered) and (rp.call_argument(stand_in.calls_to(MASTER)[0], "wordsBasicId") or 0) > 0,
             "\"确认\" masters the word")
    kept = run.still(lambda p: rp.arrived() and not p.dimmed([(10, 10)]) and len(p.word_rows()) >= 3, 20)
    run.says(bool(kept) and len(stand_in.calls_to(COLLECT)) == lists,
             "the mastered word stays listed under \"未掌握\", nothing asked again")
    run.shot("mastered", kept)

    top, height = kept.word_rows()[1]
    boxes = (0, top, w // 3, top + height)
    editing = run.tap_until(kept.bar_action(), lambda p: changed(kept, p, boxes) and p.orange_button(0.85), 15,
                            every=4.0)
    if not run.says(bool(editing), "\"批量删除\" shows the check boxes and the check bar"):
        return
    editing = run.still(lambda p: len(p.word_rows()) >= 3, 10)
    rows = editing.word_rows()[1:3]
    for row in rows:
        point = editing.check_point(row)
        ticked = run.tap_until(point, lambda p, point=point: p.ticked(point), 15, every=4.0)
        run.says(bool(ticked), "a tapped check box is ticked")
    checked = run.still(lambda p: True, 10)
    run.shot("edit", checked)
    sent = run.tap_until(checked.orange_button(0.85), lambda p: stand_in.calls_to(BATCH), 15, every=4.0)
    if not run.says(bool(sent), "\"确认\" sends the batch removal"):
        return
    batch = stand_in.calls_to(BATCH)[0]
    ids = rp.call_argument(batch, "idList") or []
    run.says(len(ids) == 2 and rp.call_argument(batch, "isAllCheck") == 0 and rp.call_argument(batch, "type") == 1,
             "two favourites are removed, not all of them")
    run.shot("removed", run.still(lambda p: rp.arrived(), 10))


def add_words(run, stand_in, size):
    """Back on "单词本", the empty book's add-words page, typing, a photo and the result."""
    lists = len(stand_in.calls_to(LIST))
    back = run.tap_until((22, 22), lambda p: len(stand_in.calls_to(LIST)) > lists and len(p.covers()) >= 2, 20,
                         every=4.0)
    if not run.says(bool(back), "back on \"单词本\""):
        return
    listed = run.still(lambda p: rp.arrived() and len(p.covers()) >= 2, 20)
    empty_book = listed.covers()[1]
    x0, y0, x1, y1 = empty_book
    adding = run.tap_until(((x0 + x1) // 2, (y0 + y1) // 2), lambda p: rp.arrived() and p.scan_card()
                           and not p.covers(), 20, every=5.0)
    if not run.says(bool(adding), "the empty book opens \"添加单词\""):
        return
    adding = run.still(lambda p: rp.arrived() and p.scan_card() and p.words_area(), 20)
    run.shot("add-words", adding)
    field = adding.words_area()
    x0, y0, x1, y1 = field
    lines = (x0, y0, x1, y0 + (y1 - y0) // 4)
    hint = adding.first_line(field)
    if not run.says(bool(hint), "the empty words field shows its hint"):
        return
    # The field takes the keys once a tap put the caret in it.
    blank = adding.dark_in(lines)
    focused = run.tap_until(hint, lambda p: p.dark_in(lines) > blank, 10, every=3.0)
    run.says(bool(focused), "a tap on the hint puts the caret into the words field")
    before = run.seen(lambda p: True)
    rp.type_text("apple")
    rp.press_key("Return")
    rp.type_text("zzz")
    typed = run.until(lambda p: changed(before, p, lines) and not p.first_line(field) == hint, 10)
    run.says(bool(typed), "the typed words replace the hint")
    x0, y0, x1, y1 = adding.scan_card()
    uploads = len(stand_in.requests())
    scanned = run.tap_until(((x0 + x1) // 2, (y0 + y1) // 2),
                            lambda p: [c for c in stand_in.requests()[uploads:] if "ocr" in c["path"].lower()
                                       or "Ocr" in c["path"]], 20, every=6.0)
    run.says(bool(scanned), "the scan card sends the photo for recognition")
    recognised = run.still(lambda p: rp.arrived() and not p.dimmed([(size[0] // 2, size[1] // 2)]), 20)
    run.shot("recognised", recognised)
    submitted = run.tap_until(recognised.bar_action() or (size[0] - 40, 22), lambda p: stand_in.calls_to(ADD), 20,
                              every=5.0)
    if not run.says(bool(submitted), "\"提交\" sends the words"):
        return
    call = stand_in.calls_to(ADD)[0]
    words = (rp.call_argument(call, "wordsName") or "").split("\n")
    run.says(rp.call_argument(call, "unitName") == "Unit 1" and words[:2] == ["apple", "zzz"] and len(words) > 2,
             "the typed words, then the recognised ones, go with the unit \"Unit 1\" (%s)" % "|".join(words))
    dialog = run.until(lambda p: rp.arrived() and p.orange_button() and p.dimmed([(10, 10)]), 20)
    if not run.says(bool(dialog), "the result dialog shows"):
        return
    dialog = run.still(lambda p: rp.arrived() and p.dimmed([(10, 10)]) and p.orange_button(), 10)
    run.shot("result", dialog)
    lists = len(stand_in.calls_to(LIST))
    closed = run.tap_until(dialog.orange_button(), lambda p: len(stand_in.calls_to(LIST)) > lists and len(p.covers())
                           >= 2, 20, every=5.0)
    run.says(bool(closed), "\"知道了\" closes the dialog and the page; the list is asked again")
    if not closed:
        return
    again = run.still(lambda p: rp.arrived() and len(p.covers()) >= 2, 20)
    run.shot("list", again)
    # The count beside the book's cover ("词数：0" before).
    x0, y0, x1, y1 = empty_book
    text = (x1 + 4, y0 + (y1 - y0) // 3, min(size[0] - 1, x1 + (x1 - x0) * 2), y0 + (y1 - y0) * 3 // 4)
    run.says(bool(again) and changed(listed, again, text), "the book's count on the list changed")


def changed(before, after, area):
    """Whether the pixels of `area` (left, top, right, bottom) changed."""
    left, top, right, bottom = area
    changed = sum(1 for y in range(top, bottom) for x in range(left, right) if before.at(x, y) != after.at(x, y))
    return changed > 10


def run_size(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    seeded = stand_in._control("POST", "saved-words", {"token": TOKEN, "count": 25, "mastered": 5})
    run = rp.ProgramRun(check, program, stand_in, size, shots, NAME, "/wordbook/my-book-list", Page)
    try:
        check(seeded.get("saved") == 25, "the stand-in saved 25 words for this run's token (%dx%d)" % size)
        run.start(lambda p: p.favourites_cover() and stand_in.calls_to(LIST))
        favourites(run, stand_in, size)
        add_words(run, stand_in, size)
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    folder = tempfile.mkdtemp(prefix="movra-e2e-words-photo-")
    os.environ["MOVRA_TEST_PICKED_PHOTO"] = make_photo(folder)
    with rp.session_keyring():
        for size in rp.walked_sizes(SIZES):
            run_size(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
