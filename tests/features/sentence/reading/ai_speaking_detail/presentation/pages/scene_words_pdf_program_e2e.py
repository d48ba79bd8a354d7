#!/usr/bin/env python3
"""The real movra's word and PDF export tabs of a scene book,
"/sentence/ai-speaking-detail", against the API stand-in program, logged in
by the stored token, with a PulseAudio null sink of its own so that words
sound in real time, at the walked window size (real_program.walked_sizes;
the tabs' window tests draw all three):

  words   the word tab shows the book's cards with the first one selected;
          a tap on the third card selects it and its word sounds (the
          stand-in serves word_excuse.mp3)
  export  the export tab, "生成PDF" while the stand-in holds the export:
          the loading overlay; released, the address dialog, whose
          "复制链接" closes it and puts the address on the clipboard
  study   back on the word tab, "去学习" of the first card opens word
          learning ("/wordbook/detail") on that word

Cards and the selected one are found by the theme's orange tint, the
dimming barrier and the dialog's copy button by their colours; sounds by
the stand-in's log of the clips fetched. Taps repeat until their effect
shows. Screenshots go to the given folder.

usage: scene_words_pdf_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), *([".."] * 6), "support"))
import real_program as rp  # noqa: E402

WORDS = "sceneBook/loadSceneBookWordList"
CREATE = "exportWordPdf/createSceneBookPagePdfUrl"
EXCUSE = "static/audio/word_excuse.mp3"
SEARCH_DETAIL = "bookV2/wordsSearchDetail"
LOCATION = "/sentence/ai-speaking-detail?autoId=9101&sceneId=201&bookName=%E6%9C%BA%E5%9C%BA%E9%97%AE%E8%B7%AF"

ORANGE = b"\xf9\x84\x3a"   # the tab underline, the copy button
TINT = b"\xff\xee\xe6"     # the selected card

# Per window size: the tabs' centres, the cards' centres, the first card's
# study button and the export button.
LAYOUTS = [
    {"size": (1280, 720), "tabs": [(330, 24), (485, 24), (640, 24), (795, 24), (950, 24)],
     "cards": [(600, 110), (600, 193), (600, 276), (600, 359)], "study": (1218, 110), "export": (640, 690)},
]


class Page(rp.WindowPicture):
    """The scene book page as one screenshot showed it."""

    def underline_x(self):
        found = self.box(ORANGE, 0, 34, self.size[0], 48)
        return (found[0] + found[2]) // 2 if found and found[2] - found[0] >= 8 else None

    def selected_y(self):
        """The middle of the tinted (selected) card, or None."""
        found = self.box(TINT, 20, 60, self.size[0] - 120, self.size[1])
        return (found[1] + found[3]) // 2 if found and found[3] - found[1] >= 20 else None

    def barrier(self):
        w, h = self.size
        return self.dimmed([(3, h // 3), (w - 4, h // 3), (3, h - 5)])

    def overlay(self):
        """The loading overlay: the window dimmed, white text in the middle,
        no bright orange."""
        w, h = self.size
        middle = self.box(b"\xff\xff\xff", w // 3, h // 3, 2 * w // 3, 2 * h // 3)
        return self.barrier() and middle is not None and self.box(ORANGE) is None

    def copy_button(self):
        """The dialog's "复制链接": the one wide orange patch over the barrier."""
        if not self.barrier():
            return None
        patches = [b for b in self.blobs(ORANGE, minimum=300) if b[2] - b[0] > self.size[0] // 8]
        if len(patches) != 1:
            return None
        b = patches[0]
        return ((b[0] + b[2]) // 2, (b[1] + b[3]) // 2)


def under(tab):
    return lambda p: p.underline_x() is not None and abs(p.underline_x() - tab[0]) <= 12


def selected(card):
    return lambda p: p.selected_y() is not None and abs(p.selected_y() - card[1]) <= 20


def walk(check, program, stand_in_program, port, layout, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, layout["size"], shots, "scene-words-pdf", LOCATION, Page)
    tabs, cards = layout["tabs"], layout["cards"]
    try:
        run.start(under(tabs[0]))
        words = run.tap_until(tabs[2], lambda p: under(tabs[2])(p) and selected(cards[0])(p), 20)
        if not run.says(bool(words), "the word tab shows the cards with the first one selected"):
            return
        run.says(bool(stand_in.calls_to(WORDS)), "the word tab asked for the book's words")
        run.shot("words", words)
        picked = run.tap_until(cards[2], selected(cards[2]), 20)
        run.says(bool(picked), "a tap on the third card selects it")
        sounded = rp.wait_for(lambda: run.app.alive() and stand_in.calls_to(EXCUSE), 20)
        run.says(bool(sounded), "the third card's word sounds (%s fetched)" % EXCUSE)
        if picked:
            run.shot("word-picked", picked)

        exported = run.tap_until(tabs[3], under(tabs[3]), 20)
        if not run.says(bool(exported), "a tap on the export tab moves the underline under it"):
            return
        run.until(lambda p: not p.barrier(), 10)
        stand_in.add_rule({"path": CREATE, "hold": "create", "times": 1})
        overlay = run.tap_until(layout["export"], lambda p: p.overlay(), 30, every=3.0)
        if not run.says(bool(overlay), "\"生成PDF\" shows the loading overlay while the export runs"):
            return
        run.shot("overlay", overlay)
        run.says(rp.wait_for(lambda: stand_in.waiting_at("create") == 1, 10) is not None,
                 "the export waits at the stand-in")
        stand_in.release("create")
        dialog = run.until(lambda p: p.copy_button(), 30)
        if not run.says(bool(dialog), "the address dialog opens once the export answers"):
            return
        run.shot("dialog", dialog)
        address = stand_in.base + "static/pdf/word-list.pdf"
        copied = run.tap_until(dialog.copy_button(), lambda p: not p.barrier() and rp.clipboard() == address, 30,
                               every=3.0)
        run.says(bool(copied), "\"复制链接\" closes the dialog and puts %s on the clipboard (%r)"
                 % (address, rp.clipboard()))
        run.says(len(stand_in.calls_to(CREATE)) == 1, "one export was asked for")

        back = run.tap_until(tabs[2], lambda p: under(tabs[2])(p) and p.selected_y() is not None, 20)
        if not run.says(bool(back), "back on the word tab"):
            return
        asked = len(stand_in.calls_to(SEARCH_DETAIL))
        studied = rp.tap_until(*layout["study"], lambda: run.app.alive()
                               and len(stand_in.calls_to(SEARCH_DETAIL)) > asked, 30, 5.0)
        run.says(bool(studied), "\"去学习\" opens word learning, which asks for the word")
        if studied:
            help_id = rp.sample_word_id("help")
            ids = [rp.call_argument(c, "wordsBasicId") for c in stand_in.calls_to(SEARCH_DETAIL)[asked:]]
            run.says(any(str(i) == str(help_id) for i in ids), "word learning opens on help (%r)" % ids)
            run.shot("study")
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        with rp.SoundServer():
            for layout in rp.walked_sizes(LAYOUTS):
                walk(check, program, stand_in_program, port, layout, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
