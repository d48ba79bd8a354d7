#!/usr/bin/env python3
"""Fails when a feature folder does not have the one shape.

A feature folder (features/<area>/<feature>) with at most LIMIT .cpp files
is flat: every C++ file at its top. A larger one keeps its C++ under data/
and presentation/. An area's data/ and shared/ folders and its own qml/ and
assets/ are not features. A sub-folder whose files a CMake part beside it
lists (study_calendar/ in study_calendar.cmake) is a part of its own,
checked by the same rule and not counted with the rest. A folder with
neither a CMakeLists.txt nor C++ at its top groups features, each of its
folders one; a feature whose data/ is a library of its own is split by job
at any size. Argument 1: the source
tree's root.
"""
import pathlib
import sys

LIMIT = 12
NOT_FEATURES = {"data", "shared", "qml", "assets"}
SOURCES = {".cpp", ".h"}


def part_folders(folder):
    parts = " ".join(c.read_text(encoding="utf-8") for c in folder.glob("*.cmake"))
    return [p for p in folder.iterdir()
            if p.is_dir() and p.name not in ("data", "presentation") and f" {p.name}/" in f" {parts}"]


def sources(folder, parts):
    return [p for p in folder.rglob("*") if p.suffix in SOURCES and p.is_file()
            and not any(part in p.parents for part in parts)]


def faults(feature):
    parts = part_folders(feature)
    files = sources(feature, parts)
    cpp = sum(1 for p in files if p.suffix == ".cpp")
    if cpp <= LIMIT and not (feature / "data" / "CMakeLists.txt").exists():
        found = [f"{p.relative_to(feature)}: a flat feature ({cpp} .cpp) keeps its C++ at its top"
                 for p in files if p.parent != feature]
    else:
        found = [f"{p.relative_to(feature)}: a large feature ({cpp} .cpp) keeps its C++ under data/ or presentation/"
                 for p in files if p.relative_to(feature).parts[0] not in ("data", "presentation")]
    for part in parts:
        found += [f"{part.name}/{f}" for f in faults(part)]
    return found


def is_group(folder):
    return not (folder / "CMakeLists.txt").exists() and not any(
        p.suffix in SOURCES for p in folder.iterdir() if p.is_file())


def features_in(folder):
    for child in sorted(p for p in folder.iterdir() if p.is_dir() and p.name not in NOT_FEATURES):
        if is_group(child) and not (child / "data" / "CMakeLists.txt").exists():
            yield from features_in(child)
        else:
            yield child


def main():
    root = pathlib.Path(sys.argv[1]) / "features"
    found = []
    for area in sorted(p for p in root.iterdir() if p.is_dir()):
        for feature in features_in(area):
            found += [f"{feature.relative_to(root.parent)}/{f}" for f in faults(feature)]
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
