#!/usr/bin/env python3
"""The real movra choosing a textbook from its catalogue against the API
stand-in program, at the walked window size (real_program.walked_sizes) of
select_textbook_driver.LAYOUTS (phone 400 x 800, tablet portrait 800 x 1280,
tablet landscape 1280 x 720; the page's window tests draw all three).
The program opens "/wordbook/select-book" from its command line:

  logged out   while the catalogue is on its way the skeleton shows; then the
               first tab with its edition chips; a tap on a book card and
               "历史记录" each open the login prompt; nothing is sent, the
               history is not asked for and nothing is stored
  sheet pick   logged in, the second tab's second chip opens the edition's
               book sheet; a tap on its first card sends that book's choice
               once, tells "选择成功", stores the book with its tab and
               edition, and the home reloads for it

Screenshots go to the given folder.

usage: select_textbook_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The driver is imported; no byte code beside it.
sys.dont_write_bytecode = True
import select_textbook_driver as d  # noqa: E402
from select_textbook_driver import rp  # noqa: E402

# The stand-in holds the catalogue here until the skeleton has been seen.
CATALOGUE_HOLD = "catalogue"
HISTORY = "bookV2/loadUserHistoryBook"


def logged_out(check, run):
    name = run.name
    # The home below the page asks for the catalogue too: both wait.
    run.start([{"path": d.CATALOGUE, "hold": CATALOGUE_HOLD}])
    if check(run.resize_until(run.shows_skeleton), "%s: the skeleton shows while the catalogue loads" % name):
        run.shot("skeleton")
    run.stand_in.clear_rules()
    run.stand_in.release(CATALOGUE_HOLD)
    if not run.show():
        return
    run.shot("catalogue")
    check(rp.tap_until(*run.layout["first_book"], lambda: run.app.alive() and run.is_dimmed(), 30) is True,
          "%s: logged out, a book tap opens the login prompt" % name)
    run.shot("login-prompt-book")
    rp.press_escape()
    if check(rp.wait_for(lambda: not run.is_dimmed(), 10) is True, "%s: the login prompt closes" % name):
        check(rp.tap_until(*run.layout["history_button"], lambda: run.app.alive() and run.is_dimmed(), 20) is True,
              "%s: logged out, 历史记录 opens the login prompt" % name)
        run.shot("login-prompt-history")
    check(run.stand_in.calls_to(d.CHOICE) == [], "%s: logged out, no choice is sent" % name)
    check(run.stand_in.calls_to(HISTORY) == [], "%s: logged out, the history is not asked for" % name)
    check(d.current_book_id(run.home) is None, "%s: logged out, no book is stored" % name)


def sheet_pick(check, run):
    name = run.name
    if not run.show():
        return
    # A chip of the second tab opens the sheet; on the first tab it only
    # changes the books, so a lost tab tap is tapped again.
    opened = False
    for _ in range(5):
        rp.tap(*run.layout["second_tab"])
        if run.tap_until("second_chip", run.shows_sheet, 5):
            opened = True
            break
    if not check(opened, "%s: the second tab's chip opens the book sheet" % name):
        run.shot("sheet-not-opened")
        return
    run.shot("sheet")
    chosen = run.tap_until("sheet_first_book", lambda: run.stand_in.calls_to(d.CHOICE), 30, every=d.CHOICE_RETAP)
    if not check(bool(chosen), "%s: a tap on the sheet's first card sends its choice" % name):
        return
    stored = rp.wait_for(lambda: d.current_book(run.home), 10) or {}
    check(stored.get("stageId") == 4, "%s: the sheet's book is of the second tab (%s)" % (name, stored.get("stageId")))
    d.check_choice(check, run, chosen, "the sheet's choice", classify=[4, stored.get("typeId")])
    log = run.app.output()
    check(d.CHOICE in log and d.Run.TOKEN not in log,
          "%s: the develop build's request log shows the choice with the login token hidden" % name)
    run.shot("sheet-home")


def main():
    session = d.Session(sys.argv)
    return session.run_flows([(False, logged_out), (True, sheet_pick)])


if __name__ == "__main__":
    sys.exit(main())
