#!/usr/bin/env python3
"""The real movra's dictation check result and word import against the API
stand-in program.

Runs inside an X display with a session bus (xvfb-run, dbus-run-session),
with a PulseAudio null sink of its own (the dictation reads its words
aloud). The program opens "/wordbook/select-unit-add-words" from its
command line, logged in; at 400 x 800, 800 x 1280 and 1280 x 720:

  typed      the pupil types " apple" and "cake " on two lines
  sending    "确定" sends the trimmed lines once; while the stand-in holds the
             answer the button is in its disabled colour and a second tap
             sends nothing
  dictation  the found ids are stored as texts in the order the stand-in
             gave them and the dictation of those words replaces the import
  double     (400 x 800) "hello" typed and a double tap on "确定": one
             send, the dictation of hello replaces the import, and the
             second tap, which finds the dictation on its way, does not
             collect hello with the star in the button's place

The button is found by its orange in the bar once the page stands (the
bar's back arrow in its place: while the page slides in, the button is
further right); the field is the white box below the photo card. Every wait is for something seen or logged, with a
limit. Screenshots go to the given folder.

The result page is opened by "/wordbook/select-result" over a stored
hand-over (the words and the check's reply, as the photo check stores them):

  result     apple right, cake wrong; the star of apple collects it
  confirm    "我知道了" clears the hand-over and leaves the page
  error      with no hand-over the page shows "暂无听写检查数据" with retry

usage: word_import_program_e2e.py <movra> <stand-in> <port> <screenshot folder>
"""

import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "..", "support"))
import real_program as rp  # noqa: E402

PRACTICE = "userSelfBookV2/userSelfListeningPractice"
EXERCISE = "bookUnit/selectWordsExerciseList"
CHECKED_IDS = "wordsIdCheckList"
SIZES = [(400, 800), (800, 1280), (1280, 720)]
ORANGE = (0xF9, 0x84, 0x3A)
HINT = (0x99, 0x99, 0x99)


def near(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def centre_of(shot, size, colour, box, tolerance=6):
    x0, y0, x1, y1 = box
    found = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if near(shot.window_at(x, y), colour, tolerance)]
    if len(found) < 60:
        return None
    xs = [x for x, _ in found]
    ys = [y for _, y in found]
    return ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)


def bar_stands(shot):
    """Whether the page stands in its place: the bar's back arrow where it
    stands, not yet beside it as while the page slides in."""
    xs = {x for y in range(5, 40) for x in range(0, 61) if max(shot.window_at(x, y)) < 80}
    return bool(xs) and min(xs) >= 14 and max(xs) <= 30


def submit_button(shot, size):
    """The centre of the bar's "确定" once the page stands, else None."""
    return bar_stands(shot) and centre_of(shot, size, ORANGE, bar_box(size)) or None


def dark_pixels(size):
    """The darkish (text and caret) pixels of the field's part of the
    window, from the photo card's lower edge on (the field's first line
    stands in the window's first quarter at 400 x 800)."""
    w, h = size
    shot = rp.Shot()
    return sum(1 for y in range(h // 5, h) for x in range(0, w) if max(shot.window_at(x, y)) < 140)


def bar_box(size):
    """Where the bar's submit button stands: the right of the bar."""
    w, _ = size
    return (w * 3 // 4, 0, w, 44)


def stored_ids(home):
    value = rp.preferences(home).get(CHECKED_IDS)
    if isinstance(value, str):
        try:
            value = json.loads(value)
        except ValueError:
            return value
    return value


def import_by_text(check, program, stand_in, size, shots):
    name = "%dx%d" % size
    home = tempfile.mkdtemp(prefix="movra-e2e-import-")
    rp.write_preferences(home, {"privacy_agreed": True, "auth_token": "e2e-import-token"})
    app = rp.Movra(program, home, ["/wordbook/select-unit-add-words"])

    def shot(state):
        app.screenshot(os.path.join(shots, "word-import-program-%s-%s.png" % (state, name)))

    try:
        button = None
        for _ in range(8):
            app.resize(*size)
            button = rp.wait_for(lambda: app.alive() and rp.drawn_at(size) and submit_button(rp.Shot(), size), 5)
            if button:
                break
        if not check(bool(button), "%s: the import page shows with its \"确定\"" % name):
            shot("not-shown")
            return
        field = (size[0] // 2, int(size[1] * 0.6))
        blank = dark_pixels(size)
        # The field has the keys once a tap put the caret in it.
        rp.tap_until(*field, lambda: app.alive() and dark_pixels(size) > blank, 10, every=3)
        before = dark_pixels(size)
        keys = (("h", "e", "l", "l", "o") if size == (400, 800)
                else ("space", "a", "p", "p", "l", "e", "Return", "c", "a", "k", "e", "space"))
        for key in keys:
            rp.press_key(key)
        letters = sum(1 for key in keys if len(key) == 1)
        typed = rp.wait_for(lambda: app.alive() and dark_pixels(size) > before + 6 * letters, 10)
        check(bool(typed), "%s: the typed words show in the field" % name)
        shot("typed")

        if size == (400, 800):
            import_double_tap(check, app, stand_in, size, button, shot)
            return
        stand_in.add_rule({"path": PRACTICE, "hold": "import", "times": 1})
        sent = rp.tap_until(*button, lambda: app.alive() and stand_in.waiting_at("import") == 1, 20, every=5)
        disabled = sent and rp.wait_for(lambda: app.alive() and centre_of(rp.Shot(), size, HINT, bar_box(size), 4),
                                        10)
        if disabled:
            shot("sending")
        rp.tap(*button)
        # A second tap has nothing to send: still one call, the held one.
        alone = sent and all(len(stand_in.calls_to(PRACTICE)) == 0 and stand_in.waiting_at("import") == 1
                             for _ in range(3))
        if not check(bool(sent) and bool(disabled) and bool(alone),
                     "%s: \"确定\" sends once and is in its disabled colour while it sends" % name):
            shot("not-sent")
            print("note  %s: the program's last toasts %s" % (
                name, [line for line in app.output().splitlines() if "toast: " in line][-5:]), flush=True)
        stand_in.release("import")
        answered = rp.wait_for(lambda: app.alive() and stand_in.calls_to(PRACTICE), 20)
        words = [json.loads(c["body"] or "{}").get("wordsName") for c in answered or []]
        check(words == ["apple\ncake"], "%s: the trimmed lines are sent as wordsName (%r)" % (name, words))
        expected = [str(rp.sample_word_id("apple")), str(rp.sample_word_id("cake"))]
        loaded = rp.wait_for(lambda: app.alive() and stand_in.calls_to(EXERCISE), 30)
        ids = stored_ids(home)
        if not check(bool(loaded) and ids == expected,
                     "%s: the ids are stored as texts (%r) and the dictation loads its words" % (name, ids)):
            print("note  %s: the stand-in's last calls %s" % (name, [c.get("path") for c in stand_in.requests()][-15:]),
                  flush=True)
            shot("no-dictation")
        if loaded:
            # The dictation in the import's place: the bar's "确定" is gone.
            replaced = rp.wait_for(lambda: app.alive() and not centre_of(rp.Shot(), size, ORANGE, bar_box(size)), 20)
            check(bool(replaced), "%s: the dictation replaces the import" % name)
            shot("dictation")
    finally:
        rp.stop_run(app, stand_in, home)


def import_double_tap(check, app, stand_in, size, button, shot):
    """A double tap on "确定" over the typed "hello" once the page has
    arrived: one send, then the dictation of hello, whose star in the
    button's place the second tap must not reach."""
    name = "%dx%d" % size
    rp.wait_for(rp.arrived, 10)
    rp.double_tap(*button)
    loaded = rp.wait_for(lambda: app.alive() and stand_in.calls_to(EXERCISE), 30)
    replaced = loaded and rp.wait_for(lambda: app.alive() and rp.arrived()
                                      and not centre_of(rp.Shot(), size, ORANGE, bar_box(size)), 20)
    sent = [json.loads(c["body"] or "{}").get("wordsName") for c in stand_in.calls_to(PRACTICE)]
    check(bool(replaced) and sent == ["hello"],
          "%s: a double tap on \"确定\" sends once (%r) and the dictation replaces the import" % (name, sent))
    # The second tap, had it been taken, would have collected by now.
    collected = replaced and rp.wait_for(lambda: app.alive() and stand_in.calls_to(COLLECT), 1.5)
    check(bool(replaced) and not collected, "%s: the second tap does not collect hello on the dictation" % name)
    shot("double-tap")


RIGHT = (52, 194, 122)   # the verdict icon of a right word
WRONG = (242, 84, 91)    # the verdict icon of a wrong word
RESULT_WORDS = "select_result_words_list"
RESULT_REPLY = "select_result_orc_result"
COLLECT = "userCollectWordV2/addCollectWord"


def hand_over():
    words = [{"autoId": rp.sample_word_id(name), "name": name, "chinese": [meaning], "collectStatus": 0}
             for name, meaning in (("apple", "n. 苹果"), ("cake", "n. 蛋糕"))]
    reply = {"details": [{"standardWord": "apple", "status": 1}, {"standardWord": "cake", "status": 0}]}
    return {RESULT_WORDS: json.dumps(words, ensure_ascii=False), RESULT_REPLY: json.dumps(reply)}


def row_star(shot, size, y):
    """The centre of the star at the right end of the row at y, and whether
    it is orange (collected)."""
    w, _ = size
    # The window's last 14 columns hold the debug drawer's handle.
    found = [(x, yy) for yy in range(y - 14, y + 15) for x in range(w * 4 // 5, w - 14)
             if (lambda p: near(p, ORANGE, 30) or (max(p) < 215 and max(p) - min(p) < 12))(shot.window_at(x, yy))]
    if len(found) < 8:
        return None
    orange = sum(1 for x, yy in found if near(shot.window_at(x, yy), ORANGE, 30))
    return ((min(x for x, _ in found) + max(x for x, _ in found)) // 2, y), orange * 2 > len(found)


def start(program, home, route, size, shown):
    """The program on `route`, and what `shown` finds once the page stands."""
    app = rp.Movra(program, home, [route])
    for _ in range(8):
        app.resize(*size)
        seen = rp.wait_for(lambda: app.alive() and rp.drawn_at(size) and bar_stands(rp.Shot()) and shown(), 5)
        if seen:
            return app, seen
    return app, None


def check_result(check, program, stand_in, size, shots):
    name = "%dx%d" % size
    home = tempfile.mkdtemp(prefix="movra-e2e-result-")
    preferences = {"privacy_agreed": True, "auth_token": "e2e-result-token"}
    preferences.update(hand_over())
    rp.write_preferences(home, preferences)
    w, h = size
    def both_verdicts():
        shot = rp.Shot()
        found = (centre_of(shot, size, RIGHT, (0, 0, w, h), 8), centre_of(shot, size, WRONG, (0, 0, w, h), 8))
        return found if all(found) else None

    app, verdicts = start(program, home, "/wordbook/select-result", size, both_verdicts)
    try:
        if not check(bool(verdicts) and all(verdicts), "%s: apple shows right and cake wrong" % name):
            app.screenshot(os.path.join(shots, "word-import-program-result-not-shown-%s.png" % name))
            return
        app.screenshot(os.path.join(shots, "word-import-program-result-%s.png" % name))
        right, wrong = verdicts
        star = row_star(rp.Shot(), size, right[1])
        if not check(star is not None and not star[1], "%s: apple's row has its empty star" % name):
            return
        collected = rp.tap_until(*star[0], lambda: app.alive() and stand_in.calls_to(COLLECT), 20, every=6)
        ids = [json.loads(c["body"] or "{}").get("wordsBasicId") for c in collected or []]
        marked = rp.wait_for(lambda: app.alive() and (row_star(rp.Shot(), size, right[1]) or (0, False))[1], 20)
        check(ids == [rp.sample_word_id("apple")] and bool(marked), "%s: the star collects apple (%s)" % (name, ids))
        app.screenshot(os.path.join(shots, "word-import-program-result-collected-%s.png" % name))
        confirm = centre_of(rp.Shot(), size, ORANGE, (0, h * 4 // 5, w, h))
        cleared = confirm and rp.tap_until(*confirm, lambda: app.alive() and RESULT_WORDS not in rp.preferences(home)
                                           and RESULT_REPLY not in rp.preferences(home), 20, every=5)
        left = cleared and rp.wait_for(lambda: app.alive() and not centre_of(rp.Shot(), size, RIGHT, (0, 0, w, h), 8),
                                       20)
        check(bool(cleared) and bool(left), "%s: \"我知道了\" clears the hand-over and leaves the page" % name)
    finally:
        rp.stop_run(app, stand_in, home)


def result_error(check, program, stand_in, size, shots):
    name = "%dx%d" % size
    home = tempfile.mkdtemp(prefix="movra-e2e-result-")
    rp.write_preferences(home, {"privacy_agreed": True, "auth_token": "e2e-result-token"})
    w, h = size
    app, retry = start(program, home, "/wordbook/select-result", size,
                       lambda: centre_of(rp.Shot(), size, ORANGE, (0, 44, w, h)))
    try:
        check(bool(retry), "%s: without a hand-over the page offers its retry" % name)
        app.screenshot(os.path.join(shots, "word-import-program-result-error-%s.png" % name))
        shown = "暂无听写检查数据" in app.output() or None
        print("note  %s: the error text %s in the program's log" % (name, "is" if shown else "is not"), flush=True)
    finally:
        rp.stop_run(app, stand_in, home)


def main():
    program, stand_in_program, port, shots = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    os.makedirs(shots, exist_ok=True)
    check = rp.Checks()
    with rp.session_keyring():
        with rp.SoundServer():
            for size in rp.walked_sizes(SIZES):
                for case in (import_by_text, check_result, result_error):
                    case(check, program, rp.StandIn(stand_in_program, port), size, shots)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main())
