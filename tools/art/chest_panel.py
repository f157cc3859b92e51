"""The reward chest's panel: the glow behind the open chest, the bar the taps
fill, the two cards (portrait and landscape), the notice plate and the
round close button. The chest itself is drawn with the other scenery
(scenes.py); these are the pieces around it.
"""

import math

from svg import doc, rrect, circle, path, darker, lighter, rounded_star, cross
import ui

GOLD = "#FFC83D"
GOLD_DEEP = "#E59A1E"
TRACK = "#7A4A2E"


def glow(s=512):
    """Soft warm light with twelve rays, brightest in the middle.

    The animator turns it slowly and fades it in as the chest opens; on the
    paper-coloured card it reads as the chest shining, never as a flash.
    """
    c = s / 2
    defs = (f'<radialGradient id="g" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0" stop-color="#FFF6C2" stop-opacity="1"/>'
            f'<stop offset="0.45" stop-color="#FFE27A" stop-opacity="0.75"/>'
            f'<stop offset="1" stop-color="#FFD35C" stop-opacity="0"/></radialGradient>')
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        w = math.radians(7)
        x1, y1 = c + c * math.cos(a - w), c + c * math.sin(a - w)
        x2, y2 = c + c * math.cos(a + w), c + c * math.sin(a + w)
        rays.append(f"M{c},{c} L{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f} Z")
    body = (path(" ".join(rays), "url(#g)", 'opacity="0.9"')
            + circle(c, c, c * 0.62, "url(#g)"))
    sparkles = "".join(rounded_star(c + c * 0.72 * math.cos(math.radians(a)),
                                    c + c * 0.72 * math.sin(math.radians(a)), 20, 9, "#FFFFFF", 'opacity="0.9"')
                       for a in (20, 140, 260))
    return doc(s, s, body + sparkles, defs)


def bar_back(w=840, h=104):
    """The empty bar: a deep brown track with a light rim, so it stays visible on the cream card."""
    r = h / 2
    return doc(w, h, rrect(0, 6, w, h - 6, r, darker(TRACK, 0.2))
               + rrect(0, 0, w, h - 6, r, lighter(TRACK, 0.55))
               + rrect(10, 10, w - 20, h - 26, r - 10, TRACK))


def bar_fill(w=812, h=64):
    """What the taps pour in: gold with a glossy top band; laid over the track's inside."""
    r = h / 2
    defs = (f'<linearGradient id="f" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{lighter(GOLD, 0.25)}"/>'
            f'<stop offset="1" stop-color="{GOLD_DEEP}"/></linearGradient>')
    return doc(w, h, rrect(0, 0, w, h, r, "url(#f)")
               + rrect(18, 8, w - 36, h * 0.3, h * 0.15, "#FFFFFF", 'opacity="0.45"'), defs)


def notice(w=880, h=200):
    """The reward plate: gold, a star at each end; its text is the game's (ink on gold, about 7 : 1)."""
    body = (rrect(0, 12, w, h - 12, 48, darker(GOLD_DEEP, 0.2))
            + rrect(0, 0, w, h - 12, 48, GOLD_DEEP)
            + rrect(10, 10, w - 20, h - 32, 40, lighter(GOLD, 0.45)))
    cy = (h - 12) / 2
    stars = (rounded_star(70, cy, 40, 18, GOLD)
             + rounded_star(w - 70, cy, 40, 18, GOLD))
    return doc(w, h, body + stars)


def close_button(pressed=False):
    """Round, orange, a white cross: the panel closes from any state."""
    def icon(cx, cy, r):
        return cross(cx, cy + 3, r * 0.9, darker(ui.ORANGE, 0.3), r * 0.24) + cross(cx, cy, r * 0.9, "#FFFFFF", r * 0.24)
    return ui._round_button(160, ui.ORANGE, icon, pressed)


def sprites():
    """name -> (folder, svg)"""
    return {
        "chest_glow": ("chest_panel", glow()),
        "chest_bar_back": ("chest_panel", bar_back()),
        "chest_bar_fill": ("chest_panel", bar_fill()),
        "chest_card_portrait": ("chest_panel", ui.panel_card(940, 1300)),
        "chest_card_landscape": ("chest_panel", ui.panel_card(1640, 900)),
        "chest_notice": ("chest_panel", notice()),
        "chest_close": ("chest_panel", close_button()),
        "chest_close_pressed": ("chest_panel", close_button(True)),
    }
