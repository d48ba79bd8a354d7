#!/usr/bin/env python3
"""The real movra on the article home of the stand-in's seeded custom book
(its first unit) and on the article's PDF export, against the API stand-in
program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
Two runs, each against a fresh stand-in (the pages' other sizes are the
window tests' screenshots; this keeps the script short):

  home     400 x 800. The program starts at "/wordbook/series-index" with
           the custom book's source: no article yet, so its words show;
           three are chosen, "确认" opens the theme sheet, the third theme
           is chosen and "开始生成" orders the article ("createWordsWriting")
           with the three words, that theme and the count 50; the sheet
           closes and the generating view shows; the first status poll
           (10 s later) is answered "written" with the ordered article's id
           by a rule, and the home gives its place away (the detail, when
           it asks, asks for that article by its id)
  export   1280 x 720. The program starts at "/wordbook/export-serie-pdf"
           of that article: the first template's preview from the static
           host; below it "纯英文" is chosen; "生成PDF" while the stand-in
           holds the request shows the loading overlay, then the address
           dialog, whose "复制链接" puts the stand-in's address on the
           clipboard (the second preview and a second export are the
           window test's)

The views are told apart by what they draw: the word rows' accent strips,
the chosen marks, the sheet's dimming barrier, the generating view's accent
spinner, the previews' dark lines and (first template only) light grey
translation lines, the accent option and button bands, the dialog's copy
button. Taps repeat until their effect shows. Screenshots go to the given
folder.

usage: series_of_words_home_export_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "..", "support"))
sys.path.insert(0, HERE)
import real_program as rp  # noqa: E402
import series_of_words_program_e2e as series  # noqa: E402

ORDER = "userWordsWriting/createWordsWriting"
STATUS = "userWordsWriting/getWordsWritingInfo"
BY_ID = "userWordsWriting/getWordsWritingInfoById"
CREATE = "exportWordPdf/createWordWritingPdfUrl"
PREVIEW_ONE = "app/static/pdf-demo/wordWritingTypeOne.png"
HOME = "/wordbook/series-index?listType=4&courseId=70001&bookId=70001&unitId=70002"
FIRST_ARTICLE = 90001  # the fresh stand-in's first order
EXPORT = "/wordbook/export-serie-pdf?writingId=%d&courseTestArticle=0&title=Spring" % FIRST_ARTICLE
HOME_SIZE = (400, 800)
EXPORT_SIZE = (1280, 720)
TEXT_LINE = b"\x5a\x5a\x5a"    # the previews' English lines
TRANSLATION = b"\xb8\xb8\xb8"  # the first template's translation lines


class Page(series.Page):
    def spinner(self):
        """The generating view: its accent spinner in the middle column
        (the bottom bar's button is lower), no word rows and no barrier."""
        w, h = self.size
        found = 0
        for y in range(h // 20, h * 17 // 20, 3):
            row = self.rows[y]
            found += sum(1 for x in range(w * 3 // 10, w * 7 // 10, 3) if series.accent(row, x, 24))
        return found >= 20 and not self.strips() and not self.barrier()

    def preview(self):
        """"one" or "two" for the template the preview shows, None without
        one: its dark text lines, with light grey translation lines in the
        first only."""
        if not self.blobs(TEXT_LINE, 100):
            return None
        return "one" if self.blobs(TRANSLATION, 100) else "two"

    def export_button(self):
        """The middle of "生成PDF": the lowest accent band of most of the
        width."""
        w, _ = self.size
        wide = [b for b in self.bands() if b[3] - b[2] >= w * 6 // 10]
        if not wide:
            return None
        top, bottom, left, right = wide[-1]
        return ((left + right) // 2, (top + bottom) // 2)

    def option(self):
        """The selected template: a narrow accent band above "生成PDF"
        (the preview's heading is wider), or None."""
        w, _ = self.size
        button = self.export_button()
        if button is None:
            return None
        narrow = [b for b in self.bands() if b[3] - b[2] < w * 4 // 10 and b[1] < button[1]]
        return narrow[-1] if narrow else None

    def copy_button(self):
        """The dialog's "复制链接": the one accent band over the barrier."""
        if not self.barrier():
            return None
        bands = self.bands()
        if len(bands) != 1:
            return None
        top, bottom, left, right = bands[0]
        return ((left + right) // 2, (top + bottom) // 2)

    def overlay(self):
        """The loading overlay: the window dimmed and no accent band left."""
        return self.barrier() and not self.bands()


def home_case(check, program, stand_in_program, port, size, shots):
    run = rp.ProgramRun(check, program, rp.StandIn(stand_in_program, port), size, shots, "series-home", HOME, Page)
    w, h = size
    try:
        shown = run.start(lambda p: p.button() and p.strips() and not p.barrier())
        run.says(len(run.stand_in.calls_to(STATUS)) == 1, "the home asks for the source's status once")
        selection = run.still(lambda p: len(p.strips()) >= 3, 20)
        if not run.says(bool(selection), "three word rows show under the banner"):
            return
        chosen_rows = selection.strips()[:3]
        for index, (top, bottom) in enumerate(chosen_rows):
            chosen = run.tap_until((w // 2, (top + bottom) // 2), lambda p, n=index + 1: len(p.marks()) >= n, 20,
                                   every=3.0)
            run.says(bool(chosen), "word %d is chosen" % (index + 1))
        picked = run.still(lambda p: len(p.marks()) >= 3, 20) or shown
        run.shot("words", picked)

        sheet = run.tap_until(picked.button(), lambda p: p.barrier() and series.third_theme(p), 30, every=3.0)
        if not run.says(bool(sheet), "\"确认\" opens the theme sheet"):
            return
        sheet = run.still(lambda p: p.barrier() and series.third_theme(p), 20)
        rp.tap(*series.third_theme(sheet))
        moved = run.until(lambda p: series.selected_tile(p, True) is not None and series.third_theme(p) is None, 20)
        run.says(bool(moved), "the third theme is chosen")
        run.shot("theme", moved)
        generating = run.tap_until((moved or sheet).button(), lambda p: p.spinner(), 30, every=3.0)
        if not run.says(bool(generating), "\"开始生成\" closes the sheet and shows the generating view"):
            return
        run.shot("generating", generating)
        words = run.asked(ORDER, "wordsId")
        run.says(run.asked(ORDER, "theme") == [series.THIRD_THEME] and run.asked(ORDER, "wordLimit") == [50]
                 and len(words) == 1 and len(words[0]) == 3,
                 "one order with the third theme, the count 50 and three words (%s %s %s)"
                 % (run.asked(ORDER, "theme"), run.asked(ORDER, "wordLimit"), words))

        # The first poll, 10 s after the order, finds the article written.
        run.stand_in.add_rule({"path": STATUS, "times": 1,
                               "data": {"articleStatus": 1, "writingId": FIRST_ARTICLE, "courseTestArticle": 0,
                                        "listType": 4, "showNameList": []}})
        left = run.until(lambda p: len(run.stand_in.calls_to(STATUS)) >= 2 and not p.spinner() and not p.strips(),
                         40)
        run.says(bool(left), "the written article takes the home away")
        run.says(len(run.stand_in.calls_to(STATUS)) == 2, "polling ends with the written article")
        if left:
            run.shot("handed-over", left)
        asked = run.asked(BY_ID, "writeId")
        run.says(all(str(writeId) == str(FIRST_ARTICLE) for writeId in asked),
                 "the detail asks for the ordered article %d (%s)" % (FIRST_ARTICLE, asked))
    finally:
        run.stop()


def export_case(check, program, stand_in_program, port, size, shots):
    run = rp.ProgramRun(check, program, rp.StandIn(stand_in_program, port), size, shots, "series-pdf", EXPORT, Page)
    w, h = size
    try:
        shown = run.start(lambda p: p.preview() == "one")
        run.says(bool(run.stand_in.calls_to(PREVIEW_ONE)), "the first template's preview comes from the static host")
        run.shot("first", shown)
        # The options and the button sit under the preview: scroll down.
        ready = None
        for _ in range(8):
            ready = run.still(lambda p: p.option() is not None, 6)
            if ready:
                break
            rp.wheel(w // 2, h // 2, 5)
        if not run.says(bool(ready), "the templates and \"生成PDF\" show"):
            return
        top, bottom, left, right = ready.option()
        second = (right + (right - left) * 7 // 10, (top + bottom) // 2)
        chosen = run.tap_until(second, lambda p: p.option() and p.option()[2] > right, 20, every=3.0)
        if not run.says(bool(chosen), "\"纯英文\" is chosen"):
            return

        run.stand_in.add_rule({"path": CREATE, "hold": "pdf", "times": 1})
        overlay = run.tap_until(chosen.export_button(), lambda p: p.overlay(), 30, every=3.0)
        run.says(bool(overlay), "\"生成PDF\" shows the loading overlay")
        if overlay:
            run.shot("overlay", overlay)
        run.says(rp.wait_for(lambda: run.stand_in.waiting_at("pdf") == 1, 10) is not None,
                 "the request waits at the stand-in")
        run.stand_in.release("pdf")
        dialog = run.until(lambda p: p.copy_button(), 30)
        if not run.says(bool(dialog), "the address dialog opens"):
            return
        run.shot("dialog", dialog)
        address = run.stand_in.base + "static/pdf/word-list.pdf"
        copied = run.tap_until(dialog.copy_button(), lambda p: not p.barrier() and rp.clipboard() == address, 30,
                               every=3.0)
        run.says(bool(copied), "\"复制链接\" closes the dialog and puts %s on the clipboard (%r)"
                 % (address, rp.clipboard()))
        run.says(run.asked(CREATE, "type") == ["2"] and run.asked(CREATE, "writingId") == [FIRST_ARTICLE]
                 and run.asked(CREATE, "courseTestArticle") == [0],
                 "one export names the article and the second template (%s %s %s)"
                 % (run.asked(CREATE, "type"), run.asked(CREATE, "writingId"), run.asked(CREATE, "courseTestArticle")))
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        home_case(check, program, stand_in_program, port, HOME_SIZE, shots)
        export_case(check, program, stand_in_program, port, EXPORT_SIZE, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
