#!/usr/bin/env python3
"""Draws the page background pictures: a soft vertical gradient per page
family, one picture per layout mode, into image/bg/<family>/bg-<mode>.png."""
import os
import struct
import zlib

# family: (top colour, bottom colour)
FAMILIES = {
    "study-detail": ((0xFF, 0xE9, 0xD6), (0xF6, 0xF6, 0xF6)),
    "plan-detail": ((0xFF, 0xEE, 0xDE), (0xF5, 0xF7, 0xFB)),
    "other": ((0xFF, 0xF1, 0xE6), (0xF5, 0xF5, 0xF7)),
    "ai-read": ((0xE6, 0xF1, 0xFF), (0xF5, 0xF7, 0xFB)),
    "plan-index": ((0xFF, 0xE6, 0xD6), (0xF6, 0xF6, 0xF6)),
    "read-detal": ((0xFF, 0xF6, 0xE0), (0xF6, 0xF6, 0xF6)),
    "study-list": ((0xFF, 0xEB, 0xE0), (0xF3, 0xF5, 0xF7)),
    "plan-list": ((0xFF, 0xF0, 0xE4), (0xF3, 0xF5, 0xF7)),
    "change-book": ((0xE8, 0xF4, 0xFF), (0xF6, 0xF6, 0xF6)),
    "unit-select": ((0xFF, 0xF4, 0xD9), (0xF6, 0xF6, 0xF6)),
}
# mode: (width, height)
MODES = {"phone": (75, 162), "portrait": (83, 125), "landscape": (125, 83)}


def png(width, height, top, bottom):
    rows = bytearray()
    for y in range(height):
        t = y / (height - 1)
        pixel = bytes(round(a + (b - a) * t) for a, b in zip(top, bottom))
        rows += b"\x00" + pixel * width

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "image", "bg")
    for family, (top, bottom) in FAMILIES.items():
        folder = os.path.join(root, family)
        os.makedirs(folder, exist_ok=True)
        for mode, (w, h) in MODES.items():
            with open(os.path.join(folder, f"bg-{mode}.png"), "wb") as f:
                f.write(png(w, h, top, bottom))


if __name__ == "__main__":
    main()
