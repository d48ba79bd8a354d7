#!/usr/bin/env python3
"""Fails when one Qt resource path of the application is registered by more
than one module.

Reads the .qrc files that the build generates (<module>/.rcc/*.qrc under the
build folder, argument 1), leaving out the test, benchmark and widget gallery
programs and, in a Ninja build, the files that build.ninja no longer names
(left behind by a resource that was removed), and prints each path held by
two or more modules with them.
"""
import collections
import pathlib
import sys
import xml.etree.ElementTree as ET

SKIPPED = ("tests", "bench")


def module_of(qrc, build):
    # build/<module folders>/.rcc/<name>.qrc
    return qrc.parent.parent.relative_to(build).as_posix()


def skipped(module):
    parts = module.split("/")
    return parts[0] in SKIPPED or "widget_gallery" in parts


def live_filter(build):
    ninja = build / "build.ninja"
    if not ninja.exists():
        return lambda qrc: True
    text = ninja.read_text(errors="replace")
    return lambda qrc: qrc.relative_to(build).as_posix() in text


def resource_paths(qrc):
    for resource in ET.parse(qrc).getroot().iter("qresource"):
        prefix = "/" + (resource.get("prefix") or "/").strip("/")
        for entry in resource.iter("file"):
            name = entry.get("alias") or entry.text.strip()
            yield (prefix.rstrip("/") + "/" + name.lstrip("/")), entry.text.strip()


def main(argv):
    if len(argv) != 2:
        print("usage: check_unique_resources.py <build folder>", file=sys.stderr)
        return 2
    build = pathlib.Path(argv[1]).resolve()
    owners = collections.defaultdict(dict)
    scanned = 0
    live = live_filter(build)
    for qrc in sorted(build.glob("**/.rcc/*.qrc")):
        module = module_of(qrc, build)
        if skipped(module) or not live(qrc):
            continue
        scanned += 1
        for path, source in resource_paths(qrc):
            owners[path].setdefault(module, source)
    if scanned == 0:
        print(f"no generated .qrc files under {build}", file=sys.stderr)
        return 1
    clashes = {path: mods for path, mods in owners.items() if len(mods) > 1}
    for path in sorted(clashes):
        print(f"qrc:{path} is registered by {len(clashes[path])} modules:")
        for module, source in sorted(clashes[path].items()):
            print(f"  {module}: {source}")
    if clashes:
        return 1
    print(f"{len(owners)} resource paths in {scanned} .qrc files, each registered by one module")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
