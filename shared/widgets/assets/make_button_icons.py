#!/usr/bin/env python3
"""Draws the pictures of the single-picture buttons (close, menu, undo,
sentence navigation, settings gear) as 96x96 RGBA PNGs with the standard
library only. Run it from this folder."""
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_select_icons import SIZE, png, seg_dist  # noqa: E402

SAMPLES = 3
GREY = (153, 153, 153)
DARK = (102, 102, 102)
ORANGE = (249, 132, 58)
WHITE = (255, 255, 255)


def strokes(segments, width):
    return lambda x, y: min(seg_dist(x, y, *s) for s in segments) <= width / 2


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, width, gap=None):
    """A ring; gap = (start, end) angles in degrees left open."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2:
            return False
        if gap:
            a = math.degrees(math.atan2(y - cy, x - cx)) % 360
            return not (gap[0] <= a <= gap[1])
        return True
    return inside


def gear(x, y):
    c = SIZE / 2
    d = math.hypot(x - c, y - c)
    a = math.atan2(y - c, x - c)
    tooth = (math.cos(8 * a) > 0.35) and d <= 38
    return (d <= 30 or tooth) and d >= 12


def pixel(layers, px, py):
    """layers: list of (inside(x, y), colour), painted in order."""
    acc = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x, y = px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES
            colour = None
            for inside, c in layers:
                if inside(x, y):
                    colour = c
            if colour:
                acc[0] += colour[0]; acc[1] += colour[1]; acc[2] += colour[2]; acc[3] += 1
    if not acc[3]:
        return (0, 0, 0, 0)
    return (int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(255 * acc[3] / SAMPLES ** 2))


C = SIZE / 2
CROSS = [(30, 30, 66, 66), (66, 30, 30, 66)]
PICTURES = {
    "word-book/dictation/cancel.png": [(disc(C, C, 46), (238, 238, 238)), (strokes(CROSS, 7), DARK)],
    "common/cancel-1.png": [(ring(C, C, 42, 5), WHITE), (strokes(CROSS, 6), WHITE)],
    "common/close-1.png": [(strokes([(24, 24, 72, 72), (72, 24, 24, 72)], 7), DARK)],
    "common/close-5.png": [(disc(C, C, 46), (0, 0, 0)), (strokes(CROSS, 7), WHITE)],
    "common/menu.png": [(strokes([(22, 28, 74, 28), (22, 48, 74, 48), (22, 68, 74, 68)], 8), DARK)],
    "sentence-reading/bottom-control/undo.png": [
        (ring(52, 52, 24, 7, gap=(180, 250)), DARK),
        (strokes([(17, 43, 28, 55), (28, 55, 39, 44)], 7), DARK)],
    "sentence-reading/next.png": [(disc(C, C, 46), ORANGE), (strokes([(40, 28, 60, 48), (60, 48, 40, 68)], 8), WHITE)],
    "sentence-reading/pre.png": [(disc(C, C, 46), ORANGE), (strokes([(56, 28, 36, 48), (36, 48, 56, 68)], 8), WHITE)],
    "my/setting.png": [(gear, DARK)],
}

if __name__ == "__main__":
    for name, layers in PICTURES.items():
        path = os.path.join("image", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png([[pixel(layers, x, y) for x in range(SIZE)] for y in range(SIZE)]))
