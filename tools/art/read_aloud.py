"""The reading aloud: the round speaker button that sits at the top-right corner of every text a child must
read (a tap reads it), and the menu's 自动朗读 switch in its two states.

The speaker button is amber, the colour no verdict and no duel side uses, with a white speaker and its
waves, so it reads "listen" and nothing else. The switch beside the menu's sound switch has the same round
shape: a speech bubble with lines of text and the waves coming out of it while each new question is read by
itself, the quiet slate with a vermilion ring and a cross (as the sound switch has) while it is off.
"""

from svg import VERMILION, circle, darker, lighter, ol, path, rrect
import launcher
import ui

SIZE = 148      # as the back button and the sound switch
AMBER = "#F0A22E"


def _speaker_icon(cx, cy, r):
    return launcher._sound_on(cx, cy, r)


def speaker_button(pressed=False):
    return ui._round_button(SIZE, darker(AMBER, 0.12), _speaker_icon, pressed)


def _bubble(cx, cy, r):
    """A speech bubble with three lines of text, a little left of the centre."""
    s = r * 0.5
    w, h = s * 1.5, s * 1.15
    x, y = cx - s * 1.0, cy - h / 2 - s * 0.1
    tail = path(f"M{x + w * 0.22},{y + h - 2} L{x + w * 0.12},{y + h + s * 0.42} L{x + w * 0.5},{y + h - 2} Z",
                "#FFFFFF")
    lines = "".join(rrect(x + w * 0.16, y + h * (0.2 + 0.24 * k), w * (0.68 - 0.18 * (k == 2)), h * 0.12,
                          h * 0.06, "#7D8A99") for k in range(3))
    return rrect(x, y, w, h, s * 0.3, "#FFFFFF") + tail + lines


def _read_on(cx, cy, r):
    s = r * 0.5
    waves = "".join(path(f"M{cx + s * k},{cy - s * k * 0.7} C{cx + s * (k + 0.32)},{cy - s * k * 0.25} "
                         f"{cx + s * (k + 0.32)},{cy + s * k * 0.25} {cx + s * k},{cy + s * k * 0.7}",
                         "none", ol(s * 0.15, "#FFFFFF")) for k in (0.75, 1.1))
    return _bubble(cx, cy, r) + waves


def _read_off(cx, cy, r):
    s = r * 0.5
    x, y, k = cx + s * 0.95, cy, s * 0.26
    cross = path(f"M{x - k},{y - k} L{x + k},{y + k} M{x + k},{y - k} L{x - k},{y + k}", "none",
                 ol(s * 0.2, "#FFFFFF"))
    return _bubble(cx, cy, r) + cross


def read_switch(on, pressed=False):
    if on:
        return ui._round_button(SIZE, darker(AMBER, 0.12), _read_on, pressed)
    return ui._round_button(SIZE, "#7D8A99", _read_off, pressed, ring=lighter(VERMILION, 0.1))


def sprites():
    """name -> (folder, svg)"""
    out = {"btn_speak": ("ui", speaker_button()), "btn_speak_pressed": ("ui", speaker_button(True))}
    for on in (True, False):
        base = "read_aloud_on" if on else "read_aloud_off"
        out[base] = ("launcher", read_switch(on))
        out[base + "_pressed"] = ("launcher", read_switch(on, True))
    return out
