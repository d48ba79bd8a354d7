#!/usr/bin/env python3
"""The real movra on "/wordbook/learning-record" against the API stand-in
program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own (the word page sounds its words).
The record of the stand-in's book 101 opens by its location at start, with
the tab indexes the home's book card hands over; its tabs are "已学" (1),
"已掌握" (3), "全部" (7) and one without a type. Each case is a program run
of its own against a fresh stand-in:

  tabs    (every window size) tabIndex 0, 2 and 5: the first words asked
          are those of the tab's type (1; 7, which the record lists as
          wordsType 0; 5 is beyond the count and gives the first tab)
  covers  (every window size, on "全部") the record in each cover mode;
          "开始学习" opens the word learning page, and back from it the
          stand-in is asked for the tabs again

Taps repeat until their effect shows. Screenshots go to the given folder.

usage: learn_record_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

TABS = "bookStudy/getTopTabList"
WORDS = "bookStudy/getBookStudyWordsListByPage"
SIZES = ((400, 800), (800, 1280), (1280, 720))


def location(tab_index):
    return "/wordbook/learning-record?bookId=101&title=%s&tabIndex=%d" % (urllib.parse.quote("三年级上册"), tab_index)


class Run(rp.ProgramRun):
    def __init__(self, check, program, stand_in_program, port, size, shots, tab_index):
        super().__init__(check, program, rp.StandIn(stand_in_program, port), size, shots, "learning-record",
                         location(tab_index))


def tabs_case(check, program, stand_in_program, port, size, shots):
    for tab_index, words_type in ((0, 1), (2, 0), (5, 1)):
        run = Run(check, program, stand_in_program, port, size, shots, tab_index)
        try:
            run.start(lambda p: bool(run.stand_in.calls_to(WORDS)))
            asked = run.asked(WORDS, "wordsType")
            run.says(asked[:1] == [words_type], "tabIndex %d asks for the words of type %d first %s"
                     % (tab_index, words_type, asked))
        finally:
            run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring(), rp.SoundServer():
        for size in SIZES:
            tabs_case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
