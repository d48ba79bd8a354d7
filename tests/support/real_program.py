"""Drives the real movra in an X display for end-to-end scripts.

XTEST through ctypes for taps, Xlib's XGetImage for the screen
(ImageMagick's `import` only to save screenshots), the API stand-in as a
process of its own with its request log. Every wait is for something to be
seen, with a limit; nothing sleeps before a check but the spacing of whole
pictures (PICTURE_SPACING).
"""

import contextlib
import ctypes
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request
import weakref

WINDOW_ORIGIN = (10, 10)
POLL = 0.02

_X11 = ctypes.cdll.LoadLibrary("libX11.so.6")
_XTST = ctypes.cdll.LoadLibrary("libXtst.so.6")
_X11.XOpenDisplay.restype = ctypes.c_void_p
_X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_X11.XFlush.argtypes = [ctypes.c_void_p]
_X11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_X11.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                   ctypes.c_uint, ctypes.c_uint]
_XTST.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
_XTST.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
_XTST.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
_X11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_X11.XKeysymToKeycode.restype = ctypes.c_ubyte
_X11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_X11.XStringToKeysym.restype = ctypes.c_ulong
DISPLAY = _X11.XOpenDisplay(None)
if not DISPLAY:
    sys.exit("no X display")
# A loaded display server can hold a key down past the repeat delay, which
# types a letter twice; these displays are the scripts' own.
_X11.XAutoRepeatOff.argtypes = [ctypes.c_void_p]
_X11.XAutoRepeatOff(DISPLAY)
_X11.XFlush(DISPLAY)


class _XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


_X11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_X11.XDefaultRootWindow.restype = ctypes.c_ulong
_X11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_X11.XGetImage.restype = ctypes.POINTER(_XImage)
_X11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
_X11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
_X11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]


def _grab(x, y, width, height):
    """The screen's pixels in a rectangle as one block of RGB bytes, row by
    row, read straight from the display; None when it gives no picture."""
    image = _X11.XGetImage(DISPLAY, _X11.XDefaultRootWindow(DISPLAY), x, y, width, height, 0xFFFFFFFF, 2)
    if not image:
        return None
    try:
        line = image.contents.bytes_per_line
        if image.contents.bits_per_pixel != 32:
            raise AssertionError("a display of %d bits per pixel" % image.contents.bits_per_pixel)
        data = ctypes.string_at(image.contents.data, line * height)
    finally:
        _X11.XDestroyImage(image)
    if line != 4 * width:
        data = b"".join(data[row * line:row * line + 4 * width] for row in range(height))
    rgb = bytearray(3 * width * height)
    rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
    return bytes(rgb)


# Whole pictures of the window (Shot, WindowPicture) are taken at least
# this far apart, as when each came from a screenshot program: a wait for
# two pictures in a row that show the same then means the window stood
# still for a frame of a loaded program, not that no frame came between
# two quick reads.
PICTURE_SPACING = 0.2
_last_picture = [None]


def _picture(x, y, width, height):
    """As _grab, at least PICTURE_SPACING after the last picture."""
    if _last_picture[0] is not None:
        wait = _last_picture[0] + PICTURE_SPACING - time.monotonic()
        if wait > 0:
            time.sleep(wait)
    data = _grab(x, y, width, height)
    _last_picture[0] = time.monotonic()
    return data


def grab_rows(x, y, width, height):
    """The window's pixels in a rectangle (window coordinates) as RGB rows,
    read straight from the display: quick enough to catch a state shown for
    a frame or two. None when the display gives no picture."""
    ox, oy = WINDOW_ORIGIN
    data = _grab(ox + x, oy + y, width, height)
    if data is None:
        return None
    return [data[row * 3 * width:(row + 1) * 3 * width] for row in range(height)]


def wait_for(condition, timeout=20.0):
    """Polls `condition` until it gives something other than None, False or
    an empty list; returns that, or None when the limit passes."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value is not None and value is not False and value != []:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(POLL)


class Shot:
    """One screenshot of the whole screen."""

    def __init__(self):
        # Read from the display itself: a screenshot program takes ten
        # times as long, and every wait polls through here.
        self.width = _X11.XDisplayWidth(DISPLAY, 0)
        self.height = _X11.XDisplayHeight(DISPLAY, 0)
        self.pixels = _picture(0, 0, self.width, self.height)
        if self.pixels is None:
            raise AssertionError("the display gave no picture of its screen")

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def window_at(self, x, y):
        """The pixel at (x, y) of the window."""
        return self.at(WINDOW_ORIGIN[0] + x, WINDOW_ORIGIN[1] + y)

    def window_region(self, x, y, width, height):
        """The pixels of a rectangle of the window, row by row."""
        ox, oy = WINDOW_ORIGIN
        rows = []
        for row in range(oy + y, oy + y + height):
            i = 3 * (row * self.width + ox + x)
            rows.append(self.pixels[i:i + 3 * width])
        return b"".join(rows)


def drawn_at(size):
    """Whether the window is drawn at `size`: its own pixels reach the
    corner, and the screen's black lies just beyond (the program sets its
    own size while it starts, also after a resize)."""
    shot = Shot()
    w, h = size
    return shot.window_at(w - 2, h - 2) != (0, 0, 0) and shot.window_at(w + 2, h + 2) == (0, 0, 0)


# The window size a script walks its page's main path at: the desktop's
# landscape window. The pages' window tests draw every page at each of the
# three sizes (tests/support/quick_scene.h), so a script walks one; MOVRA_E2E_SIZES=all walks each size a script lists (pictures
# of every size from the real program, by hand).
WALKED_SIZE = (1280, 720)


def walked_sizes(sizes, also=None):
    """The entries of `sizes` a script walks: the one at WALKED_SIZE (or
    the first), and those that `also` holds for (a case of its own, such as
    big words); all of them with MOVRA_E2E_SIZES=all. An entry is a size, a
    tuple that starts with one, or a dict with its "size"."""
    sizes = list(sizes)
    if os.environ.get("MOVRA_E2E_SIZES") == "all":
        return sizes

    def size_of(entry):
        if isinstance(entry, dict):
            return tuple(entry["size"])
        return tuple(entry[0]) if isinstance(entry[0], (tuple, list)) else tuple(entry)
    main = next((entry for entry in sizes if size_of(entry) == WALKED_SIZE), sizes[0])
    return [entry for entry in sizes if entry is main or (also is not None and also(entry))]


def click(x, y):
    """A tap at screen pixel (x, y)."""
    _XTST.XTestFakeMotionEvent(DISPLAY, -1, x, y, 0)
    _XTST.XTestFakeButtonEvent(DISPLAY, 1, 1, 0)
    _XTST.XTestFakeButtonEvent(DISPLAY, 1, 0, 40)
    _X11.XFlush(DISPLAY)


def tap(x, y):
    """A tap at window pixel (x, y)."""
    click(WINDOW_ORIGIN[0] + x, WINDOW_ORIGIN[1] + y)


def double_tap(x, y, gap=0.12):
    """Two taps at window pixel (x, y) `gap` seconds apart: a pupil's
    double tap."""
    tap(x, y)
    time.sleep(gap)
    tap(x, y)


def drag(x0, y0, x1, y1, steps=12, pause=0.015):
    """A press at window pixel (x0, y0) moved to (x1, y1) in `steps`, then
    released: a pupil's swipe."""
    _XTST.XTestFakeMotionEvent(DISPLAY, -1, WINDOW_ORIGIN[0] + x0, WINDOW_ORIGIN[1] + y0, 0)
    _XTST.XTestFakeButtonEvent(DISPLAY, 1, 1, 0)
    _X11.XFlush(DISPLAY)
    for step in range(1, steps + 1):
        time.sleep(pause)
        x = x0 + (x1 - x0) * step // steps
        y = y0 + (y1 - y0) * step // steps
        _XTST.XTestFakeMotionEvent(DISPLAY, -1, WINDOW_ORIGIN[0] + x, WINDOW_ORIGIN[1] + y, 0)
        _X11.XFlush(DISPLAY)
    _XTST.XTestFakeButtonEvent(DISPLAY, 1, 0, 40)
    _X11.XFlush(DISPLAY)


def wheel(x, y, clicks):
    """Mouse wheel turns at window pixel (x, y): down for clicks above 0,
    up below."""
    _XTST.XTestFakeMotionEvent(DISPLAY, -1, WINDOW_ORIGIN[0] + x, WINDOW_ORIGIN[1] + y, 0)
    button = 5 if clicks > 0 else 4
    for _ in range(abs(clicks)):
        _XTST.XTestFakeButtonEvent(DISPLAY, button, 1, 0)
        _XTST.XTestFakeButtonEvent(DISPLAY, button, 0, 20)
    _X11.XFlush(DISPLAY)


def swipe(x, y, dx, steps=14):
    """A press at window pixel (x, y), a move of `dx` pixels sideways in
    `steps` motions and a release."""
    ox, oy = WINDOW_ORIGIN
    _XTST.XTestFakeMotionEvent(DISPLAY, -1, ox + x, oy + y, 0)
    _XTST.XTestFakeButtonEvent(DISPLAY, 1, 1, 0)
    for i in range(1, steps + 1):
        _XTST.XTestFakeMotionEvent(DISPLAY, -1, ox + x + dx * i // steps, oy + y, 30)
    _XTST.XTestFakeButtonEvent(DISPLAY, 1, 0, 200)
    _X11.XFlush(DISPLAY)


def press_key(name):
    """A press and release of the key with X keysym `name` ("a", "Return",
    "BackSpace", "Escape")."""
    code = _X11.XKeysymToKeycode(DISPLAY, _X11.XStringToKeysym(name.encode()))
    _XTST.XTestFakeKeyEvent(DISPLAY, code, 1, 0)
    _XTST.XTestFakeKeyEvent(DISPLAY, code, 0, 30)
    _X11.XFlush(DISPLAY)


def press_escape():
    press_key("Escape")


def type_text(text):
    """Lower-case letters typed one key after the other."""
    for letter in text:
        press_key(letter)


# The programs started here, for the arrivals their page stacks and dialogs
# log (category "movra.arrival").
_PROGRAMS = weakref.WeakSet()
ARRIVAL_RULES = "movra.arrival.info=true"


class _Arrivals:
    """What one program's output says of its page stacks and dialogs: each
    one's last word ("on its way", "arrived", "gone"), read on from where
    the last look ended."""

    _LINE = re.compile(r"movra\.arrival\W.*?(on its way|arrived|gone) (\S.*)$")

    def __init__(self):
        self.offset = 0
        self.moving = set()

    def read(self, program):
        try:
            with open(program.output_path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return
        end = data.rfind(b"\n") + 1
        self.offset += end
        for line in data[:end].decode(errors="replace").splitlines():
            found = self._LINE.search(line)
            if not found:
                continue
            if found.group(1) == "on its way":
                self.moving.add(found.group(2))
            else:
                self.moving.discard(found.group(2))


_ARRIVALS = weakref.WeakKeyDictionary()


def arrived():
    """Whether every running program's pages and dialogs have arrived (until
    then a page stack or dialog drops every press)."""
    for program in list(_PROGRAMS):
        if program.process.poll() is not None:
            continue
        arrivals = _ARRIVALS.setdefault(program, _Arrivals())
        arrivals.read(program)
        if arrivals.moving:
            return False
    return True


def tap_until(x, y, effect, timeout=20.0, every=1.0):
    """Taps window pixel (x, y) once the program's pages and dialogs have
    arrived, until `effect` gives something other than None, False or an
    empty list; taps again only when the effect has not come within `every`
    seconds (what it taps may not be there yet). Returns the effect, or None
    when the limit passes."""
    last = [None]

    def tapped():
        value = effect()
        if value is not None and value is not False and value != []:
            return value
        now = time.monotonic()
        if (last[0] is None or now - last[0] >= every) and arrived():
            tap(x, y)
            last[0] = now
        return None
    return wait_for(tapped, timeout)


def unlock_keyring(home):
    """An unlocked login keyring on this session bus, so that the secure
    store answers without a prompt. A runtime folder of its own keeps this
    daemon apart from the one the test script runs for the other tests."""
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
    # The daemon may take the service's name a little later; a program that
    # asks before it does starts a second one, which prompts.
    wait_for(secrets_served, 20)


def secrets_served():
    """Whether the unlocked keyring's daemon owns the secret service on the
    session bus: a program asking before it does gets a second daemon,
    which prompts for a new keyring."""
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                            "string:org.freedesktop.secrets"], capture_output=True, text=True)
    return reply.returncode == 0 and "boolean true" in reply.stdout


@contextlib.contextmanager
def session_keyring():
    """An unlocked keyring for every program the script starts; a program
    whose preferences hold no token clears the stored one."""
    home = tempfile.mkdtemp(prefix="movra-e2e-keyring-")
    try:
        unlock_keyring(home)
        yield
    finally:
        shutil.rmtree(home, ignore_errors=True)


def stop_run(app, stand_in, home):
    """Stops the program, then the stand-in, and removes the program's home."""
    try:
        app.stop()
    finally:
        stand_in.stop()
        shutil.rmtree(home, ignore_errors=True)


class SoundServer:
    """A PulseAudio of this session's runtime folder (unlock_keyring sets it)
    with one null sink whose monitor is the default microphone, so that the
    program records what `speak` plays. Qt lists no monitor sources, hence
    the remapped source. As a context manager it stops at the end."""

    def __init__(self):
        self.log = tempfile.mkstemp(prefix="movra-e2e-pulse-")[1]
        subprocess.run(["pulseaudio", "--daemonize=yes", "--system=false", "--exit-idle-time=-1", "-n",
                        "--load=module-native-protocol-unix", "--load=module-null-sink sink_name=movra_null",
                        "--load=module-remap-source source_name=movra_null_input master=movra_null.monitor",
                        "--log-target=file:" + self.log], check=True)
        subprocess.run(["pactl", "set-default-sink", "movra_null"], check=True)
        subprocess.run(["pactl", "set-default-source", "movra_null_input"], check=True)

    def speak(self, wav):
        """Plays `wav` into the microphone; returns when it has been played."""
        subprocess.run(["paplay", "--device=movra_null", wav], check=True)

    def stop(self):
        subprocess.run(["pulseaudio", "--kill"], check=False)
        if os.path.exists(self.log):
            os.remove(self.log)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


SAMPLE_WORDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "api_stand_in", "data",
                            "wordbook", "words.tsv")


def _sample_word_rows():
    """(unit, word, id) of each row of the stand-in's sample word table: its
    words are numbered from 5001 in the order their names first appear."""
    ids = {}
    with open(SAMPLE_WORDS, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            unit, word = line.split("\t")[:2]
            ids.setdefault(word, 5001 + len(ids))
            yield int(unit), word, ids[word]


def sample_word_id(name):
    """The stand-in's id of a sample word."""
    for _, word, word_id in _sample_word_rows():
        if word == name:
            return word_id
    raise KeyError(name)


def clipboard():
    """The clipboard's text, or None (Tk reads the X selection; no
    clipboard tool is installed)."""
    import tkinter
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


def preferences_path(home):
    return os.path.join(home, "data", "movra", "preferences.json")


def preferences(home):
    path = preferences_path(home)
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write_preferences(home, values):
    path = preferences_path(home)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(values, f)


class Movra:
    """The real program with its own home folders and test log."""

    def __init__(self, program, home, arguments=(), environment=None):
        env = dict(os.environ)
        env.update({"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
                    "XDG_CONFIG_HOME": os.path.join(home, "config"),
                    "XDG_CACHE_HOME": os.path.join(home, "cache"), "QT_QPA_PLATFORM": "xcb"})
        env.pop("MOVRA_STARTUP_PROBE", None)
        fd, self.log = tempfile.mkstemp(prefix="movra-e2e-log-")
        os.close(fd)
        env["MOVRA_TEST_LOG"] = self.log
        env["QT_LOGGING_RULES"] = ";".join(filter(None, [env.get("QT_LOGGING_RULES"), ARRIVAL_RULES]))
        env.update(environment or {})
        # Its log output goes to a file: a develop build logs every request,
        # which would fill a pipe nobody reads and stall the program.
        fd, self.output_path = tempfile.mkstemp(prefix="movra-e2e-output-")
        try:
            self.process = subprocess.Popen([program, *arguments], env=env, stdout=subprocess.DEVNULL, stderr=fd)
        finally:
            os.close(fd)
        self.size = (1280, 720)
        _PROGRAMS.add(self)

    def moments(self):
        """The runner's test log: event name to the list of its moments."""
        found = {}
        with open(self.log, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if len(parts) == 2:
                    found.setdefault(parts[0], []).append(int(parts[1]))
        return found

    def window_lines(self):
        """The X tree's lines of the program's top-level windows (the first
        listed with its class first): id, names, then WxH+x+y."""
        # A window that goes away while the tree is listed fails the listing.
        listing = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True)
        if listing.returncode != 0:
            return []
        return [line for line in listing.stdout.splitlines() if '"Movra": ("movra"' in line]

    def window_ids(self):
        return [line.split()[0] for line in self.window_lines()]

    def resize(self, width, height):
        ids = wait_for(lambda: self.alive() and self.window_ids() or None, 30)
        if not ids:
            raise AssertionError("the movra window is not found")
        _X11.XMoveResizeWindow(DISPLAY, int(ids[0], 16), WINDOW_ORIGIN[0], WINDOW_ORIGIN[1], width, height)
        _X11.XSync(DISPLAY, 0)
        self.size = (width, height)

    def window_size(self):
        """The top-level window's size as the X server has it, or None."""
        lines = self.window_lines()
        found = lines and re.search(r"\)\s+(\d+)x(\d+)[+-]", lines[0])
        return (int(found.group(1)), int(found.group(2))) if found else None

    def screenshot(self, path):
        w, h = self.size
        ox, oy = WINDOW_ORIGIN
        subprocess.run(["import", "-silent", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, ox, oy),
                        "+repage", path], check=True)

    def alive(self):
        if self.process.poll() is not None:
            raise AssertionError("movra ended early: %s" % self.stderr())
        return True

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(10)
        # MOVRA_E2E_KEEP_OUTPUT names a folder that keeps the program's output.
        keep = os.environ.get("MOVRA_E2E_KEEP_OUTPUT")
        if keep and os.path.exists(self.output_path):
            os.makedirs(keep, exist_ok=True)
            shutil.copy(self.output_path, os.path.join(keep, os.path.basename(self.output_path)))
        for path in (self.log, self.output_path):
            if os.path.exists(path):
                os.remove(path)

    def output(self):
        """All the program has written to its error output so far."""
        try:
            with open(self.output_path, "rb") as f:
                return f.read().decode(errors="replace")
        except FileNotFoundError:
            return ""

    def stderr(self):
        return self.output()[-2000:]


class StandIn:
    """The API stand-in program on `port`, with its request log; as a
    context manager it stops at the end."""

    def __init__(self, program, port, arguments=()):
        self.process = subprocess.Popen([program, "--port", str(port), *arguments], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        first = self.process.stdout.readline().strip()
        if first != str(port):
            self.stop()
            raise AssertionError("the stand-in did not start on port %s (%r)" % (port, first))
        self.base = "http://127.0.0.1:%d/" % port

    def _control(self, method, what, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + "__stand_in/" + what, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=10) as reply:
            return json.loads(reply.read().decode())

    def requests(self, *paths):
        """The calls received so far, oldest first; only those to `paths`
        when given (the stand-in keeps the last few hundred of each path)."""
        query = urllib.parse.urlencode([("path", path) for path in paths])
        return self._control("GET", "requests" + ("?" + query if query else ""))

    def calls_to(self, path):
        return self.requests(path)

    def clear_requests(self):
        self._control("DELETE", "requests")

    def add_rule(self, rule):
        self._control("POST", "rules", rule)

    def clear_rules(self):
        self._control("DELETE", "rules")

    def release(self, hold):
        """Lets the requests a rule's "hold" keeps waiting go on, and the
        later ones through until a rule names that hold again."""
        self._control("POST", "release", {"hold": hold})

    def waiting_at(self, hold):
        """How many requests wait at `hold` now."""
        return self._control("GET", "holds").get(hold, 0)

    def holding(self, hold, count=1, timeout=10):
        """Whether `count` requests come to wait at `hold` within `timeout`
        seconds: a page can show its loading state before its request has
        reached the stand-in."""
        return wait_for(lambda: self.waiting_at(hold) == count, timeout) is not None

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class Checks:
    """Prints each check and collects the failures."""

    def __init__(self):
        self.failures = []
        self.began = time.monotonic()

    def __call__(self, condition, text):
        # The seconds since the script began tell where its time goes.
        print("%s%6.1f s  %s" % ("ok    " if condition else "FAIL  ", time.monotonic() - self.began, text), flush=True)
        if not condition:
            self.failures.append(text)
        return condition

    def exit_code(self):
        if self.failures:
            print("%d check(s) failed" % len(self.failures))
            return 1
        return 0


class WindowPicture:
    """The program's window of `size` as the display showed it once, for the
    checks that measure where a colour stands."""

    def __init__(self, size):
        w, h = size
        ox, oy = WINDOW_ORIGIN
        self.size = size
        # Only the window's rectangle, as far as the screen reaches.
        w = min(w, _X11.XDisplayWidth(DISPLAY, 0) - ox)
        h = min(h, _X11.XDisplayHeight(DISPLAY, 0) - oy)
        self.pixels = _picture(ox, oy, w, h)
        if self.pixels is None:
            raise AssertionError("the display gave no picture of the window")
        self.rows = [self.pixels[3 * w * y:3 * w * (y + 1)] for y in range(h)]

    def at(self, x, y):
        return tuple(self.rows[y][3 * x:3 * x + 3])

    def count(self, colour):
        """How many pixels have exactly `colour` (three bytes)."""
        return _colour_mask(self.pixels, colour).count(1)

    def sampled(self, predicate, step=4):
        """How many of every `step`th pixel of every `step`th row hold
        `predicate(r, g, b)`."""
        found = 0
        for y in range(0, self.size[1], step):
            row = self.rows[y]
            for x in range(0, self.size[0], step):
                found += 1 if predicate(row[3 * x], row[3 * x + 1], row[3 * x + 2]) else 0
        return found

    def box(self, colour, left=0, top=0, right=None, bottom=None, step=2):
        """The bounding box (left, top, right, bottom) of the pixels of
        `colour` inside the given rectangle, every `step`th row; None when
        there are none."""
        right = self.size[0] if right is None else right
        bottom = self.size[1] if bottom is None else bottom
        found = None
        for y in range(top, bottom, step):
            row = self.rows[y][3 * left:3 * right]
            xs = list(_aligned(row, colour))
            if not xs:
                continue
            x0, x1 = left + xs[0], left + xs[-1]
            found = (x0, y, x1, y) if found is None else (min(found[0], x0), found[1], max(found[2], x1), y)
        return found

    def centre(self, colour, *region, minimum=1):
        """The middle of the box of `colour` in `region`, or None when it is
        narrower or lower than `minimum` pixels."""
        found = self.box(colour, *region)
        if not found or found[2] - found[0] < minimum or found[3] - found[1] < minimum:
            return None
        return ((found[0] + found[2]) // 2, (found[1] + found[3]) // 2)

    def blobs(self, colour, minimum=20):
        """The boxes (left, top, right, bottom) of the separate patches of
        `colour` with at least `minimum` pixels, top first."""
        return self._patches((_aligned(self.rows[y], colour) for y in range(self.size[1])), minimum)

    def blobs_where(self, matches, minimum=20, width=None):
        """As blobs, of the pixels for which matches(r, g, b) holds (a colour
        drawn soft), among the first `width` columns (all by default)."""
        width = self.size[0] if width is None else width

        def row_xs(row):
            for x in range(width):
                if matches(row[3 * x], row[3 * x + 1], row[3 * x + 2]):
                    yield x
        return self._patches((row_xs(self.rows[y]) for y in range(self.size[1])), minimum)

    @staticmethod
    def _patches(rows_xs, minimum):
        """The boxes of touching runs of the given columns, row by row."""
        found = []  # [left, top, right, bottom, pixels]
        for y, xs in enumerate(rows_xs):
            runs = []
            for x in xs:
                if runs and x == runs[-1][1] + 1:
                    runs[-1][1] = x
                else:
                    runs.append([x, x])
            for x0, x1 in runs:
                near = next((b for b in found if b[3] >= y - 2 and b[0] - 2 <= x1 and x0 <= b[2] + 2), None)
                if near:
                    near[0], near[2], near[3] = min(near[0], x0), max(near[2], x1), y
                    near[4] += x1 - x0 + 1
                else:
                    found.append([x0, y, x1, y, x1 - x0 + 1])
        return [tuple(b[:4]) for b in found if b[4] >= minimum]

    def column_runs(self, colour, x):
        """The runs (top, length) of `colour` down column x."""
        runs = []
        start = None
        for y in range(self.size[1] + 1):
            same = y < self.size[1] and self.rows[y][3 * x:3 * x + 3] == colour
            if same and start is None:
                start = y
            elif not same and start is not None:
                runs.append((start, y - start))
                start = None
        return runs

    def dimmed(self, points):
        """Whether a modal's barrier darkens every one of `points`."""
        return all(max(self.at(x, y)) < 200 for x, y in points)

    def save(self, path):
        """Writes this very picture, as the check saw it."""
        header = b"P6\n%d %d\n255\n" % self.size
        subprocess.run(["convert", "ppm:-", path], input=header + self.pixels, check=True)


def _colour_mask(pixels, colour):
    """One byte per pixel of RGB `pixels`: 1 where the pixel is `colour`
    (three bytes), else 0. Worked out a colour channel at a time in whole
    byte strings, not a pixel at a time."""
    found = None
    for channel, value in zip((pixels[0::3], pixels[1::3], pixels[2::3]), colour):
        table = bytearray(256)
        table[value] = 1
        bits = int.from_bytes(channel.translate(table), "little")
        found = bits if found is None else found & bits
    return found.to_bytes(len(pixels) // 3, "little")


def _aligned(pixels, colour):
    """The pixel indexes at which `colour` starts a whole pixel."""
    mask = _colour_mask(pixels, colour)
    at = mask.find(1)
    while at >= 0:
        yield at
        at = mask.find(1, at + 1)


def sample_word_ids(course):
    """The stand-in's ids of the words of a sample course, in their order."""
    return [(word, word_id) for unit, word, word_id in _sample_word_rows() if unit == course]


def call_argument(call, name):
    """A named argument of a call the stand-in logged: from its JSON body,
    else from its query (a number when it reads as one); None when absent."""
    body = call.get("body")
    if isinstance(body, str):
        try:
            body = json.loads(body) if body else {}
        except ValueError:
            body = {}
    if isinstance(body, dict) and name in body:
        return body[name]
    for field in call.get("query") or []:
        if field.get("name") == name:
            value = field.get("value")
            return int(value) if isinstance(value, str) and value.isdigit() else value
    return None


class ProgramRun:
    """One run of the program, started at `location` with its own home
    folder (logged in, the privacy agreement done), at one window size,
    against `stand_in`. `view` reads the window (WindowPicture or a class
    of it that knows the page); screenshots are named after `name`."""

    def __init__(self, check, program, stand_in, size, shots, name, location, view=WindowPicture):
        self.check = check
        self.stand_in = stand_in
        self.size = size
        self.shots = shots
        self.name = name
        self.view = view
        self.home = tempfile.mkdtemp(prefix="movra-e2e-%s-" % name)
        write_preferences(self.home, {"privacy_agreed": True, "auth_token": "e2e-%s-token" % name})
        self.app = Movra(program, self.home, [location])

    def seen(self, condition):
        """The window now when `condition` holds for it, else None."""
        self.app.alive()
        view = self.view(self.size)
        return view if condition(view) else None

    def until(self, condition, timeout=30):
        return wait_for(lambda: self.seen(condition), timeout)

    def still(self, condition, timeout=30):
        """The window once `condition` holds on two pictures in a row that
        show the same (a page that moved has stopped)."""
        last = [None]

        def same(p):
            if not condition(p):
                last[0] = None
                return False
            was, last[0] = last[0], p.pixels
            return was == p.pixels
        return self.until(same, timeout)

    def tap_until(self, point, condition, timeout=30, every=2.0):
        return tap_until(*point, lambda: self.seen(condition), timeout, every)

    def start(self, shown):
        """The program sets its own window size while it starts; resizes
        again until the window shows what `shown` looks for, and returns it."""
        for _ in range(8):
            self.app.resize(*self.size)
            found = self.until(shown, 4)
            # The program places its window itself as it starts: a resize
            # that came before that is lost, and part of a larger window can
            # look like the page.
            if found and self.app.window_size() == tuple(self.size):
                return found
        self.shot("not-shown")
        raise AssertionError("the page never showed at %dx%d: %s" % (self.size + (self.app.stderr(),)))

    def shot(self, state, view=None):
        """Saves `view` (the picture a check saw), or the window now."""
        path = os.path.join(self.shots, "%s-program-%s-%dx%d.png" % ((self.name, state) + self.size))
        if view:
            view.save(path)
        else:
            self.app.screenshot(path)

    def says(self, condition, text):
        if not condition:
            self._failed_picture()
        return self.check(condition, "%s (%dx%d)" % (text, self.size[0], self.size[1]))

    def _failed_picture(self):
        """The window as a failed check left it, and what the scripts' taps
        still wait for, to tell afterwards what the program showed."""
        self.failures = getattr(self, "failures", 0) + 1
        try:
            if self.app.alive():
                self.shot("failed-%d" % self.failures)
        except Exception as error:  # a picture is a help, never a second failure
            print("no picture of the failure: %s" % error)
        moving = _ARRIVALS.get(self.app)
        if moving is not None and moving.moving:
            print("still on their way: %s" % ", ".join(sorted(moving.moving)))

    def asked(self, path, name):
        """The argument `name` of each call to `path`, oldest first."""
        return [call_argument(c, name) for c in self.stand_in.calls_to(path)]

    def stop(self):
        stop_run(self.app, self.stand_in, self.home)
