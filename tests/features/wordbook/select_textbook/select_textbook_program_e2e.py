#!/usr/bin/env python3
"""The real movra choosing a textbook against the API stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session).
The program opens "/wordbook/select-book" from its command line over the
wordbook home, in a phone window of 400 x 800:

  logged in    a tap on the first book card of the first tab sends the
               choice (the stand-in's request log), stores the book as the
               current one and returns to the home, which asks for that
               book's progress
  logged out   the same tap opens the login prompt; nothing is sent and
               nothing is stored

Taps are repeated until their effect shows, since a first tap can be lost
or land before the catalogue takes taps. Screenshots go to the given folder.

usage: select_textbook_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

SIZE = (400, 800)
# The first book card of the first tab in the phone layout: below the top
# picture, the stage tabs and the edition chips.
FIRST_BOOK = (200, 317)
# Empty page below the catalogue's two books, light grey unless dimmed.
BELOW_BOOKS = [(200, 600), (30, 700)]
# On the top picture, which moves the books down once it has loaded.
TOP_PICTURE = (200, 100)


def body_number(call, key):
    try:
        value = json.loads(call.get("body") or "{}").get(key)
    except ValueError:
        value = None
    if value is None:
        value = next((q["value"] for q in call.get("query", []) if q["name"] == key), None)
    return None if value is None else int(value)


def current_book_id(home):
    text = rp.preferences(home).get("current_book")
    return json.loads(text).get("autoId") if text else None


def is_dimmed(shot):
    """Whether a modal's barrier covers the page below the books."""
    return all(max(shot.window_at(x, y)) < 200 for x, y in BELOW_BOOKS)


def shows_top_picture(shot):
    """Whether the catalogue's orange top picture is in place."""
    r, g, b = shot.window_at(*TOP_PICTURE)
    return r > 230 and 100 < g < 190 and b < 120


def open_selection(program, home, stand_in, shots):
    app = rp.Movra(program, home, ["/wordbook/select-book"])
    seen = rp.wait_for(lambda: app.alive() and stand_in.calls_to("book/bookStageDataList"), 30)
    if not seen:
        raise AssertionError("the catalogue was never asked for: %s" % app.stderr())
    # The program sets its own window size while it starts; resize again
    # until the phone layout shows.
    for _ in range(6):
        app.resize(*SIZE)
        if rp.wait_for(lambda: app.alive() and shows_top_picture(rp.Shot()), 5):
            return app
    app.screenshot(os.path.join(shots, "select-textbook-program-no-top-picture-phone.png"))
    raise AssertionError("the catalogue's top picture never showed (%s)" % (rp.Shot().window_at(*TOP_PICTURE),))


def logged_in_choice(check, program, stand_in, shots):
    home = tempfile.mkdtemp(prefix="movra-e2e-select-")
    rp.write_preferences(home, {"privacy_agreed": True, "auth_token": "e2e-select-token"})
    app = open_selection(program, home, stand_in, shots)
    try:
        choices = rp.tap_until(*FIRST_BOOK, lambda: app.alive() and stand_in.calls_to("userBook/addChoice"), 30)
        if not check(bool(choices), "a tap on the first book card sends the choice"):
            return
        chosen = body_number(choices[0], "bookId")
        check(chosen is not None and chosen > 0, "the choice names the book (%s)" % chosen)
        app.screenshot(os.path.join(shots, "select-textbook-program-choice-phone.png"))

        def home_asked():
            calls = stand_in.requests()
            at = max(i for i, c in enumerate(calls) if c["path"] == "userBook/addChoice")
            return [c for c in calls[at + 1:] if c["path"] == "bookV2/getHomeBookInfo" and c["status"] == 200]
        asked = rp.wait_for(lambda: app.alive() and home_asked(), 30)
        check(bool(asked) and body_number(asked[-1], "bookId") == chosen,
              "the home asks for the chosen book's progress after the choice (%s)"
              % [(c["path"], c["body"]) for c in stand_in.requests()[-12:]])
        check(rp.wait_for(lambda: current_book_id(home) == chosen, 10) is True,
              "the chosen book is stored as the current one (%s)" % current_book_id(home))
        check(len(stand_in.calls_to("userBook/addChoice")) == 1, "the choice is sent once")
        log = app.output()
        check("userBook/addChoice" in log and "e2e-select-token" not in log,
              "the develop build's request log shows the choice with the login token hidden")
        app.screenshot(os.path.join(shots, "select-textbook-program-home-phone.png"))
    finally:
        app.stop()
        shutil.rmtree(home, ignore_errors=True)


def logged_out_tap(check, program, stand_in, shots):
    home = tempfile.mkdtemp(prefix="movra-e2e-select-")
    rp.write_preferences(home, {"privacy_agreed": True})
    app = open_selection(program, home, stand_in, shots)
    try:
        prompt = rp.tap_until(*FIRST_BOOK, lambda: app.alive() and is_dimmed(rp.Shot()), 30)
        check(prompt is True, "logged out, a tap on a book card opens the login prompt")
        app.screenshot(os.path.join(shots, "select-textbook-program-login-prompt-phone.png"))
        check(stand_in.calls_to("userBook/addChoice") == [], "logged out, no choice is sent")
        check(current_book_id(home) is None, "logged out, no book is stored")
    finally:
        app.stop()
        shutil.rmtree(home, ignore_errors=True)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        for case in (logged_out_tap, logged_in_choice):
            stand_in = rp.StandIn(stand_in_program, port)
            try:
                case(check, program, stand_in, shots)
            finally:
                stand_in.stop()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
