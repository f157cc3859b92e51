"""The tug-of-war duel: letter buttons for both sides, the rope and its flag,
the ground marks, the five-step score bars, the hurry plate of the clock, the
answer stamps, the board's cards and the two pictures of the end card.

Sizes are the reference-unit sizes the scene draws them at (portrait,
1080x1920), so nothing is scaled up on a phone.
"""

from svg import (INK, JADE, ORANGE, SKY, VERMILION, doc, ol, rrect, circle, ellipse, path, g,
                 button_shape, darker, lighter, heart_path, tick, cross, rounded_star, text_path)
import scenes
import ui

EDGE = ui.EDGE
LETTER_INK = {"left": darker(ORANGE, 0.55), "right": darker(SKY, 0.6)}
# The clock's last three seconds: the game's pure red digits need a face this dark for 4.5 : 1.
HURRY_FACE = "#1A0F0A"


# ---------------------------------------------------------------- letter buttons

def letter_button(side, letter, pressed=False, s=180):
    """A square answer key with a big letter; orange for the dog, sky blue for the player."""
    color = ORANGE if side == "left" else SKY
    face_h = s - EDGE
    top = EDGE if pressed else 0
    size = 112
    baseline = top + face_h / 2 + size * 0.36
    # white letters with a dark halo read on both the orange and the light blue
    txt, _ = text_path(letter, s / 2, baseline, size, "#FFFFFF", halo=LETTER_INK[side], halo_em=0.14)
    return doc(s, s, button_shape(0, 0, s, s, color, EDGE, pressed, radius=round(face_h / 5)) + txt)


# ---------------------------------------------------------------- rope, flag, ground

def rope(w=1900, h=60):
    """A long braided rope; the scene only ever shows its middle, whichever way it has been pulled."""
    body = [rrect(0, 8, w, h - 16, (h - 16) / 2, "#9A6A3F", ol(5, "#6B4424"))]
    step = 34
    for x in range(12, w - 12, step):
        body.append(path(f"M{x},{h - 12} C{x + 10},{h / 2} {x + 18},{h / 2} {x + 28},12", "none",
                         ol(6, "#C8955E")))
    body.append(rrect(10, 14, w - 20, 7, 3.5, "#FFFFFF", 'opacity="0.18"'))
    return doc(w, h, "".join(body))


def flag(w=120, h=170):
    """The ribbon tied round the middle of the rope, with a pennant hanging from it."""
    cx = w / 2
    b = [
        # the pennant
        path(f"M{cx - 8},60 L{cx - 8},{h - 20} L{cx + 52},{h - 58} L{cx + 8},{h - 96} L{cx + 8},60 Z",
             VERMILION, ol(5, darker(VERMILION, 0.35))),
        path(f"M{cx + 8},{h - 92} L{cx + 38},{h - 60}", "none", ol(4, lighter(VERMILION, 0.4))),
        # the knot and its two loops over the rope
        ellipse(cx - 28, 30, 26, 18, VERMILION, ol(5, darker(VERMILION, 0.35))),
        ellipse(cx + 28, 30, 26, 18, VERMILION, ol(5, darker(VERMILION, 0.35))),
        rrect(cx - 16, 8, 32, 48, 12, lighter(VERMILION, 0.15), ol(5, darker(VERMILION, 0.35))),
        rrect(cx - 8, 14, 8, 18, 4, "#FFFFFF", 'opacity="0.35"'),
    ]
    return doc(w, h, "".join(b))


def ground(w=1000, h=90, shift=196):
    """A sandy strip under the rope: the middle line, and a mark on each side where the flag stands
    when that side is ahead (orange for the dog, blue for the player)."""
    cx = w / 2
    b = [rrect(0, 20, w, h - 30, (h - 30) / 2, "#EAD7B0", ol(4, "#D2B98A"))]
    for x0 in range(40, w - 40, 48):
        b.append(circle(x0, h / 2 + 10, 3, "#D2B98A"))
    b.append(path(f"M{cx},6 L{cx},{h - 4}", "none", f'{ol(8, INK)} stroke-dasharray="14 10"'))
    for sx, col in ((-1, ORANGE), (1, SKY)):
        x = cx + sx * shift
        b.append(rrect(x - 9, 8, 18, h - 14, 9, col, ol(4, darker(col, 0.35))))
        # a small arrow pointing outwards: "this way"
        ax = x + sx * 40
        b.append(path(f"M{ax - sx * 14},{h / 2 - 6} L{ax + sx * 10},{h / 2 + 8} L{ax - sx * 14},{h / 2 + 22} Z",
                      col, ol(3, darker(col, 0.35))))
    return doc(w, h, "".join(b))


# ---------------------------------------------------------------- score bars

BAR_W, BAR_H, RING = 300, 48, 6


def bar_back():
    """The empty track behind the fill."""
    return doc(BAR_W, BAR_H, rrect(0, 0, BAR_W, BAR_H, BAR_H / 2, "#F3E6CC"))


def bar_frame():
    """The rim and the four dividers over the fill, so that the bar reads as five steps. The ring is
    opaque so it hides the square corners of the flat fill below it."""
    r_out, r_in = BAR_H / 2, BAR_H / 2 - RING
    w, h = BAR_W, BAR_H
    ring = (f'<path fill-rule="evenodd" fill="{ui.PLATE_RIM}" d="'
            f'M{r_out},0 H{w - r_out} A{r_out},{r_out} 0 0 1 {w - r_out},{h} H{r_out} A{r_out},{r_out} 0 0 1 {r_out},0 Z '
            f'M{RING + r_in},{RING} H{w - RING - r_in} A{r_in},{r_in} 0 0 1 {w - RING - r_in},{h - RING} '
            f'H{RING + r_in} A{r_in},{r_in} 0 0 1 {RING + r_in},{RING} Z"/>')
    dividers = "".join(path(f"M{BAR_W * k / 5},{RING} L{BAR_W * k / 5},{BAR_H - RING}", "none",
                            f'stroke="{ui.PLATE_RIM}" stroke-width="5"') for k in range(1, 5))
    return doc(w, h, ring + dividers)


# ---------------------------------------------------------------- answer stamps and glow

def stamp(right, s=170):
    c = s / 2
    col = JADE if right else VERMILION
    mark = tick(c, c + 4, s * 0.5, "#FFFFFF", s * 0.13) if right else cross(c, c, s * 0.48, "#FFFFFF", s * 0.13)
    shade = (tick(c, c + 9, s * 0.5, darker(col, 0.35), s * 0.13) if right
             else cross(c, c + 5, s * 0.48, darker(col, 0.35), s * 0.13))
    return doc(s, s, circle(c, c, c - 4, "#FFFFFF") + circle(c, c, c - 14, col) + shade + mark)


def glow(s=360):
    c = s / 2
    defs = ('<radialGradient id="g"><stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
            '<stop offset="0.55" stop-color="#FFFFFF" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    return doc(s, s, circle(c, c, c, "url(#g)"), defs)


# ---------------------------------------------------------------- cards

def end_picture(won, scale=1.3):
    """The end card's picture. Won: the husky holds up the cup under falling stars. Lost: the dog has the
    cup and the husky cheers it on with a heart; nobody is sad. Drawn on a 600x400 plan."""
    w, h = 600, 400
    b = [ellipse(w / 2, h - 30, 260, 26, "#000000", 'opacity="0.08"')]
    if won:
        for x, y, r, col in ((70, 70, 20, "#FFC83D"), (170, 30, 14, "#FF9EAA"), (300, 50, 18, "#7CC4FF"),
                             (520, 40, 20, "#FFC83D"), (560, 140, 14, "#2DBE6C"), (40, 180, 14, "#FF9A3C")):
            b.append(rounded_star(x, y, r, r * 0.45, col))
        b.append(_cup(420, 200))
        b.append(g(scenes.animal_body("husky"), "translate(120,80) scale(0.75)"))
    else:
        b.append(g(scenes.animal_body("dog"), "translate(10,80) scale(0.75)"))
        b.append(_cup(360, 210))
        b.append(g(scenes.animal_body("husky"), "translate(424,196) scale(0.44)"))
        b.append(path(heart_path(512, 168, 24), "#FF5A6E", ol(4, "#C7304A")))
    return doc(round(w * scale), round(h * scale), g("".join(b), f"scale({scale})"))


def _cup(cx, cy):
    gold, dark = "#FFC83D", "#C98A12"
    return (path(f"M{cx - 60},{cy - 80} L{cx + 60},{cy - 80} C{cx + 60},{cy} {cx + 30},{cy + 20} {cx},{cy + 24} "
                 f"C{cx - 30},{cy + 20} {cx - 60},{cy} {cx - 60},{cy - 80} Z", gold, ol(6, dark))
            + path(f"M{cx - 60},{cy - 60} C{cx - 100},{cy - 60} {cx - 96},{cy} {cx - 46},{cy - 6}", "none", ol(10, dark))
            + path(f"M{cx + 60},{cy - 60} C{cx + 100},{cy - 60} {cx + 96},{cy} {cx + 46},{cy - 6}", "none", ol(10, dark))
            + rrect(cx - 12, cy + 22, 24, 40, 6, gold, ol(5, dark))
            + rrect(cx - 46, cy + 60, 92, 26, 10, gold, ol(5, dark))
            + rounded_star(cx, cy - 36, 22, 10, "#FFFFFF", 'opacity="0.85"'))


def sprites():
    out = {}
    for side in ("left", "right"):
        for letter in "ABCD":
            base = f"tug_{letter.lower()}_{side}"
            out[base] = ("tug", letter_button(side, letter))
            out[base + "_pressed"] = ("tug", letter_button(side, letter, True))
    out["tug_rope"] = ("tug", rope())
    out["tug_flag"] = ("tug", flag())
    out["tug_ground"] = ("tug", ground())
    out["tug_bar_back"] = ("tug", bar_back())
    out["tug_bar_frame"] = ("tug", bar_frame())
    out["tug_stamp_right"] = ("tug", stamp(True))
    out["tug_stamp_wrong"] = ("tug", stamp(False))
    out["tug_glow"] = ("tug", glow())
    out["timer_plate_hurry"] = ("tug", ui.timer_plate(face=HURRY_FACE, rim=VERMILION, ink="#FFF4DC"))
    out["tug_question_card"] = ("tug", ui.plain_plate(1000, 270))
    out["tug_option_plate"] = ("tug", ui.plain_plate(600, 180))
    out["tug_end_card"] = ("tug", ui.panel_card(1000, 1500))
    out["tug_won"] = ("tug", end_picture(True))
    out["tug_lost"] = ("tug", end_picture(False))
    # the sides washed from the score bars down, as the other duel's board has them
    out["bg_tug"] = ("tug", scenes.duel_background(top=180, height=1730, radius=28))
    return out

