#!/usr/bin/env python3
"""End-to-end start of the real movra with the real application library.

Runs inside an X display (xvfb-run). Drives the window with XTEST through
ctypes and reads the screen with ImageMagick's `import`:

  first start   splash, then the consent dialog over the start-up page;
                agreeing stores "privacy_agreed" and shows the root page
  second start  straight to the root page, no dialog
  refusal       "暂不同意" leads to the second confirmation, "退出应用"
                ends the program (exit code 0) and stores nothing
  screenshots   the consent dialog at 1280 x 720 and 400 x 800

usage: startup_e2e.py <movra> <screenshot folder>
"""

import ctypes
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

WINDOW_ORIGIN = (10, 10)
X11 = ctypes.cdll.LoadLibrary("libX11.so.6")
XTST = ctypes.cdll.LoadLibrary("libXtst.so.6")
X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
X11.XFlush.argtypes = [ctypes.c_void_p]
X11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
X11.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint]
XTST.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
XTST.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
XTST.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
X11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X11.XKeysymToKeycode.restype = ctypes.c_ubyte
DISPLAY = X11.XOpenDisplay(None)
if not DISPLAY:
    sys.exit("no X display")


class Shot:
    def __init__(self):
        data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                              check=True, capture_output=True).stdout
        parts = data.split(b"\n", 3)
        self.width, self.height = map(int, parts[1].split())
        self.pixels = parts[3]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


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
    return "unknown %s" % ((r, g, b),)


def dialog_box(shot, size):
    """(left, top, right, bottom) of the dialog in screen pixels."""
    ox, oy = WINDOW_ORIGIN
    w, h = size
    cy = oy + h // 2
    left = next(x for x in range(ox + 1, ox + w) if not is_barrier(shot.at(x, cy)))
    right = next(x for x in range(ox + w - 2, ox, -1) if not is_barrier(shot.at(x, cy)))
    inner = left + 16
    top = next(y for y in range(oy + 1, oy + h) if not is_barrier(shot.at(inner, y)))
    bottom = next(y for y in range(oy + h - 2, oy, -1) if not is_barrier(shot.at(inner, y)))
    return left, top, right, bottom


def click(x, y):
    XTST.XTestFakeMotionEvent(DISPLAY, -1, x, y, 0)
    XTST.XTestFakeButtonEvent(DISPLAY, 1, 1, 0)
    XTST.XTestFakeButtonEvent(DISPLAY, 1, 0, 40)
    X11.XFlush(DISPLAY)


def press_escape():
    code = X11.XKeysymToKeycode(DISPLAY, 0xFF1B)
    XTST.XTestFakeKeyEvent(DISPLAY, code, 1, 0)
    XTST.XTestFakeKeyEvent(DISPLAY, code, 0, 30)
    X11.XFlush(DISPLAY)


def action(box, side):
    left, top, right, bottom = box
    width = right - left
    x = left + (width // 4 if side == "left" else 3 * width // 4)
    return x, bottom - 22


class Movra:
    def __init__(self, program, home):
        env = dict(os.environ)
        env.update({"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
                    "XDG_CONFIG_HOME": os.path.join(home, "config"),
                    "XDG_CACHE_HOME": os.path.join(home, "cache"), "QT_QPA_PLATFORM": "xcb"})
        env.pop("MOVRA_STARTUP_PROBE", None)
        self.process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.size = (1280, 720)

    def states_until(self, wanted, timeout=20.0):
        """Polls the screen; returns the states seen, ending with `wanted`."""
        seen = []
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError("movra ended early: %s" % self.stderr())
            state = state_of(Shot(), self.size)
            if not seen or seen[-1] != state:
                seen.append(state)
            if state == wanted:
                return seen
            time.sleep(0.02)
        raise AssertionError("never reached %s, saw %s" % (wanted, seen))

    def resize(self, width, height):
        tree = subprocess.run(["xwininfo", "-root", "-tree"], check=True, capture_output=True, text=True).stdout
        # The top-level window of the program (the first listed with its class).
        ids = [line.split()[0] for line in tree.splitlines() if '"Movra": ("movra"' in line]
        if not ids:
            raise AssertionError("the movra window is not found")
        X11.XMoveResizeWindow(DISPLAY, int(ids[0], 16), WINDOW_ORIGIN[0], WINDOW_ORIGIN[1], width, height)
        X11.XSync(DISPLAY, 0)
        self.size = (width, height)
        time.sleep(1.0)

    def screenshot(self, path):
        w, h = self.size
        ox, oy = WINDOW_ORIGIN
        subprocess.run(["import", "-silent", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, ox, oy),
                        "+repage", path], check=True)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)

    def stderr(self):
        try:
            return self.process.stderr.read().decode(errors="replace")[-2000:]
        except Exception:
            return ""


def unlock_keyring(home):
    """An unlocked login keyring on this session bus, as the test script makes
    for the other tests, so that the secure store answers without a prompt."""
    # A runtime folder of its own, so this daemon never meets the one that
    # the test script runs for the other tests.
    runtime = tempfile.mkdtemp(prefix="movra-e2e-run-")
    os.chmod(runtime, 0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"))
    keyrings = os.path.join(home, "data", "keyrings")
    os.makedirs(keyrings, exist_ok=True)
    with open(os.path.join(keyrings, "default"), "w") as f:
        f.write("login")
    out = subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets"],
                         input=b"test", env=env, capture_output=True, check=True).stdout.decode()
    for line in out.splitlines():
        if "=" in line:
            key, value = line.split("=", 1)
            os.environ[key] = value


def preferences(home):
    path = os.path.join(home, "data", "movra", "preferences.json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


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
            seen = app.states_until("dialog")
            check("splash" in seen and seen.index("splash") < seen.index("dialog"),
                  "first start shows the splash before the consent dialog (%s)" % seen)
            check("root" not in seen and "blank" not in seen,
                  "nothing of the application shows before the dialog (%s)" % seen)
            time.sleep(0.3)
            app.screenshot(os.path.join(shots, "consent-1280x720.png"))
            app.resize(400, 800)
            app.screenshot(os.path.join(shots, "consent-400x800.png"))
            phone_box = dialog_box(Shot(), app.size)
            check(phone_box[2] - phone_box[0] + 1 <= 300, "phone dialog at most 300 wide (%d)"
                  % (phone_box[2] - phone_box[0] + 1))
            app.resize(1280, 720)
            box = dialog_box(Shot(), app.size)
            check(box[2] - box[0] + 1 <= 320, "tablet dialog at most 320 wide (%d)" % (box[2] - box[0] + 1))
            click(WINDOW_ORIGIN[0] + 60, WINDOW_ORIGIN[1] + 60)
            press_escape()
            time.sleep(0.5)
            check(state_of(Shot(), app.size) == "dialog" and dialog_box(Shot(), app.size) == box,
                  "a tap outside and Escape leave the dialog open")
            check(preferences(home).get("privacy_agreed") is None, "nothing stored before agreeing")
            click(*action(box, "right"))
            app.states_until("root")
            check(preferences(home).get("privacy_agreed") is True, "agreeing stores privacy_agreed = true")
        finally:
            app.stop()

        # Second start: straight to the root page.
        app = Movra(program, home)
        try:
            seen = app.states_until("root")
            check("dialog" not in seen, "second start goes straight to the root (%s)" % seen)
        finally:
            app.stop()

        # Refusal: second confirmation, then leave.
        app = Movra(program, refuse_home)
        try:
            app.states_until("dialog")
            time.sleep(0.3)
            first = dialog_box(Shot(), app.size)
            click(*action(first, "left"))
            time.sleep(0.8)
            second = dialog_box(Shot(), app.size)
            check(second != first and state_of(Shot(), app.size) == "dialog",
                  "暂不同意 shows the second confirmation")
            app.screenshot(os.path.join(shots, "consent-second-1280x720.png"))
            click(*action(second, "left"))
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
