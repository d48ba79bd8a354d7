#!/usr/bin/env python3
"""The real movra's textbook history and photo search against the API
stand-in program, at the walked window size (real_program.walked_sizes) of
select_textbook_driver.LAYOUTS (phone 400 x 800, tablet portrait 800 x 1280,
tablet landscape 1280 x 720; the page's window tests draw all three).
The program opens "/wordbook/select-book" from its command line, logged in:

  history      "历史记录" opens the history, whose skeleton shows while its
               first page is on its way; scrolling to its end asks for the
               second page; a tap on a later card sends that book's choice
               once, tells "选择成功", stores it as the current book and the
               home reloads for it
  photo        "拍照找书" opens the tutorial; its "开始" takes a generated
               cover from the picker's test seam (the develop build's
               MOVRA_TEST_PICKED_PHOTO), which is uploaded and searched for;
               the result page shows its skeleton while the first
               candidate's units are on their way, "下一本" loads the second
               candidate and "就是这本，去学习" sends its choice once, tells
               "选择成功", stores it and the home reloads for it

Screenshots go to the given folder.

usage: select_textbook_history_photo_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The driver is imported; no byte code beside it.
sys.dont_write_bytecode = True
import select_textbook_driver as d  # noqa: E402
from select_textbook_driver import rp  # noqa: E402

HISTORY_BOOKS = "bookV2/loadUserHistoryBook"
HISTORY_PROGRESS = "bookV2/loadUserHistoryBookProgress"
SEARCH_TOKEN = "ali-oss/getBookSearchFileToken"
SEARCH = "bookV2/searchTextBookByImg"
UNITS = "bookV2/getBookCourseList"
# The stand-in holds the first page of the history, and the first
# candidate's units, until the script has seen the skeleton.
HISTORY_HOLD = "history"
UNITS_HOLD = "units"


def history(check, run):
    name = run.name
    if not run.show():
        return
    run.stand_in.add_rule({"path": HISTORY_BOOKS, "hold": HISTORY_HOLD, "times": 1})
    opened = run.tap_until("history_button", run.shows_history_skeleton, 20) is True
    if opened:
        run.shot("history-skeleton")
    run.stand_in.release(HISTORY_HOLD)
    if not check(opened, "%s: 历史记录 opens the history with its skeleton while the first page loads" % name):
        run.shot("history-not-opened")
        return
    first = rp.wait_for(lambda: run.app.alive() and run.stand_in.calls_to(HISTORY_PROGRESS), 30)
    if not check(bool(first) and d.body_number(first[0], "pageNo") == 1,
                 "%s: the history asks for its first page" % name):
        return
    check(rp.wait_for(run.shows_history, 10) is True, "%s: the history's first page shows" % name)
    run.shot("history")

    def second_page():
        asked = [c for c in run.stand_in.calls_to(HISTORY_PROGRESS) if d.body_number(c, "pageNo") == 2]
        if not asked:
            # A few wheel turns at a time, once the list holds still.
            run.settle(1)
            d.scroll_down(*run.layout["history_later_card"])
        return asked
    check(bool(rp.wait_for(second_page, 30)), "%s: scrolling to the history's end asks for its second page" % name)
    # Taps on a list still moving from the wheel only stop it; the point
    # may lie in the gap between two cards, so every other tap goes lower.
    run.shot("history-second-page")
    chosen = run.tap_until("history_later_card", lambda: run.stand_in.calls_to(d.CHOICE), 45, every=d.CHOICE_RETAP,
                           also_below=40)
    if check(bool(chosen), "%s: a tap on a later history card sends its choice%s"
             % (name, "" if chosen else " (program output: %s)" % run.keep_output("history-no-choice"))):
        d.check_choice(check, run, chosen, "the history's choice")
        run.shot("history-home")


def photo(check, run):
    name = run.name
    if not run.show():
        return
    # The tutorial dims the page; its "开始" takes the picker's photo
    # straight to the upload and search.
    if not check(run.tap_until("photo_button", run.is_dimmed, 30) is True, "%s: 拍照找书 opens the tutorial" % name):
        run.shot("photo-no-tutorial")
        return
    run.shot("photo-tutorial")
    run.stand_in.add_rule({"path": UNITS, "hold": UNITS_HOLD, "times": 1})
    searched = run.tap_until("tutorial_start", lambda: run.stand_in.calls_to(SEARCH), 30)
    if not check(bool(searched), "%s: 开始 uploads the picked cover and searches by it" % name):
        run.shot("photo-not-searched")
        run.stand_in.release(UNITS_HOLD)
        return
    check(bool(run.stand_in.calls_to(SEARCH_TOKEN)), "%s: the upload asks for its book-search token" % name)
    if check(rp.wait_for(run.shows_result_skeleton, 20) is True,
             "%s: the result page shows its skeleton while the units load" % name):
        run.shot("photo-result-skeleton")
    run.stand_in.release(UNITS_HOLD)
    first_units = rp.wait_for(lambda: run.app.alive() and run.stand_in.calls_to(UNITS), 30)
    if not check(bool(first_units), "%s: the result page loads the first candidate's units" % name):
        return
    check(len(run.stand_in.calls_to(SEARCH)) == 1, "%s: the search runs once" % name)
    first_book = d.body_number(first_units[0], "bookId")
    check(rp.wait_for(run.shows_result, 10) is True, "%s: the result page shows the first candidate" % name)
    run.shot("photo-result")

    def other_units():
        return [c for c in run.stand_in.calls_to(UNITS) if d.body_number(c, "bookId") != first_book]
    second = run.tap_until("next_book", other_units, 20)
    if not check(bool(second), "%s: 下一本 loads the second candidate's units" % name):
        run.shot("photo-no-second-candidate")
        return
    second_book = d.body_number(second[0], "bookId")
    check(rp.wait_for(run.shows_result, 10) is True, "%s: the result page shows the second candidate" % name)
    run.shot("photo-second-candidate")
    chosen = run.tap_until("choose_book", lambda: run.stand_in.calls_to(d.CHOICE), 30, every=d.CHOICE_RETAP)
    if check(bool(chosen), "%s: 就是这本，去学习 sends a choice" % name):
        book = d.check_choice(check, run, chosen, "the candidate's choice")
        check(book == second_book, "%s: the choice is the second candidate (%s, %s)" % (name, book, second_book))
        run.shot("photo-home")


def main():
    session = d.Session(sys.argv)
    return session.run_flows([(True, history), (True, photo)])


if __name__ == "__main__":
    sys.exit(main())
