"""The name quiz's own pieces: the jade light around a picture picked right and
the vermilion one around a wrong pick, the badge on a picture already found, the intro's count plate and sound hint, and
the clock on the ending card when the time ran out.

The pictures themselves are the portrait cards of characters.py, drawn at
320 units in the game; the ring is a little larger so that it shows around
the card's own frame.
"""

from svg import INK, JADE, VERMILION, doc, ol, rrect, circle, path, tick, darker, mix

PICK = 320        # the size the game draws a picture at
RING = 360        # the glow around it
CARD_RADIUS = 64 * PICK / 512


def ring(color):
    """A ring that follows the portrait's rounded corners, with a soft outer edge."""
    s, pad = RING, (RING - PICK) / 2
    r = CARD_RADIUS + pad
    body = (rrect(4, 4, s - 8, s - 8, r, "none", f'stroke="{mix(color, "#FFFFFF", 0.45)}" stroke-width="8"')
            + rrect(pad - 6, pad - 6, PICK + 12, PICK + 12, CARD_RADIUS + 6, "none",
                    f'stroke="{color}" stroke-width="16"'))
    return doc(s, s, body)


def pick_done(s=120):
    """A found picture: a white-rimmed jade badge with a tick."""
    c = s / 2
    return doc(s, s, circle(c, c + 3, c - 6, darker(JADE, 0.35))
               + circle(c, c, c - 6, "#FFFFFF")
               + circle(c, c, c - 14, "#0A8A4E")
               + tick(c, c + 2, s * 0.42, "#FFFFFF", s * 0.11))


def count_plate(s=540):
    """The round cream plate the intro's 3-2-1 stands on."""
    c = s / 2
    return doc(s, s, circle(c, c + 10, c - 12, darker("#E7CFA2", 0.18))
               + circle(c, c, c - 12, "#E7CFA2")
               + circle(c, c, c - 30, "#FFF8E7")
               + circle(c, c, c - 44, "none", 'stroke="#E7CFA2" stroke-width="4" stroke-dasharray="16 12"'))


def speaker(s=160):
    """Sound on: a speaker with two waves."""
    k = s / 160
    body = (rrect(22 * k, 58 * k, 30 * k, 44 * k, 8 * k, "#FFC24A", ol(6 * k))
            + path(f"M{52 * k},{60 * k} L{84 * k},{30 * k} L{84 * k},{130 * k} L{52 * k},{100 * k} Z",
                   "#FFC24A", ol(6 * k))
            + path(f"M{102 * k},{58 * k} Q{116 * k},{80 * k} {102 * k},{102 * k}", "none", ol(9 * k, INK))
            + path(f"M{120 * k},{40 * k} Q{146 * k},{80 * k} {120 * k},{120 * k}", "none", ol(9 * k, INK)))
    return doc(s, s, body)


def end_clock(s=160):
    """The time is up: a round clock with both hands at twelve."""
    c = s / 2
    r = s * 0.38
    return doc(s, s, rrect(c - 14, c - r - 20, 28, 16, 5, INK)
               + circle(c, c + 4, r, "#FFFFFF", ol(s * 0.06))
               + path(f"M{c},{c + 4} L{c},{c + 4 - r * 0.68}", "none", ol(s * 0.06, "#E2452B"))
               + circle(c, c + 4, s * 0.05, INK))


def sprites():
    """name -> (folder, svg)"""
    return {name: ("namequiz", fn()) for name, fn in {
        "pick_glow": lambda: ring(JADE), "pick_miss": lambda: ring(VERMILION), "pick_done": pick_done, "count_plate": count_plate,
        "speaker": speaker, "end_clock": end_clock}.items()}
