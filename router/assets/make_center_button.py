#!/usr/bin/env python3
"""Draws assets/image/tabbar/center.png: the tab bar's centre button (a gift
box on an orange disc), 192x192 RGBA, with the standard library only."""
import math, os, struct, zlib

SIZE = 192

def blend(dst, src, a):
    return tuple(int(d * (1 - a) + s * a) for d, s in zip(dst, src))

def pixel(x, y):
    cx = cy = SIZE / 2
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    out = (0, 0, 0, 0)
    r = SIZE / 2 - 4
    if d <= r + 1:
        a = max(0.0, min(1.0, r + 1 - d))
        t = (y / SIZE)
        orange = (int(255 - 6 * t), int(154 - 40 * t), int(61 - 20 * t))
        ring = d > r - 8
        colour = (255, 255, 255) if ring else orange
        out = colour + (int(255 * a),)
    # gift box
    bx0, bx1, by0, by1 = 60, 132, 88, 140
    if bx0 <= x < bx1 and by0 <= y < by1 or 54 <= x < 138 and 72 <= y < 90:
        out = (255, 255, 255, 255)
        if 90 <= x < 102:
            out = (255, 214, 170, 255)
    # bow
    for ox in (-16, 16):
        if math.hypot(x - (96 + ox), y - 62) < 11 and math.hypot(x - (96 + ox), y - 62) > 4:
            out = (255, 255, 255, 255)
    return out

rows = []
for y in range(SIZE):
    row = bytearray([0])
    for x in range(SIZE):
        row += bytes(pixel(x, y))
    rows.append(bytes(row))
raw = b"".join(rows)

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
target = os.path.join(os.path.dirname(__file__), "image", "tabbar", "center.png")
os.makedirs(os.path.dirname(target), exist_ok=True)
with open(target, "wb") as f:
    f.write(png)
