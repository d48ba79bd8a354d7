#!/usr/bin/env python3
"""Draws the login page's icons as SVG files beside this script.

clear.svg: the round cancel icon of the text fields, a grey disc with a
white cross, on a 36 x 36 canvas (shown at 18 logical pixels).
"""
from pathlib import Path

HERE = Path(__file__).resolve().parent


def clear_icon(size=36, disc="#C4C7CC", cross="#FFFFFF"):
    r = size / 2
    arm = size * 0.17  # half the length of each cross arm
    stroke = size * 0.085
    lines = [
        (r - arm, r - arm, r + arm, r + arm),
        (r - arm, r + arm, r + arm, r - arm),
    ]
    body = "".join(
        f'<line x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}" '
        f'stroke="{cross}" stroke-width="{stroke:.2f}" stroke-linecap="round"/>'
        for x1, y1, x2, y2 in lines
    )
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
        f'viewBox="0 0 {size} {size}">'
        f'<circle cx="{r}" cy="{r}" r="{r}" fill="{disc}"/>{body}</svg>\n'
    )


def main():
    (HERE / "clear.svg").write_text(clear_icon())


if __name__ == "__main__":
    main()
