#!/usr/bin/env python3
"""Fails when the application's code names an asset by a literal path that no
Qt resource of the application holds (a picture drawn by a script but never
registered shows nothing, and Qt only logs it at run time).

Reads the literal "assets/..." paths with a file ending in the QML, C++
sources and headers of the source tree (argument 1; comments left out, and
paths built from parts are not literals), and the resource paths of the
.qrc files that the build generates (argument 2), read as
check_unique_resources.py reads them. A key click named ".mp3" is played
from its ".wav" twin (the sound-effect player's rule).
"""
import pathlib
import re
import sys

import check_unique_resources as resources

LITERAL = re.compile(r'"(?:qrc:/+|:/)?(assets/[^"\s<>%]+\.(?:png|gif|jpg|jpeg|svg|webp|mp3|wav|json|otf|ttf))"')
# "qrc://..." and "http://..." are no comments.
COMMENT = re.compile(r"/\*.*?\*/|(?<![:\w])//[^\n]*", re.S)
SKIPPED = ("build", "tests", "bench", "tools", ".git")


def registered(build):
    live = resources.live_filter(build)
    found = set()
    for qrc in build.glob("**/.rcc/*.qrc"):
        if resources.skipped(resources.module_of(qrc, build)) or not live(qrc):
            continue
        found.update(path.lstrip("/") for path, _ in resources.resource_paths(qrc))
    return found


def sources(root):
    for top in sorted(root.iterdir()):
        if top.is_dir() and top.name not in SKIPPED and not top.name.startswith("build"):
            for source in sorted(top.rglob("*")):
                if source.suffix in (".qml", ".cpp", ".h") and "widget_gallery" not in source.parts:
                    yield source


def named(root):
    for source in sources(root):
        relative = source.relative_to(root)
        text = COMMENT.sub("", source.read_text(errors="replace"))
        for match in LITERAL.finditer(text):
            yield match.group(1), relative.as_posix()


def main(argv):
    if len(argv) != 3:
        print("usage: check_named_assets.py <source folder> <build folder>", file=sys.stderr)
        return 2
    root, build = pathlib.Path(argv[1]).resolve(), pathlib.Path(argv[2]).resolve()
    held = registered(build)
    if not held:
        print(f"no generated .qrc files under {build}", file=sys.stderr)
        return 1
    missing = {}
    for path, source in named(root):
        if path in held or (path.endswith(".mp3") and path[:-4] + ".wav" in held):
            continue
        missing.setdefault(path, []).append(source)
    for path in sorted(missing):
        print(f"{path} is named by {', '.join(sorted(set(missing[path])))} but held by no resource")
    if missing:
        return 1
    print(f"every asset the code names is among the {len(held)} resource paths")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
