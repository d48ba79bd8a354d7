"""The install tree: `cmake --install` of this build into a temporary
prefix holds the program, its application library, its fonts and the
desktop files, nothing else, passes the desktop validators, and the
installed `movra` starts to the first frame of its root page without the
build folder's files."""

import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

BUILD, DESKTOP_ID, FONTS_WRITTEN, ICON_DRAWN = sys.argv[1], sys.argv[2], sys.argv[3] == "1", sys.argv[4] == "1"
FONTS = ["MovraSansSC-Bold.otf", "MovraSansSC-Regular.otf"]
WITH_DISPLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "with-display.sh")
START_LIMIT = 90  # seconds; a start on a loaded machine takes a few


def expected_files():
    files = {
        "bin/movra",
        "lib/movra/movra",
        "lib/movra/data/libapp.so",
        f"share/applications/{DESKTOP_ID}.desktop",
        f"share/metainfo/{DESKTOP_ID}.metainfo.xml",
        f"share/icons/hicolor/scalable/apps/{DESKTOP_ID}.svg",
        "share/doc/movra/copyright",
        "share/doc/movra/changelog.Debian.gz",
    }
    if FONTS_WRITTEN:
        files |= {f"lib/movra/data/fonts/{name}" for name in FONTS}
    if ICON_DRAWN:
        files.add(f"share/icons/hicolor/256x256/apps/{DESKTOP_ID}.png")
    return files


def tree(prefix):
    found = set()
    for folder, _, names in os.walk(prefix):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), prefix))
    return found


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


class InstallTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="movra-install-")
        cls.prefix = os.path.join(cls.scratch, "usr")
        done = run(["cmake", "--install", BUILD, "--prefix", cls.prefix])
        if done.returncode != 0:
            shutil.rmtree(cls.scratch)
            raise AssertionError("cmake --install failed:\n" + done.stdout + done.stderr)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def start(self, prefix):
        """Starts <prefix>/bin/movra with consent given, in a home of its own;
        returns the finished process."""
        home = tempfile.mkdtemp(dir=self.scratch, prefix="home-")
        os.makedirs(os.path.join(home, "data", "movra"))
        with open(os.path.join(home, "data", "movra", "preferences.json"), "w") as file:
            json.dump({"privacy_agreed": True}, file)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                   MOVRA_STARTUP_PROBE="1", QT_LOGGING_RULES="qt.text.font.db.debug=true")
        # An X server of its own: the window covers no other test's.
        env["QT_QPA_PLATFORM"] = "xcb"
        command = [WITH_DISPLAY, "1400x900x24", os.path.join(prefix, "bin", "movra")]
        try:
            return run(command, env=env, cwd=home, timeout=START_LIMIT)
        except subprocess.TimeoutExpired as timeout:
            self.fail(f"movra did not end within {START_LIMIT} s:\n{timeout.stderr}")

    def test_tree_holds_the_program_and_nothing_else(self):
        self.assertEqual(tree(self.prefix), expected_files())
        self.assertEqual(os.readlink(self.path("bin/movra")), "../lib/movra/movra")
        for program in ("lib/movra/movra", "lib/movra/data/libapp.so"):
            dynamic = run(["readelf", "-d", self.path(program)]).stdout
            self.assertNotIn("RPATH", dynamic, program)
            self.assertNotIn("RUNPATH", dynamic, program)

    def test_icon_png_is_256_pixels_square(self):
        if not ICON_DRAWN:
            self.skipTest("no rsvg-convert: the build draws no PNG icon")
        with open(self.path(f"share/icons/hicolor/256x256/apps/{DESKTOP_ID}.png"), "rb") as file:
            head = file.read(24)
        self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(struct.unpack(">II", head[16:24]), (256, 256))

    def test_desktop_files_validate(self):
        checks = [
            ["desktop-file-validate", self.path(f"share/applications/{DESKTOP_ID}.desktop")],
            # The metainfo with the desktop entry and icon it names, as installed.
            ["appstreamcli", "validate-tree", "--no-net", "--explain", self.prefix],
        ]
        for command in checks:
            with self.subTest(command[0]):
                if not shutil.which(command[0]):
                    self.fail(f"{command[0]} is missing: tools/install-deps.sh installs it")
                done = run(command)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_installed_program_reaches_its_first_frame(self):
        done = self.start(self.prefix)
        # The root page is shown: the library loaded and the QML modules of
        # its views were found.
        self.assertIn("movra-startup-probe", done.stdout, done.stderr[-4000:])
        self.assertNotIn("is not installed", done.stderr)
        if FONTS_WRITTEN:
            # Only the tree's data/fonts holds the application's Chinese font.
            added = re.findall(r'Adding font: familyName "Movra Sans SC" stylename "(\w+)"', done.stderr)
            self.assertEqual(set(added), {"Bold", "Regular"})

    def test_program_reads_its_library_from_the_tree(self):
        # A copy without the application library must not start: nothing
        # falls back to the build folder's copy.
        copy = os.path.join(self.scratch, "without-library")
        shutil.copytree(self.prefix, copy, symlinks=True,
                        ignore=lambda folder, names: ["libapp.so"] if folder.endswith("/data") else [])
        done = self.start(copy)
        self.assertNotIn("movra-startup-probe", done.stdout)
        self.assertNotEqual(done.returncode, 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
