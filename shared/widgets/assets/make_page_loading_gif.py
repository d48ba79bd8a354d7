#!/usr/bin/env python3
"""Draws gif/page-plan-loading.gif with ImageMagick: an open book under three
orange dots that grow and fade in turn; 12 frames of 100 ms, looping, on a
transparent 220x220 canvas."""

import pathlib
import subprocess
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "gif" / "page-plan-loading.gif"
FRAMES = 12


def frame_args(index):
    args = ["-size", "220x220", "xc:none",
            "-stroke", "#F9843A", "-strokewidth", "6", "-fill", "#FFEEE6",
            "-draw", 'path "M 40,130 Q 75,115 110,132 L 110,190 Q 75,173 40,188 Z"',
            "-draw", 'path "M 180,130 Q 145,115 110,132 L 110,190 Q 145,173 180,188 Z"',
            "-stroke", "none"]
    for dot in range(3):
        # Each dot peaks four frames after the one before it.
        phase = (index - 4 * dot) % FRAMES
        step = phase if phase <= FRAMES // 2 else FRAMES - phase
        radius = 9 + 2 * step
        alpha = 0.35 + 0.65 * step / (FRAMES // 2)
        cx = 70 + 40 * dot
        args += ["-fill", f"rgba(249,132,58,{alpha:.2f})",
                 "-draw", f"circle {cx},70 {cx + radius},70"]
    return args


def main():
    OUT.parent.mkdir(exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        frames = []
        for index in range(FRAMES):
            path = pathlib.Path(work) / f"frame-{index:02d}.png"
            subprocess.run(["convert", *frame_args(index), str(path)], check=True)
            frames.append(str(path))
        subprocess.run(["convert", "-delay", "10", "-loop", "0", "-dispose", "background",
                        *frames, str(OUT)], check=True)
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
