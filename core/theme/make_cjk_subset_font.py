#!/usr/bin/python3
"""Writes the application's Chinese font: the glyphs of one face of Noto Sans
CJK for the characters of GB 2312 (the 6763 common hanzi and its symbols),
Latin-1, pinyin's letters and the CJK and full-width punctuation, under a
family name of its own. Every other character still falls back to the whole
system font, whose glyphs these are; the smaller file keeps far fewer of its
pages in memory while the same few hundred characters are drawn.

usage: make_cjk_subset_font.py <font file> <face index> <output> <family> <style>
"""

import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def gb2312_characters():
    found = set()
    for first in range(0xA1, 0xF8):
        for second in range(0xA1, 0xFF):
            try:
                found.update(ord(c) for c in bytes([first, second]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return found


def characters():
    ranges = [
        (0x20, 0x7F), (0xA0, 0x100),      # Latin-1
        (0x100, 0x180), (0x1CD, 0x1DD),   # pinyin's letters with tones
        (0x2000, 0x2070),                 # general punctuation
        (0x3000, 0x3040),                 # CJK symbols and punctuation
        (0xFF00, 0xFFF0),                 # full-width forms
    ]
    found = gb2312_characters()
    for start, end in ranges:
        found.update(range(start, end))
    return found


def rename(font, family, style):
    postscript = (family + "-" + style).replace(" ", "")
    names = {1: family, 2: style, 3: postscript, 4: family + " " + style, 6: postscript, 16: family, 17: style}
    table = font["name"]
    for record in table.names:
        if record.nameID in names:
            record.string = names[record.nameID]


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    source, index, output, family, style = sys.argv[1:]
    options = subset.Options()
    options.font_number = int(index)
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters())
    subsetter.subset(font)
    rename(font, family, style)
    subset.save_font(font, output + ".part", options)
    # Readable again before it takes the place of the last one.
    TTFont(output + ".part")["cmap"].getBestCmap()
    os.replace(output + ".part", output)


if __name__ == "__main__":
    main()
