#!/usr/bin/env python3
"""End-to-end start of the real movra with the real application library.

Runs inside an X display (xvfb-run). Drives the window with XTEST through
ctypes and reads the screen with ImageMagick's `import`. The splash may be up
for a frame or two only, too short to catch on the screen on a busy machine,
so its moments come from the runner's test log (MOVRA_TEST_LOG). Every wait
is for something to be seen, with a limit:

  first start   splash, then the consent dialog over the start-up page;
                agreeing stores "privacy_agreed" and shows the root page
  second start  straight to the root page, no dialog
  refusal       "暂不同意" leads to the second confirmation, "退出应用"
                ends the program (exit code 0) and stores nothing
  screenshots   the consent dialog at 1280 x 720 and 400 x 800

usage: startup_e2e.py <movra> <screenshot folder>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from real_program import (WINDOW_ORIGIN, POLL, Shot, click, press_escape, wait_for,  # noqa: E402
                          unlock_keyring, preferences)
import real_program  # noqa: E402


def is_barrier(p):
    return all(abs(c - 153) <= 4 for c in p)


def state_of(shot, size):
    """The state of the window: none, blank, splash, dialog or root."""
    ox, oy = WINDOW_ORIGIN
    r, g, b = shot.at(ox + 20, oy + 20)
    if (r, g, b) == (0, 0, 0):
        return "none"
    if is_barrier((r, g, b)):
        return "dialog"
    if (r, g, b) == (255, 255, 255):
        return "blank"
    if b > r + 15:
        return "splash"
    if all(abs(c - 246) <= 3 for c in (r, g, b)):  # the root page's background
        return "root"
    if r >= 250 and abs(g - 211) <= 8 and abs(b - 107) <= 12:  # the wordbook home's warm sky
        return "root"
    return "unknown %s" % ((r, g, b),)


def dialog_box(shot, size):
    """(left, top, right, bottom) of the dialog in screen pixels, or None."""
    ox, oy = WINDOW_ORIGIN
    w, h = size
    cy = oy + h // 2
    try:
        left = next(x for x in range(ox + 1, ox + w) if not is_barrier(shot.at(x, cy)))
        right = next(x for x in range(ox + w - 2, ox, -1) if not is_barrier(shot.at(x, cy)))
        inner = left + 16
        top = next(y for y in range(oy + 1, oy + h) if not is_barrier(shot.at(inner, y)))
        bottom = next(y for y in range(oy + h - 2, oy, -1) if not is_barrier(shot.at(inner, y)))
    except StopIteration:
        return None
    return left, top, right, bottom


def fills_window(shot, size):
    """Whether the dialog's barrier reaches every corner of a window of
    `size` and no further (the window has been laid out at that size)."""
    ox, oy = WINDOW_ORIGIN
    w, h = size
    inside = [(ox + 3, oy + 3), (ox + w - 4, oy + 3), (ox + 3, oy + h - 4), (ox + w - 4, oy + h - 4)]
    outside = [(x, y) for x, y in [(ox + w + 2, oy + 3), (ox + 3, oy + h + 2)]
               if x < shot.width and y < shot.height]
    return all(is_barrier(shot.at(x, y)) for x, y in inside) and \
        not any(is_barrier(shot.at(x, y)) for x, y in outside)


def action(box, side):
    left, top, right, bottom = box
    width = right - left
    x = left + (width // 4 if side == "left" else 3 * width // 4)
    return x, bottom - 22


class Movra(real_program.Movra):
    def states_until(self, wanted, timeout=20.0):
        """Polls the screen; returns the states seen, ending with `wanted`,
        and the moment (monotonic milliseconds) right after the screenshot
        that first showed it."""
        seen = []
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError("movra ended early: %s" % self.stderr())
            state = state_of(Shot(), self.size)
            taken = time.monotonic() * 1000
            if not seen or seen[-1] != state:
                seen.append(state)
            if state == wanted:
                return seen, taken
            time.sleep(POLL)
        raise AssertionError("never reached %s, saw %s" % (wanted, seen))

    def settled_dialog(self, changed_from=None):
        """The dialog's box once the dialog fills the window at its size and
        two screenshots in a row agree (and differ from `changed_from`), or
        None when that is not seen within the limit."""
        last = [None]

        def settled():
            shot = Shot()
            box = dialog_box(shot, self.size) if fills_window(shot, self.size) else None
            agreed = box is not None and box == last[0] and box != changed_from
            last[0] = box
            return box if agreed else None
        return wait_for(settled)


def main():
    program, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    failures = []

    def check(condition, text):
        print(("ok    " if condition else "FAIL  ") + text)
        if not condition:
            failures.append(text)

    home = tempfile.mkdtemp(prefix="movra-e2e-")
    refuse_home = tempfile.mkdtemp(prefix="movra-e2e-")
    unlock_keyring(home)
    try:
        # First start: splash, then the dialog; agree.
        app = Movra(program, home)
        try:
            seen, dialog_seen = app.states_until("dialog")
            # The runner writes the moment the splash goes just before it goes.
            wait_for(lambda: "splash-hidden" in app.moments(), 10)
            moments = app.moments()
            shown = moments.get("splash-shown", [None])[0]
            hidden = moments.get("splash-hidden", [None])[0]
            check(shown is not None and hidden is not None and shown <= hidden <= dialog_seen,
                  "first start shows the splash before the consent dialog (shown %s, hidden %s, dialog seen %d)"
                  % (shown, hidden, dialog_seen))
            check("root" not in seen and "blank" not in seen,
                  "nothing of the application shows before the dialog (%s)" % seen)
            box = app.settled_dialog()
            check(box is not None, "the consent dialog settles at 1280 x 720")
            app.screenshot(os.path.join(shots, "consent-1280x720.png"))
            check(box is not None and box[2] - box[0] + 1 <= 320, "tablet dialog at most 320 wide (%s)" % (box,))
            check(preferences(home).get("privacy_agreed") is None, "nothing stored before agreeing")

            # The resize after the tap and the key is seen only once both
            # have been handled.
            click(WINDOW_ORIGIN[0] + 60, WINDOW_ORIGIN[1] + 60)
            press_escape()
            app.resize(400, 800)
            phone_box = app.settled_dialog()
            check(phone_box is not None, "the dialog stays open after a tap outside and Escape, and follows a resize")
            app.screenshot(os.path.join(shots, "consent-400x800.png"))
            check(phone_box is not None and phone_box[2] - phone_box[0] + 1 <= 300,
                  "phone dialog at most 300 wide (%s)" % (phone_box,))
            app.resize(1280, 720)
            again = app.settled_dialog()
            check(again is not None and again == box, "a tap outside and Escape leave the dialog open (%s, %s)"
                  % (box, again))
            click(*action(again or box, "right"))
            app.states_until("root")
            stored = wait_for(lambda: preferences(home).get("privacy_agreed") is True, 10)
            check(stored is True, "agreeing stores privacy_agreed = true")
        finally:
            app.stop()

        # Second start: straight to the root page.
        app = Movra(program, home)
        try:
            seen, _ = app.states_until("root")
            check("dialog" not in seen, "second start goes straight to the root (%s)" % seen)
        finally:
            app.stop()

        # Refusal: second confirmation, then leave.
        app = Movra(program, refuse_home)
        try:
            app.states_until("dialog")
            first = app.settled_dialog()
            check(first is not None, "the consent dialog settles")
            click(*action(first, "left"))
            second = app.settled_dialog(changed_from=first)
            check(second is not None, "暂不同意 shows the second confirmation")
            app.screenshot(os.path.join(shots, "consent-second-1280x720.png"))
            click(*action(second or first, "left"))
            try:
                code = app.process.wait(10)
            except subprocess.TimeoutExpired:
                code = None
            check(code == 0, "退出应用 ends the program with exit code 0 (%s)" % code)
            check(preferences(refuse_home).get("privacy_agreed") is None, "refusing stores nothing")
        finally:
            app.stop()
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(refuse_home, ignore_errors=True)

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
