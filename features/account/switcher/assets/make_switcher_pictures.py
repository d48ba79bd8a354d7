#!/usr/bin/env python3
"""Draws the pictures of the account dropdown with the standard library only:
image/my/account-check.png (a white tick on an orange disc, 64x64) and
image/my/default-account-tip-icon.png (a white crown on an orange disc,
48x48), both RGBA."""
import math, os, struct, zlib

ORANGE = (249, 132, 58)
WHITE = (255, 255, 255)


def coverage(d, r):
    return max(0.0, min(1.0, r + 0.5 - d))


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy)


def mix(a, b, t):
    return tuple(int(x * (1 - t) + y * t) for x, y in zip(a, b))


def check_pixel(size):
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        c = size / 2
        disc = coverage(math.hypot(px - c, py - c), size / 2 - 2)
        if disc <= 0:
            return (0, 0, 0, 0)
        s = size / 64
        d = min(segment_distance(px, py, 18 * s, 33 * s, 28 * s, 43 * s),
                segment_distance(px, py, 28 * s, 43 * s, 46 * s, 23 * s))
        ink = coverage(d, 3.5 * s)
        return mix(ORANGE, WHITE, ink) + (int(255 * disc),)
    return pixel


def crown_pixel(size):
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        c = size / 2
        disc = coverage(math.hypot(px - c, py - c), size / 2 - 1.5)
        if disc <= 0:
            return (0, 0, 0, 0)
        s = size / 48
        u, v = px / s, py / s
        ink = 0.0
        # the crown's band and its three points
        if 13 <= u <= 35 and 29 <= v <= 34:
            ink = 1.0
        for tip in (13, 24, 35):
            half = 5.5 * (v - 15) / 14 if 15 <= v <= 29 else -1
            if half >= 0 and abs(u - tip) <= half:
                ink = 1.0
        for tip in (13, 24, 35):
            ink = max(ink, coverage(math.hypot(u - tip, v - 14), 2.2))
        return mix(ORANGE, WHITE, ink) + (int(255 * disc),)
    return pixel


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
    write_png(os.path.join(here, "image/my/account-check.png"), 64, check_pixel(64))
    write_png(os.path.join(here, "image/my/default-account-tip-icon.png"), 48, crown_pixel(48))
