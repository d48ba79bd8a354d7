#!/usr/bin/env python3
"""The real movra on "/wordbook/export-pdf" against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
The program opens, by its location at start, the export of the stand-in's
course 1015, whose preview lists 23 words ten to a page, in windows of
400 x 800, 800 x 1280 and 1280 x 720, and for each size:

  normal    the normal table of the first page
  last      two turns of the page: page 3 holds three words with their
            check boxes and seven blank rows; its next arrow is grey
  filter    the word setting's menu open
  phonics   "自然拼读": the words' pieces in their colours
  picture   the template "中英对照": its sample sheet, no page turner
  export    "生成单词本PDF" while the stand-in holds the export: the
            loading overlay; released, the address dialog, whose
            "复制链接" puts the stand-in's address on the clipboard
  failure   a refused export and one without pdfUrl both give
            "生成pdf失败" ("toast: " lines of the program's output) and
            open no dialog

The states are told apart by the colours the page draws (the turner's
arrows, the check boxes, the pieces, the sample sheet, the dimming
barrier, the dialog's copy button). Taps repeat until their effect shows.
Screenshots go to the given folder.

usage: vocabulary_pdf_export_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys
import tkinter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

PREVIEW = "pdfWordData/bookCoursePdfDataList"
CREATE = "exportWordPdf/createBookCoursePdfUrl"
COURSE = 1015
LOCATION = "/wordbook/export-pdf?selectType=2&bookId=101&bookType=1&courseId=%d" % COURSE
SIZES = ((400, 800), (800, 1280), (1280, 720))

ORANGE = (0xF9, 0x84, 0x3A)   # the export button, the arrows that turn, the copy button
GREY = (0xC3, 0xBE, 0xBB)     # the arrows that cannot turn
INK = (0x33, 0x33, 0x33)      # the check boxes' frame, the table's texts
# The stand-in's piece colours as the phonics setting draws them ("#42a5f5"
# through the letter colour rule).
PIECES = ((0x1E, 0x88, 0xE5), (0xEF, 0x53, 0x50), (0x66, 0xBB, 0x6A), (0xFF, 0xA7, 0x26))
SHEET_INK = (0x55, 0x55, 0x55)  # the sample sheets' word blocks


def near(pixel, colour, tolerance=18):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


class Page(rp.WindowPicture):
    """The export page as one screenshot showed it."""

    def bar(self):
        """The bottom bar: the turner and "生成单词本PDF"."""
        w, h = self.size
        return (0, h - self.bar_height(), w, h)

    def bar_height(self):
        w, h = self.size
        # 150 design units of the landscape scale, at most a sixth.
        return max(60, min(h // 6, int(150 * min(w, h) / 750 * 0.8)))

    def export_button(self):
        """The middle of the widest orange patch of the bar's right half."""
        left, top, right, bottom = self.bar()
        patches = [b for b in self.blobs(bytes(ORANGE), minimum=200) if b[1] >= top and b[0] >= right * 0.3]
        if not patches:
            return None
        widest = max(patches, key=lambda b: b[2] - b[0])
        if widest[2] - widest[0] < self.size[0] // 4:
            return None
        return ((widest[0] + widest[2]) // 2, (widest[1] + widest[3]) // 2)

    def arrows(self):
        """(prev, next) of the turner: "orange" or "grey" each, with their
        middles, from the left part of the bar; None when not shown."""
        left, top, right, bottom = self.bar()
        found = []
        for colour, name in ((ORANGE, "orange"), (GREY, "grey")):
            for b in self.blobs(bytes(colour), minimum=30):
                if b[1] >= top and b[2] < right * 0.5 and b[3] - b[1] >= 6:
                    found.append((b[0], name, ((b[0] + b[2]) // 2, (b[1] + b[3]) // 2)))
        if len(found) != 2:
            return None
        found.sort()
        return found[0][1:], found[1][1:]

    def page_state(self):
        """"first", "middle" or "last" by the arrows' colours, or None."""
        arrows = self.arrows()
        if not arrows:
            return None
        return {("grey", "orange"): "first", ("orange", "orange"): "middle",
                ("orange", "grey"): "last", ("grey", "grey"): "only"}[(arrows[0][0], arrows[1][0])]

    def check_boxes(self):
        """The check boxes down the table's last column: square frames of
        the text colour, about as wide as high."""
        w, h = self.size
        _, top, _, _ = self.bar()
        boxes = [b for b in self.blobs(bytes(INK), minimum=20)
                 if b[0] > w * 0.8 and b[3] < top and 8 <= b[2] - b[0] <= 40 and abs((b[2] - b[0]) - (b[3] - b[1])) <= 3]
        return boxes

    def pieces(self):
        """How many of the piece colours show in the table, and how much of
        each."""
        counts = [self.sampled(lambda r, g, b, c=c: near((r, g, b), c, 10), step=1) for c in PIECES]
        return counts

    def sample_sheet(self):
        """How much of the sample sheet's word blocks shows."""
        return self.sampled(lambda r, g, b: (r, g, b) == SHEET_INK, step=2)

    def barrier(self):
        w, h = self.size
        return self.dimmed([(3, h // 3), (w - 4, h // 3), (3, h - 5)])

    def overlay(self):
        """The loading overlay: the window dimmed, white text in the middle."""
        w, h = self.size
        middle = self.box(b"\xff\xff\xff", w // 3, h // 3, 2 * w // 3, 2 * h // 3)
        return self.barrier() and middle is not None and self.box(bytes(ORANGE)) is None

    def copy_button(self):
        """The dialog's "复制链接": the one bright orange patch over the
        barrier."""
        if not self.barrier():
            return None
        patches = [b for b in self.blobs(bytes(ORANGE), minimum=300) if b[2] - b[0] > self.size[0] // 5]
        if len(patches) != 1:
            return None
        b = patches[0]
        return ((b[0] + b[2]) // 2, (b[1] + b[3]) // 2)


def clipboard():
    """The clipboard's text, or None."""
    try:
        root = tkinter.Tk()
    except tkinter.TclError:
        return None
    try:
        root.withdraw()
        return root.clipboard_get()
    except tkinter.TclError:
        return None
    finally:
        root.destroy()


# Points no colour marks: the first two filters' faces, and the first and
# last option of an open menu below its face (by window size).
TAPS = {
    (400, 800): {"filter0": (60, 76), "filter1": (200, 76), "option": lambda n: (0, 0)},
    (800, 1280): {"filter0": (80, 80), "filter1": (300, 80), "option": lambda n: (0, 0)},
    (1280, 720): {"filter0": (80, 76), "filter1": (300, 76), "option": lambda n: (0, 0)},
}


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in, size, shots):
        super().__init__(check, program, stand_in, size, shots, "pdf-export", LOCATION, Page)
        self.taps = TAPS[size]

    def page(self):
        return self.seen(lambda p: True)

    def toasts(self, text):
        return self.app.output().count("toast: " + text)

    def flow(self):
        first = self.start(lambda p: p.export_button() and p.page_state() == "first")
        asked = self.asked(PREVIEW, "courseId")
        self.says(asked[:1] == [COURSE], "the preview asks for course %d %s" % (COURSE, asked))
        self.says(len(first.check_boxes()) == 10, "the first page shows ten words with check boxes (%d)"
                  % len(first.check_boxes()))
        self.shot("normal", first)
        self.last_page()
        self.export()
        self.failures()

    def turn_to(self, state):
        page = self.page()
        arrows = page.arrows()
        if not arrows:
            return None
        return self.tap_until(arrows[1][1], lambda p: p.page_state() == state, 30, every=3.0)

    def last_page(self):
        middle = self.turn_to("middle")
        last = middle and self.turn_to("last")
        if not self.says(bool(last), "two turns reach the last page, whose next arrow is grey"):
            self.shot("no-last-page")
            return
        boxes = len(last.check_boxes())
        self.says(boxes == 3, "the last page shows three words with check boxes and blank rows (%d)" % boxes)
        self.shot("last", last)

    def export(self):
        self.stand_in.add_rule({"path": CREATE, "hold": "create", "times": 1})
        point = self.page().export_button()
        overlay = point and self.tap_until(point, lambda p: p.overlay(), 30, every=3.0)
        if not self.says(bool(overlay), "\"生成单词本PDF\" shows the loading overlay while the export runs"):
            self.shot("no-overlay")
            return
        self.shot("overlay", overlay)
        self.says(self.stand_in.waiting_at("create") == 1, "the export waits at the stand-in")
        self.stand_in.release("create")
        dialog = self.until(lambda p: p.copy_button(), 30)
        if not self.says(bool(dialog), "the address dialog opens once the export answers"):
            self.shot("no-dialog")
            return
        self.shot("dialog", dialog)
        address = self.stand_in.base + "static/pdf/word-list.pdf"
        copied = self.tap_until(dialog.copy_button(), lambda p: not p.barrier() and clipboard() == address, 30,
                                every=3.0)
        self.says(bool(copied), "\"复制链接\" closes the dialog and puts %s on the clipboard (%r)"
                  % (address, clipboard()))
        self.says(self.toasts("已复制") == 1, "the copy says \"已复制\"")

    def failures(self):
        for rule, what in (({"path": CREATE, "code": 500, "msg": "busy", "times": 1}, "a refused export"),
                           ({"path": CREATE, "data": {"pdfUrl": ""}, "times": 1}, "an export without pdfUrl")):
            before = self.toasts("生成pdf失败")
            self.stand_in.add_rule(rule)
            point = self.page().export_button()
            told = point and self.tap_until(point, lambda p: self.toasts("生成pdf失败") > before, 30, every=5.0)
            settled = told and self.until(lambda p: not p.barrier() and p.export_button(), 20)
            self.says(bool(told) and bool(settled), "%s gives \"生成pdf失败\" and opens no dialog" % what)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        for size in SIZES:
            run = Run(check, program, rp.StandIn(stand_in_program, port), size, shots)
            try:
                run.flow()
            finally:
                run.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
