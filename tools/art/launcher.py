"""The menu's own pieces: the veil with its padlock that a locked game card
wears, and the round sound switch in its two states.

The veil has the shape of the card pictures (600x400, corners of 48) so it
sits exactly over one; the padlock is big and gold, the way a child draws a
lock, with a small video badge beside it: watching a video opens it. The
sound switch is a round button like the games' back button, a speaker with
its waves while sounds play, crossed out while the game is silent.
"""

from svg import SKY, VERMILION, doc, ol, rrect, circle, path, darker, lighter
import ui

CARD_W, CARD_H = 600, 400
SWITCH = 148   # the games' round back button is this size too


def _padlock(cx, cy, s):
    """A padlock of height about 2s centred on (cx, cy): shackle, gold body, keyhole, a shine."""
    bw, bh = s * 1.5, s * 1.15
    top = cy - bh * 0.2
    shackle = path(f"M{cx - s * 0.48},{top + 4} L{cx - s * 0.48},{top - s * 0.3} "
                   f"C{cx - s * 0.48},{top - s * 1.05} {cx + s * 0.48},{top - s * 1.05} {cx + s * 0.48},{top - s * 0.3} "
                   f"L{cx + s * 0.48},{top + 4}", "none", ol(s * 0.24, "#EDE4D8"))
    shackle_rim = path(f"M{cx - s * 0.48},{top + 4} L{cx - s * 0.48},{top - s * 0.3} "
                       f"C{cx - s * 0.48},{top - s * 1.05} {cx + s * 0.48},{top - s * 1.05} "
                       f"{cx + s * 0.48},{top - s * 0.3} L{cx + s * 0.48},{top + 4}", "none", ol(s * 0.36, "#8F8478"))
    body = (rrect(cx - bw / 2, top + s * 0.06, bw, bh, s * 0.26, darker("#FFC24A", 0.3))
            + rrect(cx - bw / 2, top, bw, bh, s * 0.26, "#FFC24A", ol(s * 0.06, "#B07A1E"))
            + rrect(cx - bw / 2 + s * 0.14, top + s * 0.1, bw * 0.5, s * 0.14, s * 0.07, "#FFFFFF", 'opacity="0.45"'))
    hole = (circle(cx, top + bh * 0.42, s * 0.15, "#7A5418")
            + rrect(cx - s * 0.06, top + bh * 0.45, s * 0.12, s * 0.3, s * 0.06, "#7A5418"))
    return shackle_rim + shackle + body + hole


def _video_badge(cx, cy, r):
    """A round badge with a little screen and play mark: the video that opens the lock."""
    sw, sh = r * 1.1, r * 0.8
    return (circle(cx, cy + 6, r, darker(SKY, 0.3))
            + circle(cx, cy, r, SKY, ol(r * 0.1, "#FFFFFF"))
            + rrect(cx - sw / 2, cy - sh / 2, sw, sh, r * 0.16, "#FFFFFF")
            + path(f"M{cx - r * 0.16},{cy - r * 0.22} L{cx + r * 0.26},{cy} L{cx - r * 0.16},{cy + r * 0.22} Z",
                   SKY, ol(r * 0.06, SKY)))


def card_veil():
    # Dark enough that the picture reads "not yet", light enough that a child still sees which game it is.
    veil = rrect(0, 0, CARD_W, CARD_H, 48, "#2E1C12", 'opacity="0.58"')
    return doc(CARD_W, CARD_H, veil + _padlock(CARD_W / 2, CARD_H / 2 - 20, 86)
               + _video_badge(CARD_W / 2 + 120, CARD_H / 2 + 60, 46))


def _speaker(cx, cy, r):
    s = r * 0.5
    return path(f"M{cx - s * 0.95},{cy - s * 0.35} L{cx - s * 0.45},{cy - s * 0.35} L{cx + s * 0.15},{cy - s * 0.85} "
                f"L{cx + s * 0.15},{cy + s * 0.85} L{cx - s * 0.45},{cy + s * 0.35} L{cx - s * 0.95},{cy + s * 0.35} Z",
                "#FFFFFF", ol(s * 0.16, "#FFFFFF"))


def _sound_on(cx, cy, r):
    s = r * 0.5
    waves = "".join(path(f"M{cx + s * k},{cy - s * k * 0.8} C{cx + s * (k + 0.38)},{cy - s * k * 0.3} "
                         f"{cx + s * (k + 0.38)},{cy + s * k * 0.3} {cx + s * k},{cy + s * k * 0.8}",
                         "none", ol(s * 0.17, "#FFFFFF")) for k in (0.45, 0.85))
    return _speaker(cx - s * 0.2, cy, r) + waves


def _sound_off(cx, cy, r):
    s = r * 0.5
    x, y, k = cx + s * 0.72, cy, s * 0.3
    cross = path(f"M{x - k},{y - k} L{x + k},{y + k} M{x + k},{y - k} L{x - k},{y + k}", "none",
                 ol(s * 0.2, "#FFFFFF"))
    return _speaker(cx - s * 0.3, cy, r) + cross


def sound_switch(on, pressed=False):
    # Sky blue while it plays; a quiet slate (with a vermilion ring) while the game is silent.
    if on:
        return ui._round_button(SWITCH, SKY, _sound_on, pressed)
    return ui._round_button(SWITCH, "#7D8A99", _sound_off, pressed, ring=lighter(VERMILION, 0.1))


def sprites():
    """name -> (folder, svg)"""
    out = {"card_veil": ("launcher", card_veil())}
    for on in (True, False):
        base = "sound_on" if on else "sound_off"
        out[base] = ("launcher", sound_switch(on))
        out[base + "_pressed"] = ("launcher", sound_switch(on, True))
    return out
