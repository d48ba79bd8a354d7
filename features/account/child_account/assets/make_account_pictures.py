#!/usr/bin/env python3
"""Draws image/my/change-account-tip-icon.png: the picture beside the hint
of the account choice (a white "i" on an orange disc), 64x64 RGBA, with the
standard library only."""
import math, os, struct, zlib

SIZE = 64
ORANGE = (249, 132, 58)
WHITE = (255, 255, 255)


def coverage(d, r):
    return max(0.0, min(1.0, r + 0.5 - d))


def pixel(x, y):
    px, py = x + 0.5, y + 0.5
    c = SIZE / 2
    disc = coverage(math.hypot(px - c, py - c), SIZE / 2 - 2)
    if disc <= 0:
        return (0, 0, 0, 0)
    colour = ORANGE
    # the dot and the stem of the "i"
    dot = coverage(math.hypot(px - c, py - 19), 4.5)
    stem = 1.0 if abs(px - c) <= 4 and 27 <= py <= 47 else 0.0
    ink = max(dot, stem)
    colour = tuple(int(o * (1 - ink) + w * ink) for o, w in zip(ORANGE, WHITE))
    return colour + (int(255 * disc),)


def write_png(path, size, pixel_fn):
    rows = b"".join(b"\x00" + bytes(v for x in range(size) for v in pixel_fn(x, y)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_png(os.path.join(here, "image/my/change-account-tip-icon.png"), SIZE, pixel)
