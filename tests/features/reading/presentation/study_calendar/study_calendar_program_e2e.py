#!/usr/bin/env python3
"""The real movra on "/reading/calendar" against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
The program starts logged in by its stored token, at the calendar in
calendar mode, in windows of 400 x 800, 800 x 1280 and 1280 x 720, each
against a fresh stand-in:

  today     the calendar opens on today: its first day request asks for
            today's studyDay, and the month's marked days show their red
            dots
  day       a tap on the first marked day asks for that day's words and
            shows them
  arrows    the right arrow asks for the next month's marks, the left one
            for this month's again
  word      a tap on the first word opens word learning, which asks the
            stand-in for that word ("bookV2/wordsSearchDetail")

The marked days are found by their pure red dots; the arrows and the first
word row stand in a table per window size. Taps repeat until their effect
shows. Screenshots go to the given folder.

usage: study_calendar_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

DAY = "userCalendarLearn/getUserCalendarStudyList"
MONTH = "userCalendarLearn/getCalendarMonthStudyList"
WORD = "bookV2/wordsSearchDetail"
MARKED_DAYS = (3, 8, 12, 15, 21)
SIZES = ((400, 800), (800, 1280), (1280, 720))
RED = b"\xff\x00\x00"  # a marked day's dot
# By window size: the left and right arrows of the header, the first word row.
POINTS = {
    (400, 800): {"previous": (133, 70), "next": (266, 70), "word": (120, 515)},
    (800, 1280): {"previous": (331, 71), "next": (469, 71), "word": (160, 525)},
    (1280, 720): {"previous": (565, 71), "next": (714, 71), "word": (200, 537)},
}


class Page(rp.WindowPicture):
    """The calendar as one screenshot showed it."""

    def dots(self):
        return sorted(self.blobs(RED, 12), key=lambda b: (b[1] // 10, b[0]))


def today_study_day():
    now = time.localtime()
    return (now.tm_year % 100) * 10000 + now.tm_mon * 100 + now.tm_mday


def next_month():
    now = time.localtime()
    return (now.tm_year + 1, 1) if now.tm_mon == 12 else (now.tm_year, now.tm_mon + 1)


def calendar_case(check, program, stand_in_program, port, size, shots):
    stand_in = rp.StandIn(stand_in_program, port)
    run = rp.ProgramRun(check, program, stand_in, size, shots, "study-calendar", "/reading/calendar", Page)
    points = POINTS[size]
    try:
        page = run.start(lambda p: rp.arrived() and len(p.dots()) >= 4 and run.stand_in.calls_to(DAY))
        asked = run.asked(DAY, "studyDay")
        run.says(asked[:1] == [today_study_day()], "the calendar opens on today %s" % asked)
        now = time.localtime()
        run.says(run.asked(MONTH, "year")[:1] == [now.tm_year] and run.asked(MONTH, "month")[:1] == [now.tm_mon],
                 "the shown month is today's")
        page = run.still(lambda p: len(p.dots()) >= 4)
        run.shot("today", page)

        # The first marked day: its cell lies left of and under its dot.
        x0, y0, x1, y1 = page.dots()[0]
        before = len(run.stand_in.calls_to(DAY))
        tapped = run.tap_until((max(2, x0 - 12), y1 + 6), lambda p: len(run.stand_in.calls_to(DAY)) > before, 20)
        day = run.asked(DAY, "studyDay")[-1] if tapped else None
        if run.says(bool(tapped) and day % 100 in MARKED_DAYS, "a marked day asks for its words (%s)" % day):
            shown = run.still(lambda p: True, 10)
            run.shot("marked-day", shown)

        # The arrows: the next month's marks, then this month's again.
        year, month = next_month()
        moved = run.tap_until(points["next"], lambda p: run.asked(MONTH, "month")[-1:] == [month], 20)
        run.says(bool(moved) and run.asked(MONTH, "year")[-1] == year, "the right arrow shows %d-%02d" % (year, month))
        if moved:
            run.shot("next-month", run.still(lambda p: True, 10))
        back = run.tap_until(points["previous"], lambda p: run.asked(MONTH, "month")[-1:] == [now.tm_mon], 20)
        run.says(bool(back), "the left arrow shows today's month again")
        run.until(lambda p: len(p.dots()) >= 4, 20)

        # The first word of the marked day opens word learning.
        opened = run.tap_until(points["word"], lambda p: run.stand_in.calls_to(WORD), 20)
        ids = run.asked(WORD, "wordsBasicId")
        run.says(bool(opened) and ids and ids[0] and int(ids[0]) > 0, "a word opens word learning %s" % ids)
        if opened:
            run.shot("word", run.still(lambda p: True, 15))
    finally:
        run.stop()


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        for size in rp.walked_sizes(SIZES):
            calendar_case(check, program, stand_in_program, port, size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
