#!/usr/bin/env python3
"""Draws image/keyboard/delete-one.png, the delete key's picture: a dark
backspace outline (an arrow-headed box) with a cross inside, 96x96 RGBA, with
the standard library only. Run it from this folder."""
import math, os, struct, zlib

SIZE = 96
SAMPLES = 4
INK = (51, 51, 51)
WIDTH = 5.5

# The outline: a box whose left side is an arrow head.
POINTS = [(30, 22), (84, 22), (84, 74), (30, 74), (10, 48)]
CROSS = [((44, 36), (66, 60)), ((66, 36), (44, 60))]

def seg_dist(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)

def covered(x, y):
    edges = list(zip(POINTS, POINTS[1:] + POINTS[:1])) + CROSS
    return any(seg_dist(x, y, a, b) <= WIDTH / 2 for a, b in edges)

def png(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")

rows = []
for y in range(SIZE):
    row = []
    for x in range(SIZE):
        hits = sum(covered(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                   for i in range(SAMPLES) for j in range(SAMPLES))
        alpha = round(255 * hits / (SAMPLES * SAMPLES))
        row += [*INK, alpha]
    rows.append(row)
os.makedirs("image/keyboard", exist_ok=True)
with open("image/keyboard/delete-one.png", "wb") as f:
    f.write(png(rows))
