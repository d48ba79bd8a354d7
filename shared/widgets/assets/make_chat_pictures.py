#!/usr/bin/env python3
"""Draws the pictures of the AI chat views (the bar's switches, microphone,
cancel and finish marks, the bubble actions, the AI partner's avatar and
the notice mark) as 96x96
RGBA PNGs with the standard library only. Run it from this folder."""
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_select_icons import SIZE, png  # noqa: E402
from make_button_icons import disc, pixel, ring, strokes  # noqa: E402

GREY = (153, 153, 153)
DARK = (51, 51, 51)
ORANGE = (249, 132, 58)
WHITE = (255, 255, 255)
C = SIZE / 2


def rounded_box(x0, y0, x1, y1, r, width=None):
    """A rounded rectangle, filled, or its outline when width is given."""
    def inside_at(x, y, inset):
        ax0, ay0, ax1, ay1, ar = x0 + inset, y0 + inset, x1 - inset, y1 - inset, max(r - inset, 0)
        if not (ax0 <= x <= ax1 and ay0 <= y <= ay1):
            return False
        cx = min(max(x, ax0 + ar), ax1 - ar)
        cy = min(max(y, ay0 + ar), ay1 - ar)
        return math.hypot(x - cx, y - cy) <= ar
    if width is None:
        return lambda x, y: inside_at(x, y, 0)
    return lambda x, y: inside_at(x, y, 0) and not inside_at(x, y, width)


def microphone(colour, scale=1.0):
    """A capsule with its cradle and stand, centred."""
    s = scale
    return [
        (rounded_box(C - 13 * s, 14 * s + (1 - s) * C, C + 13 * s, C + 10 * s, 13 * s), colour),
        (ring(C, C - 2 * s, 22 * s, 6 * s, gap=(180, 360)), colour),
        (strokes([(C, C + 20 * s, C, C + 32 * s), (C - 12 * s, C + 32 * s, C + 12 * s, C + 32 * s)], 6 * s), colour),
    ]


PICTURES = {
    "ai/copy.png": [
        (rounded_box(30, 18, 78, 66, 8, 6), GREY),
        (rounded_box(18, 30, 66, 78, 8), WHITE),
        (rounded_box(18, 30, 66, 78, 8, 6), GREY),
    ],
    "ai/trans.png": [
        (strokes([(14, 70, 30, 22), (30, 22, 46, 70), (20, 54, 40, 54)], 6), GREY),
        (strokes([(54, 34, 84, 34), (69, 26, 69, 34), (58, 44, 80, 74), (80, 44, 58, 74)], 6), GREY),
    ],
    "ai/keyboard.png": [
        (rounded_box(10, 22, 86, 74, 10, 6), DARK),
        (strokes([(26, 40, 27, 40), (42, 40, 43, 40), (58, 40, 59, 40), (72, 40, 73, 40),
                  (32, 58, 64, 58)], 7), DARK),
    ],
    "ai/audio.png": microphone(WHITE),
    "ai/audio-1.png": [(ring(C, C, 42, 6), DARK)] + microphone(DARK, 0.75),
    "ai/audio-cancel.png": [(disc(C, C, 46), (204, 204, 204)),
                            (strokes([(32, 32, 64, 64), (64, 32, 32, 64)], 8), WHITE)],
    "ai/audio-finish.png": [(disc(C, C, 46), ORANGE),
                            (strokes([(28, 50, 42, 64), (42, 64, 70, 34)], 8), WHITE)],
    # The AI partner's avatar: a smiling face with a fringe on an orange disc.
    "ai/lisa.png": [(disc(C, C, 47), (255, 214, 186)),
                    (disc(C, C + 6, 30), (255, 236, 222)),
                    (ring(C, C + 2, 33, 12, gap=(20, 160)), (120, 72, 48)),
                    (disc(C - 11, C + 4, 4), DARK), (disc(C + 11, C + 4, 4), DARK),
                    (ring(C, C + 12, 11, 4, gap=(200, 340)), ORANGE)],
    "tips.png": [(ring(C, C, 40, 7), GREY),
                 (strokes([(C, 28, C, 56)], 8), GREY), (disc(C, 70, 5), GREY)],
}

if __name__ == "__main__":
    for name, layers in PICTURES.items():
        path = os.path.join("image", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png([[pixel(layers, x, y) for x in range(SIZE)] for y in range(SIZE)]))
