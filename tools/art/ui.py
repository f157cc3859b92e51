"""Buttons, plates, icons and panels: the pieces the game lays its text on.

Sizes are the reference-unit sizes the game draws them at, so that nothing
is scaled up on a 1920x1080 screen. Every pressable piece is at least 140
units on its short side.
"""

import math

from svg import (INK, JADE, ORANGE, SKY, VERMILION, doc, ol, rrect, circle,
                 ellipse, path, button_shape, darker, mix, heart_path, tick, cross,
                 rounded_star, star_path, text_path)

EDGE = 8
CREAM = "#FFF8E7"
PLATE_RIM = "#E7CFA2"
JADE_DARK = "#0A8A4E"   # the tick on the badge
JADE_INK = "#06402A"    # names on jade: about 7:1 against the plate, where white managed 1.6:1

BUTTON_COLOURS = {
    "green": "#17804A",   # white labels on the three label colours hold about 5 : 1 (the brighter
                          # fills of old managed 2.1 to 2.6)
    "orange": "#B8570C",
    "blue": "#2368C8",
    "brown": "#A86B48",
    "grey": "#B3AAA0",
}


# ---------------------------------------------------------------- buttons

def button(color, pressed, w=420, h=150):
    # The gloss stays above where a label's characters stand, so white labels sit on the solid face.
    return doc(w, h, button_shape(0, 0, w, h, color, EDGE, pressed, band=0.24))


def _round_button(d, color, icon, pressed, ring=None):
    """A round raised button; `icon(cx, cy)` draws on its face."""
    r = (d - EDGE) / 2
    cx = d / 2
    cy = r + (EDGE if pressed else 0)
    out = []
    if not pressed:
        out.append(circle(cx, r + EDGE, r, darker(ring or color, 0.3)))
    out.append(circle(cx, cy, r, ring or color))
    if ring:
        out.append(circle(cx, cy, r * 0.8, color))
    out.append(ellipse(cx, cy - r * 0.66, r * 0.42, r * 0.13, "#FFFFFF", 'opacity="0.2"'))
    out.append(icon(cx, cy, r))
    return doc(d, d, "".join(out))


def _heart_icon(cx, cy, r):
    return path(heart_path(cx, cy + r * 0.04, r * 0.5), "#FF5A6E", ol(r * 0.06, "#FFFFFF"))


def _clock_plus_icon(cx, cy, r):
    x = cx - r * 0.1
    out = [circle(x, cy, r * 0.48, "#FFFFFF"),
           circle(x, cy, r * 0.48, "none", ol(r * 0.09, INK)),
           path(f"M{x},{cy - r * 0.3} L{x},{cy} L{x + r * 0.22},{cy + r * 0.12}", "none", ol(r * 0.09, INK))]
    # the "+": more time
    px, py, s = cx + r * 0.45, cy - r * 0.38, r * 0.2
    out.append(circle(px, py, s * 1.35, "#2DBE6C", ol(r * 0.05, "#FFFFFF")))
    out.append(path(f"M{px - s * 0.7},{py} L{px + s * 0.7},{py} M{px},{py - s * 0.7} L{px},{py + s * 0.7}",
                    "none", ol(r * 0.08, "#FFFFFF")))
    return "".join(out)


def _bulb_icon(cx, cy, r):
    s = r * 0.5
    top = cy - s * 0.35
    out = [
        path(f"M{cx - s * 0.42},{top + s * 0.7} C{cx - s * 0.9},{top + s * 0.2} {cx - s * 0.8},{top - s * 0.95} "
             f"{cx},{top - s * 0.95} C{cx + s * 0.8},{top - s * 0.95} {cx + s * 0.9},{top + s * 0.2} "
             f"{cx + s * 0.42},{top + s * 0.7} Z", "#FFE066", ol(r * 0.06, INK)),
        rrect(cx - s * 0.42, top + s * 0.72, s * 0.84, s * 0.46, s * 0.14, "#C9C1B6", ol(r * 0.05, INK)),
        ellipse(cx - s * 0.3, top - s * 0.35, s * 0.16, s * 0.26, "#FFFFFF", 'opacity="0.8"'),
        tick(cx + s * 0.05, top - s * 0.05, s * 0.55, "#2DBE6C", s * 0.2),
    ]
    # rays
    for a in (-150, -110, -70, -30):
        rad = math.radians(a)
        out.append(path(f"M{cx + s * 1.15 * math.cos(rad)},{top + s * 1.15 * math.sin(rad)} "
                        f"L{cx + s * 1.45 * math.cos(rad)},{top + s * 1.45 * math.sin(rad)}",
                        "none", ol(r * 0.07, "#FFB020")))
    return "".join(out)


def help_button(kind, pressed=False):
    icon, ring = {"heart": (_heart_icon, "#FF8FA0"), "time": (_clock_plus_icon, "#7CC4FF"),
                  "answer": (_bulb_icon, "#FFC24A")}[kind]
    return _round_button(176, "#FFFDF6", icon, pressed, ring)


def _arrow_left(cx, cy, r):
    s = r * 0.42
    return path(f"M{cx + s},{cy} L{cx - s * 0.9},{cy} M{cx - s * 0.1},{cy - s * 0.8} L{cx - s * 0.9},{cy} "
                f"L{cx - s * 0.1},{cy + s * 0.8}", "none", ol(r * 0.18, "#FFFFFF"))


def _pause(cx, cy, r):
    s = r * 0.4
    return (rrect(cx - s * 0.8, cy - s, s * 0.55, s * 2, s * 0.2, "#FFFFFF")
            + rrect(cx + s * 0.25, cy - s, s * 0.55, s * 2, s * 0.2, "#FFFFFF"))


def _play(cx, cy, r):
    s = r * 0.45
    return path(f"M{cx - s * 0.6},{cy - s} L{cx + s},{cy} L{cx - s * 0.6},{cy + s} Z", "#FFFFFF",
                f'stroke="#FFFFFF" stroke-width="{r * 0.16}" stroke-linejoin="round"')


def small_button(kind, pressed=False):
    icon = {"back": _arrow_left, "pause": _pause, "play": _play}[kind]
    return _round_button(148, "#A86B48" if kind == "back" else "#F29A3A", icon, pressed)


def yes_no(side, yes, pressed=False, w=360, h=220):
    color = ORANGE if side == "orange" else SKY
    face_h = h - EDGE
    cy = face_h / 2 + (EDGE if pressed else 0)
    s = 96 if yes else 84
    mark = (tick(w / 2, cy, s, "#FFFFFF", 30) if yes else cross(w / 2, cy, s, "#FFFFFF", 30))
    # a darker shadow under the mark keeps it visible on the light sky blue
    shade = (tick(w / 2, cy + 5, s, darker(color, 0.3), 30) if yes
             else cross(w / 2, cy + 5, s, darker(color, 0.3), 30))
    return doc(w, h, button_shape(0, 0, w, h, color, EDGE, pressed) + shade + mark)


# ---------------------------------------------------------------- plates

def plate_shape(w, h, face, rim, r=None):
    r = r if r is not None else round(h / 4)
    return (rrect(0, EDGE, w, h - EDGE, r, darker(rim, 0.12))
            + rrect(0, 0, w, h - EDGE, r, rim)
            + rrect(6, 6, w - 12, h - EDGE - 12, r - 5, face))


def name_plate(name, right=False, w=560, h=180):
    size = 112 if len(name) <= 3 else 96
    baseline = (h - EDGE) / 2 + size * 0.36
    if right:
        body = plate_shape(w, h, JADE, mix(JADE, "#FFFFFF", 0.55))
        # a check badge on the right; the name shifts left to make room
        cx = w / 2 - 30
        txt, _ = text_path(name, cx, baseline, size, JADE_INK)
        bx, by = w - 64, (h - EDGE) / 2
        badge = circle(bx, by, 38, "#FFFFFF") + tick(bx, by + 2, 40, JADE_DARK, 12)
        return doc(w, h, body + txt + badge)
    body = plate_shape(w, h, CREAM, PLATE_RIM)
    txt, _ = text_path(name, w / 2, baseline, size, INK)
    return doc(w, h, body + txt)


def plain_plate(w, h, icon="", face=CREAM, rim=PLATE_RIM):
    return doc(w, h, plate_shape(w, h, face, rim) + icon)


def timer_plate(face=CREAM, rim=PLATE_RIM, ink=INK):
    w, h = 300, 130
    cx, cy, r = 62, (h - EDGE) / 2, 36
    icon = (circle(cx, cy, r, "#FFFFFF" if face == CREAM else face, ol(8, ink))
            + path(f"M{cx},{cy - 22} L{cx},{cy} L{cx + 16},{cy + 10}", "none", ol(8, ink))
            + rrect(cx - 10, cy - r - 16, 20, 12, 4, ink))
    return plain_plate(w, h, icon, face, rim)


# The duel's clock plate for white and red digits: a near-black face, so that white holds about 17 : 1 and
# even pure red (which the game writes in the last three seconds) about 4.7 : 1, where the cream plate gave
# white 1.1 : 1.
NIGHT_FACE = "#140E0B"
NIGHT_RIM = "#4A3426"


def night_timer_plate():
    return timer_plate(NIGHT_FACE, NIGHT_RIM, "#FFF4DC")


def question_card(w=520, h=420):
    # a question's card: rounded, on the plates' cream, a little taller than a plate so three lines fit
    r = 44
    return doc(w, h, rrect(0, 8, w, h - 8, r, darker(PLATE_RIM, 0.12))
               + rrect(0, 0, w, h - 8, r, PLATE_RIM)
               + rrect(7, 7, w - 14, h - 22, r - 6, CREAM))


def verdict(right, s=200):
    # the tick or cross that pops up over the player's animal for half a second
    c = s / 2
    face = "#11A862" if right else VERMILION
    mark = tick(c, c + 4, s * 0.42, "#FFFFFF", s * 0.12) if right else cross(c, c, s * 0.36, "#FFFFFF", s * 0.12)
    return doc(s, s, circle(c, c + 6, s * 0.44, darker(face, 0.3)) + circle(c, c, s * 0.44, face)
               + circle(c, c, s * 0.44, "none", ol(s * 0.04, "#FFFFFF")) + mark)


def score_plate():
    w, h = 300, 130
    return plain_plate(w, h, rounded_star(64, (h - EDGE) / 2 + 2, 40, 19, "#FFC83D"))


def option_plate():
    return plain_plate(760, 150)


def panel_card(w=900, h=640):
    r = 56
    body = (rrect(6, 14, w - 12, h - 16, r, "#000000", 'opacity="0.12"')
            + rrect(4, 4, w - 8, h - 16, r, PLATE_RIM)
            + rrect(16, 16, w - 32, h - 40, r - 12, CREAM)
            + rrect(28, 28, w - 56, h - 64, r - 20, "none", f'stroke="{PLATE_RIM}" stroke-width="3" '
                                                           f'stroke-dasharray="14 10" opacity="0.8"'))
    return doc(w, h, body)


# ---------------------------------------------------------------- icons

def heart(full=True, s=128):
    c = s / 2
    if full:
        return doc(s, s, path(heart_path(c, c + 2, s * 0.42), "#FF5A6E", ol(s * 0.05, "#C7304A"))
                   + ellipse(c - s * 0.19, c - s * 0.16, s * 0.09, s * 0.06, "#FFFFFF",
                             f'opacity="0.8" transform="rotate(-35 {c - s * 0.19} {c - s * 0.16})"'))
    return doc(s, s, path(heart_path(c, c + 2, s * 0.42), "#EFE3D3", ol(s * 0.05, "#B9A993")))


def star(s=128):
    c = s / 2
    d = star_path(c, c + 3, s * 0.42, s * 0.2)
    return doc(s, s, path(d, "#E59A1E", ol(s * 0.14, "#E59A1E"))
               + path(d, "#FFC83D", ol(s * 0.06, "#FFC83D"))
               + circle(c - s * 0.1, c - s * 0.06, s * 0.05, "#FFFFFF", 'opacity="0.8"'))


def lock(s=128):
    k = s / 128
    return doc(s, s,
               path(f"M{40 * k},{60 * k} L{40 * k},{44 * k} C{40 * k},{18 * k} {88 * k},{18 * k} {88 * k},{44 * k} "
                    f"L{88 * k},{60 * k}", "none", ol(12 * k, "#8F8478"))
               + rrect(24 * k, 56 * k, 80 * k, 62 * k, 16 * k, "#FFC24A", ol(5 * k, "#B07A1E"))
               + circle(64 * k, 82 * k, 9 * k, "#7A5418")
               + rrect(60 * k, 84 * k, 8 * k, 18 * k, 4 * k, "#7A5418"))


def white_square(s=16):
    return doc(s, s, f'<rect width="{s}" height="{s}" fill="#FFFFFF"/>')


def sprites():
    """name -> (folder, svg)"""
    out = {}
    for name, col in BUTTON_COLOURS.items():
        out[f"btn_{name}"] = ("ui", button(col, False))
        out[f"btn_{name}_pressed"] = ("ui", button(col, True))
    for kind in ("heart", "time", "answer"):
        out[f"help_{kind}"] = ("ui", help_button(kind))
        out[f"help_{kind}_pressed"] = ("ui", help_button(kind, True))
    for kind in ("back", "pause", "play"):
        out[f"btn_{kind}"] = ("ui", small_button(kind))
        out[f"btn_{kind}_pressed"] = ("ui", small_button(kind, True))
    for side in ("orange", "blue"):
        for yes in (True, False):
            base = f"btn_{'yes' if yes else 'no'}_{side}"
            out[base] = ("ui", yes_no(side, yes))
            out[base + "_pressed"] = ("ui", yes_no(side, yes, True))
    out["heart"] = ("ui", heart(True))
    out["heart_empty"] = ("ui", heart(False))
    out["panel_card"] = ("ui", panel_card())
    out["dim"] = ("ui", white_square())
    out["white"] = ("ui", white_square())
    out["timer_plate"] = ("ui", timer_plate())
    out["timer_plate_night"] = ("ui", night_timer_plate())
    out["question_card"] = ("ui", question_card())
    out["verdict_right"] = ("ui", verdict(True))
    out["verdict_wrong"] = ("ui", verdict(False))
    out["score_plate"] = ("ui", score_plate())
    out["option_plate"] = ("ui", option_plate())
    out["star"] = ("ui", star())
    out["lock"] = ("ui", lock())
    return out


def plates(names):
    out = {}
    for n in names:
        out[f"plate_{n}"] = ("plates", name_plate(n))
        out[f"plate_{n}_right"] = ("plates", name_plate(n, True))
    return out
