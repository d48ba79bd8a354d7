#!/usr/bin/env python3
"""Writes the study glyphs of StudyIcon into image/study-icons/, one SVG
drawing (48 x 48) per glyph stem. Line glyphs are drawn in one grey, which
the view replaces by its tint; backgrounds, badges and tab pictures keep
their own colours. Run it from this folder."""
import os

GREY = "#666666"
ORANGE = "#FF7000"
LIGHT = "#FFB36B"
PEACH = "#FFEEE6"
GREEN = "#3BD973"
BLUE = "#5AA9FF"


def svg(body, w=48, h=48):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">'
            f'{body}</svg>\n')


def line(d, color=GREY, width=3.5):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def fill(d, color=GREY):
    return f'<path d="{d}" fill="{color}"/>'


def text(label, color=GREY, size=20):
    return (f'<text x="24" y="{24 + size * 0.36:.1f}" font-family="Inter, sans-serif" font-size="{size}" '
            f'font-weight="700" text-anchor="middle" fill="{color}">{label}</text>')


def card(inner):
    return line("M8 10h32v28H8z") + inner


GLYPHS = {
    "cover_all": card(fill("M12 16h24v4H12zM12 24h24v4H12zM12 32h16v2H12z")),
    "cover_chinese": card(line("M13 18h22") + fill("M12 25h24v6H12z")),
    "cover_english": card(fill("M12 15h24v6H12z") + line("M13 29h22")),
    "cover_none": card(line("M13 18h22M13 26h22M13 33h14")),
    "edit": line("M10 38l4-12 18-18 8 8-18 18zM28 12l8 8M10 38h28"),
    "exercise_dictation": line("M16 8v14a8 8 0 0016 0V8zM24 30v8M16 40h16") + line("M20 14h8", width=2.5),
    "exercise_fill": line("M8 30h10M22 30h18") + line("M8 18h32", width=2.5) + fill("M18 26h4v8h-4z"),
    "exercise_paper": line("M12 6h18l8 8v28H12zM30 6v8h8M17 22h14M17 29h14M17 36h8"),
    "exercise_read": line("M6 12c6-3 12-3 18 2 6-5 12-5 18-2v26c-6-3-12-3-18 2-6-5-12-5-18-2zM24 14v26"),
    "exercise_recite": line("M14 16a10 10 0 0120 0c0 8-10 8-10 16M24 40v1") + line("M6 24h3M39 24h3"),
    "exercise_write": line("M34 6l8 8-22 22H12v-8zM8 42h32"),
    "hint": line("M18 34h12M20 40h8M24 6a12 12 0 00-7 21.7V30h14v-2.3A12 12 0 0024 6z"),
    "keyboard_custom": line("M5 12h38v24H5z") + fill("M10 17h5v4h-5zM18 17h5v4h-5zM26 17h5v4h-5zM34 17h4v4h-4zM14 29h20v3H14z"),
    "keyboard_handwrite": line("M6 34c6-14 10-14 12-4s6 8 10-2 8-10 14 6") + line("M6 42h36", width=2.5),
    "keyboard_system": line("M5 12h38v24H5z") + fill("M10 17h4v4h-4zM17 17h4v4h-4zM24 17h4v4h-4zM31 17h4v4h-4zM10 24h4v4h-4zM38 17h0M14 30h20v2H14z"),
    "loop_ab": line("M12 14h22l-5-5M36 34H14l5 5") + text("AB", size=12),
    "loop_order": line("M10 14h24l-5-5M10 24h28M10 34h18"),
    "loop_random": line("M6 14h8c10 0 10 20 20 20h8l-5-5M6 34h8c4 0 6-3 8-7M30 14h12l-5 5M42 14l-5-5"),
    "loop_sentence": line("M10 18a14 14 0 0128 0v12a14 14 0 01-28 0zM18 22h12M18 28h8"),
    "loop_single": line("M14 14h20a8 8 0 018 8v2M34 34H14a8 8 0 01-8-8v-2M30 9l5 5-5 5M18 29l-5 5 5 5") + text("1", size=12),
    "phone_study_export_background": fill("M0 0h48h48v48H0z", PEACH) + fill("M14 10h16l6 6v22H14z", LIGHT) + fill("M20 26l6 6 6-6h-4v-6h-4v6z", ORANGE),
    "phone_study_wordbook_background": fill("M0 0h48h48v48H0z", PEACH) + fill("M10 10h28v28H10z", LIGHT) + fill("M14 14h8v20h-8z", ORANGE),
    "recorder": line("M18 8h12v18a6 6 0 01-12 0zM12 24a12 12 0 0024 0M24 36v6"),
    "recorder_identifying": fill("M18 8h12v18a6 6 0 01-12 0z", ORANGE) + line("M12 24a12 12 0 0024 0M24 36v6", ORANGE)
                            + fill("M38 8a3 3 0 110 .1zM43 14a2 2 0 110 .1z", LIGHT),
    "slow_play": line("M8 20h6l8-8v24l-8-8H8zM30 18a8 8 0 010 12") + text("S", size=10).replace('x="24"', 'x="40"'),
    "speed_0_5": text("0.5x"),
    "speed_0_8": text("0.8x"),
    "speed_1_0": text("1.0x"),
    "speed_1_2": text("1.2x"),
    "speed_1_25": text("1.25x", size=17),
    "speed_1_5": text("1.5x"),
    "speed_2_0": text("2.0x"),
    "study_course_background": fill("M0 0h48v48H0z", PEACH) + fill("M8 12h32v22H8z", LIGHT) + fill("M21 18l9 5-9 5z", ORANGE),
    "study_course_go": fill("M24 4a20 20 0 110 40 20 20 0 010-40z", ORANGE) + line("M20 15l9 9-9 9", "#FFFFFF"),
    "study_export_background": fill("M0 0h48v48H0z", PEACH) + fill("M12 8h18l8 8v24H12z", LIGHT) + fill("M20 24l5 6 5-6h-3v-6h-4v6z", ORANGE),
    "study_wordbook_background": fill("M0 0h48v48H0z", PEACH) + fill("M8 8h32v32H8z", LIGHT) + fill("M12 12h10v24H12z", ORANGE),
    "success_clock": fill("M24 4a20 20 0 110 40 20 20 0 010-40z", GREEN) + line("M24 13v11l7 5", "#FFFFFF"),
    "success_into_target": fill("M24 4a20 20 0 110 40 20 20 0 010-40z", ORANGE) + line("M24 14a10 10 0 110 20 10 10 0 010-20z", "#FFFFFF") + fill("M21 21h6v6h-6z", "#FFFFFF"),
    "success_lighting": fill("M24 4a20 20 0 110 40 20 20 0 010-40z", ORANGE) + fill("M27 10L15 27h8l-3 11 13-18h-8z", "#FFFFFF"),
    "success_arrow_next": fill("M24 4a20 20 0 110 40 20 20 0 010-40z", ORANGE) + line("M14 24h18M26 16l8 8-8 8", "#FFFFFF"),
    "success_re_start": fill("M24 4a20 20 0 110 40 20 20 0 010-40z", BLUE) + line("M33 18a10 10 0 10 1 9M34 11v7h-7", "#FFFFFF"),
    "switch_textbook": line("M8 16h28l-6-6M40 32H12l6 6"),
    "tab_my": line("M24 8a8 8 0 110 16 8 8 0 010-16zM8 42c0-9 7-14 16-14s16 5 16 14", "#999999"),
    "tab_my_selected": fill("M24 8a8 8 0 110 16 8 8 0 010-16zM8 42c0-9 7-14 16-14s16 5 16 14z", ORANGE),
    "tab_reading": line("M6 12c6-3 12-3 18 2 6-5 12-5 18-2v26c-6-3-12-3-18 2-6-5-12-5-18-2zM24 14v26", "#999999"),
    "tab_reading_selected": fill("M6 12c6-3 12-3 18 2 6-5 12-5 18-2v26c-6-3-12-3-18 2-6-5-12-5-18-2z", ORANGE) + line("M24 14v26", "#FFFFFF", 2.5),
    "tab_spoken": line("M8 10h32v22H22l-8 7v-7H8z", "#999999"),
    "tab_spoken_selected": fill("M8 10h32v22H22l-8 7v-7H8z", ORANGE) + line("M16 21h16", "#FFFFFF", 3),
    "tab_wordbook": line("M10 6h24a4 4 0 014 4v32H14a4 4 0 01-4-4zM10 36a4 4 0 014-4h24", "#999999"),
    "tab_wordbook_selected": fill("M10 6h24a4 4 0 014 4v32H14a4 4 0 01-4-4z", ORANGE) + line("M10 36a4 4 0 014-4h24", "#FFFFFF", 2.5),
    "text_size": line("M6 38L16 10l10 28M9 29h14M30 38l6-16 6 16M32 33h8"),
    "tips": line("M24 6a18 18 0 110 36 18 18 0 010-36zM24 21v12") + fill("M22 13h4v4h-4z"),
    "video_play": fill("M24 4a20 20 0 110 40 20 20 0 010-40z", GREY) + fill("M20 15l13 9-13 9z", "#FFFFFF"),
    "video_playing": fill("M24 4a20 20 0 110 40 20 20 0 010-40z", GREY) + fill("M17 15h5v18h-5zM26 15h5v18h-5z", "#FFFFFF"),
}

if __name__ == "__main__":
    out = os.path.join("image", "study-icons")
    os.makedirs(out, exist_ok=True)
    for stem, body in GLYPHS.items():
        with open(os.path.join(out, stem + ".svg"), "w") as f:
            f.write(svg(body))
