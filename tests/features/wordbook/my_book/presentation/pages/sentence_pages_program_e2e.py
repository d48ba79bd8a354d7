#!/usr/bin/env python3
"""The real movra's sentence pages against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
For each window size (400 x 800, 800 x 1280, 1280 x 720), against fresh
stand-ins: from the photo-reading library ("/wordbook/learn-sentences") the
upload card opens the add-sentence page of a new book (the suggested name
asked); a typed line and the text read from a generated photo (the app's
picker takes MOVRA_TEST_PICKED_PHOTO; the dark overlay shows while the
held token request waits) go out with "提交" as one text, and the library
asks for its list again. Then the editor of the sample book's first unit,
opened by its route: a tap on the second card's texts opens the edit
dialog, a word typed at the end of the sentence and "完成" send it
("修改成功"); the first card's move-down button sends place 0 and type 2;
the last card swiped away asks first, and the confirmation's red label
deletes it by its key ("删除成功"). Points stand in a table per window
size; what was asked is read from the stand-in's log, toasts from the
program's output. Screenshots go to the given folder.

usage: sentence_pages_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

LIBRARY = "userSelfTextBook/selectHomeBookList"
NEW_NAME = "userSelfTextBook/getNewName"
TOKEN = "chat/getHuoShanOcrTempAIBotToken"
OCR_TEXT = "userSelfTextBook/ocrTextBookPageText"
ADD = "userSelfTextBook/addBookUnitPageData"
SENTENCES = "selfTextBook/getBookPageSentenceList"
UPDATE = "userSelfTextBook/updateSelfTextBookPageSentence"
MOVE = "userSelfTextBook/topSelfTextBookPageSentence"
DELETE = "userSelfTextBook/deleteSentenceByIdOrder"
EDITOR = ("/wordbook/lecture-editorial?unitId=90011&bookId=9001&bookName=Unit%201%20Hello"
          "&title=%E6%88%91%E7%9A%84%E8%8B%B1%E8%AF%AD%E8%AF%BE%E6%9C%AC")
RECOGNISED = "I like apples.\nThis is my book."
SIZES = ((400, 800), (800, 1280), (1280, 720))
# Window points of each size: the library's upload card; the add page's
# photo panel, sentence area and "提交"; the editor's second card's texts,
# its first card's move-down button, its last card; the edit dialog's
# sentence field and "完成".
POINTS = {
    (400, 800): {"upload": (200, 100), "photo": (200, 111), "area": (200, 400), "submit": (349, 22),
                 "texts": (184, 223), "down": (359, 151), "last": (200, 496),
                 "field": (200, 315), "done": (274, 508)},
    (800, 1280): {"upload": (400, 108), "photo": (400, 111), "area": (400, 400), "submit": (749, 22),
                  "texts": (384, 223), "down": (735, 151), "last": (400, 496),
                  "field": (400, 555), "done": (474, 748)},
    (1280, 720): {"upload": (640, 107), "photo": (640, 111), "area": (640, 400), "submit": (1229, 22),
                  "texts": (624, 223), "down": (1191, 151), "last": (640, 496),
                  "field": (640, 275), "done": (714, 468)},
}


class Page(rp.WindowPicture):
    """A sentence page as one screenshot showed it."""

    def dark(self):
        """A modal's barrier or the loading overlay's mask over the page."""
        w, h = self.size
        return self.dimmed([(2, h // 2), (w - 3, h // 2), (w // 2, h - 3)])

    def delete_label(self):
        """The confirmation's confirm label, in the delete panel's red, in
        the window's middle."""
        w, h = self.size
        found = [b for b in self.blobs_where(lambda r, g, b: r >= 200 and 60 <= g <= 120 and 60 <= b <= 120, 6)
                 if h // 4 <= b[1] <= h * 3 // 4 and w // 4 <= b[0]]
        if not found:
            return None
        x0, y0 = min(b[0] for b in found), min(b[1] for b in found)
        x1, y1 = max(b[2] for b in found), max(b[3] for b in found)
        return ((x0 + x1) // 2, (y0 + y1) // 2)


def toasts(app):
    return [line.split("toast: ", 1)[1].strip() for line in app.output().splitlines() if "toast: " in line]


def type_words(text):
    """Lower-case letters, spaces and full stops typed one key after the other."""
    for letter in text:
        rp.press_key({" ": "space", ".": "period"}.get(letter, letter))


def argument(stand_in, path, name):
    calls = stand_in.calls_to(path)
    return rp.call_argument(calls[-1], name) if calls else None


def add_sentences(check, program, stand_in, size, shots):
    points = POINTS[size]
    run = rp.ProgramRun(check, program, stand_in, size, shots, "add-sentence", "/wordbook/learn-sentences", Page)
    try:
        run.start(lambda p: stand_in.calls_to(LIBRARY))
        run.still(lambda p: True, 20)
        opened = run.tap_until(points["upload"], lambda p: stand_in.calls_to(NEW_NAME), 30, every=4.0)
        if not run.says(bool(opened), "the upload card opens the add-sentence page, which asks for a name"):
            return
        page = run.still(lambda p: rp.arrived(), 20)
        run.shot("new", page)
        rp.tap(*points["area"])
        rp.wait_for(lambda: run.app.alive() and rp.arrived(), 5)
        type_words("good morning.")
        rp.press_key("Return")
        # The photo: the overlay while the held token request waits.
        stand_in.add_rule({"path": TOKEN, "hold": "token", "times": 1})
        held = run.tap_until(points["photo"], lambda p: stand_in.waiting_at("token"), 30, every=4.0)
        if not run.says(bool(held), "the photo panel reads the picked photo"):
            return
        covered = run.until(lambda p: p.dark(), 10)
        run.says(bool(covered), "the overlay covers the page while the photo is read")
        run.shot("recognising", covered)
        stand_in.release("token")
        read = rp.wait_for(lambda: run.app.alive() and stand_in.calls_to(OCR_TEXT), 30)
        run.says(bool(read), "the vision service's text is taken")
        page = run.still(lambda p: not p.dark(), 20)
        run.shot("typed-and-read", page)
        before = len(stand_in.calls_to(LIBRARY))
        sent = run.tap_until(points["submit"], lambda p: stand_in.calls_to(ADD), 30, every=4.0)
        run.says(bool(sent) and argument(stand_in, ADD, "sentenceName") == "good morning.\n" + RECOGNISED,
                 "the typed line and the recognised text go out as one text: %r"
                 % argument(stand_in, ADD, "sentenceName"))
        run.says(argument(stand_in, ADD, "bookId") == "" and argument(stand_in, ADD, "unitName") == "Unit 1"
                 and argument(stand_in, ADD, "pageName") == "p1", "a new book's Unit 1, page p1")
        back = rp.wait_for(lambda: run.app.alive() and len(stand_in.calls_to(LIBRARY)) > before, 30)
        run.says(bool(back), "the page closes and the library asks for its list again")
        run.shot("library", run.still(lambda p: True, 20))
    finally:
        run.stop()


def edit_sentences(check, program, stand_in, size, shots):
    points = POINTS[size]
    run = rp.ProgramRun(check, program, stand_in, size, shots, "sentence-editor", EDITOR, Page)
    try:
        run.start(lambda p: stand_in.calls_to(SENTENCES))
        page = run.still(lambda p: rp.arrived(), 20)
        run.shot("editor", page)
        # Edit the second sentence.
        asking = run.tap_until(points["texts"], lambda p: p.dark(), 30, every=4.0)
        if not run.says(bool(asking), "a tap on the texts opens the edit dialog"):
            return
        dialog = run.still(lambda p: p.dark() and rp.arrived(), 10)
        run.shot("edit", dialog)
        rp.tap(*points["field"])
        rp.press_key("End")
        type_words(" yes")
        updated = run.tap_until(points["done"], lambda p: stand_in.calls_to(UPDATE), 30, every=4.0)
        run.says(bool(updated) and argument(stand_in, UPDATE, "nameEn") == "Nice to meet you. yes"
                 and argument(stand_in, UPDATE, "showOrder") == 1,
                 "\"完成\" sends the changed sentence with its key: %r" % argument(stand_in, UPDATE, "nameEn"))
        said = rp.wait_for(lambda: run.app.alive() and "修改成功" in toasts(run.app), 20)
        run.says(bool(said), "the change says \"修改成功\"")
        # Move the first sentence down.
        run.still(lambda p: not p.dark(), 20)
        moved = run.tap_until(points["down"], lambda p: stand_in.calls_to(MOVE), 30, every=4.0)
        run.says(bool(moved) and argument(stand_in, MOVE, "showOrder") == 0 and argument(stand_in, MOVE, "type") == 2,
                 "the first card's move-down sends place 0 and type 2")
        # Swipe the last card away: it springs back and asks first.
        run.still(lambda p: not p.dark(), 20)
        x, y = points["last"]
        asked = None
        for _ in range(4):
            rp.swipe(x + size[0] // 4, y, -size[0] * 2 // 3)
            asked = run.until(lambda p: p.dark() and p.delete_label(), 6)
            if asked:
                break
        if not run.says(bool(asked), "a swipe of the last card asks first"):
            return
        run.says(not stand_in.calls_to(DELETE), "nothing is deleted before the confirmation")
        run.shot("delete", asked)
        deleted = run.tap_until(asked.delete_label(), lambda p: stand_in.calls_to(DELETE), 30, every=4.0)
        run.says(bool(deleted) and argument(stand_in, DELETE, "showOrder") == 4,
                 "the confirmation deletes the last sentence by its key")
        said = rp.wait_for(lambda: run.app.alive() and "删除成功" in toasts(run.app), 20)
        run.says(bool(said), "deleting says \"删除成功\"")
        run.shot("deleted", run.still(lambda p: not p.dark(), 20))
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    photo = os.path.join(tempfile.mkdtemp(prefix="movra-e2e-sentence-photo-"), "page.png")
    # A printed page: two ruled lines of ink (the stand-in's vision service
    # reads any picture as its two sentences).
    subprocess.run(["convert", "-size", "900x1200", "xc:#FBFAF4", "-stroke", "#333333", "-strokewidth", "14",
                    "-draw", "line 80,200 760,200", "-draw", "line 80,300 640,300", photo], check=True)
    os.environ["MOVRA_TEST_PICKED_PHOTO"] = photo
    check = rp.Checks()
    with rp.session_keyring():
        for size in rp.walked_sizes(SIZES):
            # A run stops its stand-in.
            add_sentences(check, program, rp.StandIn(stand_in_program, port), size, shots)
            edit_sentences(check, program, rp.StandIn(stand_in_program, port), size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
