#!/usr/bin/env python3
"""Draws the three check pictures of SelectIcon into image/my/:
un-select.png (a grey ring), select.png (an orange disc with a white tick)
and half-select.png (an orange disc with a white bar), 96x96 RGBA, with the
standard library only. Run it from this folder."""
import math, os, struct, zlib

SIZE = 96
SAMPLES = 4  # per axis, for smooth edges
ORANGE = (249, 132, 58)
GREY = (194, 196, 198)
WHITE = (255, 255, 255)

def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)

def shade(kind, x, y):
    """Colour and coverage (0 or 1) of one sample point."""
    c = SIZE / 2
    d = math.hypot(x - c, y - c)
    outer = SIZE / 2 - 3
    if kind == "un-select":
        ring = 4.5
        return (GREY, 1.0) if outer - ring <= d <= outer else (None, 0.0)
    if d > outer:
        return (None, 0.0)
    stroke = 4.5
    if kind == "select":
        strokes = [(0.28, 0.52, 0.44, 0.67), (0.44, 0.67, 0.73, 0.36)]
    else:
        strokes = [(0.30, 0.5, 0.70, 0.5)]
    for ax, ay, bx, by in strokes:
        if seg_dist(x, y, ax * SIZE, ay * SIZE, bx * SIZE, by * SIZE) <= stroke:
            return (WHITE, 1.0)
    return (ORANGE, 1.0)

def pixel(kind, px, py):
    r = g = b = a = 0.0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            colour, cover = shade(kind, px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
            if cover:
                r += colour[0]; g += colour[1]; b += colour[2]; a += 1
    n = SAMPLES * SAMPLES
    if a == 0:
        return (0, 0, 0, 0)
    return (int(r / a + 0.5), int(g / a + 0.5), int(b / a + 0.5), int(255 * a / n + 0.5))

def png(rows):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")

def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "image", "my")
    os.makedirs(out, exist_ok=True)
    for kind in ("un-select", "select", "half-select"):
        rows = [[pixel(kind, x, y) for x in range(SIZE)] for y in range(SIZE)]
        with open(os.path.join(out, kind + ".png"), "wb") as f:
            f.write(png(rows))

if __name__ == "__main__":
    main()
