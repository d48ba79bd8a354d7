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


def cutout(d, color=GREY):
    """A filled shape whose inner subpaths are holes: under a tint the
    holes stay see-through, so the glyph keeps its inner mark."""
    return f'<path d="{d}" fill="{color}" fill-rule="evenodd"/>'


DISC = "M24 3a21 21 0 1 1 0 42a21 21 0 1 1 0-42z"
PAUSE_BAR = "a1.5 1.5 0 0 1 1.5-1.5h3a1.5 1.5 0 0 1 1.5 1.5v15a1.5 1.5 0 0 1-1.5 1.5h-3a1.5 1.5 0 0 1-1.5-1.5z"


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
    # A disc with a rounded play triangle, or two rounded bars, cut out.
    "video_play": cutout(DISC + "M20.5 15.2c-1.2-.7-2.5.1-2.5 1.5v14.6c0 1.4 1.3 2.2 2.5 1.5l12.4-7.3"
                                "c1.2-.7 1.2-2.3 0-3z"),
    "video_playing": cutout(DISC + "M17 16.5" + PAUSE_BAR + "M25 16.5" + PAUSE_BAR),
}


# The home tab's study cards: each background is the card's outline (its
# straight edges joined by cubic corners tangent to both, with the handles
# of a circular arc) on a box of the card's own size, so it fills the card.
CARD_EDGES = {
    "study_course_background": ((406.172, 192), "#FFE3C8", "#FFF4EA", [
        ((29.988, 0), (369.228, 0)), ((398.576, 36.1543), (370.835, 168.178)),
        ((341.488, 192), (29.988, 192)), ((0, 162.012), (0, 29.988))]),
    "study_wordbook_background": ((343.196, 90.2564), "#D9ECFF", "#F1F8FF", [
        ((43.4809, 0), (217.086, 0)), ((226.609, 2.41372), (261.16, 21.1314)),
        ((270.683, 23.5452), (323.204, 23.5452)), ((343.196, 43.5372), (343.196, 60.2684)),
        ((313.208, 90.2564), (14.8156, 90.2564)), ((3.08294, 75.7652), (14.1494, 23.7479))]),
    "study_export_background": ((364.188, 90.2564), "#D8F3E2", "#F0FBF4", [
        ((39.3078, 0), (236.56, 0)), ((248.876, 3.24531), (280.878, 21.37)),
        ((293.193, 24.6153), (339.198, 24.6153)), ((364.188, 49.6053), (364.188, 65.2664)),
        ((339.198, 90.2564), (30.8116, 90.2564)), ((6.35969, 60.1084), (14.8559, 19.832))]),
    "phone_study_wordbook_background": ((177.949, 74), "#D9ECFF", "#F1F8FF", [
        ((16, 0), (162.321, 0)), ((173.915, 15.0976), (160.555, 65.0976)),
        ((148.962, 74), (16, 74)), ((0, 58), (0, 16))]),
    "phone_study_export_background": ((176.96, 74), "#D8F3E2", "#F0FBF4", [
        ((28.9868, 0), (160.96, 0)), ((176.96, 16), (176.96, 58)),
        ((160.96, 74), (15.6273, 74)), ((4.03394, 58.9024), (17.3935, 8.90238))]),
}


def card_outline(edges):
    import math

    def unit(dx, dy):
        n = math.hypot(dx, dy)
        return (dx / n, dy / n) if n else (0.0, 0.0)

    d = f"M{edges[0][0][0]:.4f} {edges[0][0][1]:.4f}"
    for i, (a, b) in enumerate(edges):
        c, e = edges[(i + 1) % len(edges)]
        d += f"L{b[0]:.4f} {b[1]:.4f}"
        d1 = unit(b[0] - a[0], b[1] - a[1])
        d2 = unit(e[0] - c[0], e[1] - c[1])
        chord = math.hypot(c[0] - b[0], c[1] - b[1])
        turn = math.acos(max(-1.0, min(1.0, d1[0] * d2[0] + d1[1] * d2[1])))
        k = chord / 3 if turn < 1e-6 else 4 / 3 * math.tan(turn / 4) * chord / (2 * math.sin(turn / 2))
        d += (f"C{b[0] + d1[0] * k:.4f} {b[1] + d1[1] * k:.4f} {c[0] - d2[0] * k:.4f} {c[1] - d2[1] * k:.4f} "
              f"{c[0]:.4f} {c[1]:.4f}")
    return d + "Z"


def card_svg(size, top, bottom, edges):
    w, h = size
    body = (f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<path d="{card_outline(edges)}" fill="url(#g)" stroke="#FFFFFF" stroke-width="1.5"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">'
            f'{body}</svg>\n')


if __name__ == "__main__":
    out = os.path.join("image", "study-icons")
    os.makedirs(out, exist_ok=True)
    for stem, body in GLYPHS.items():
        with open(os.path.join(out, stem + ".svg"), "w") as f:
            f.write(card_svg(*CARD_EDGES[stem]) if stem in CARD_EDGES else svg(body))
