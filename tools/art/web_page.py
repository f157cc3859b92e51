"""The pictures of the browser page itself (not sprites of the game): the icons a phone shows for the game put
on its home screen (192 and 512 px, from the web app manifest), and the phone turning a quarter that the turn
card shows. They go to content/web/, which the browser build copies beside the page."""

import re

import characters
from svg import INK, PAPER, SKY, circle, doc, g, path, rrect


def icon(size):
    """The nine-tailed fox's portrait card on the paper, corners rounded, safe inside the middle 80 % that
    launchers cut to their own shape."""
    fox = characters.CHARACTERS["九尾狐"]()
    inner = re.search(r"<svg[^>]*>(.*)</svg>", fox, re.S).group(1)
    k = size / 512
    card = 0.8 * size
    body = (rrect(0, 0, size, size, round(96 * k), PAPER)
            + g(inner, f"translate({(size - card) / 2:.1f} {(size - card) / 2:.1f}) scale({card / 512:.4f})"))
    return doc(size, size, body)


def turn_phone(to_upright=False):
    """A phone as it is held, a curved arrow, and the same phone as the game wants it: 320 x 200 (upright to
    on its side, or on its side to upright)."""
    def upright(x, y):
        return (rrect(x, y, 76, 136, 14, INK) + rrect(x + 7, y + 14, 62, 108, 6, PAPER)
                + circle(x + 38, y + 129, 3.5, PAPER))

    def sideways(x, y):
        return (rrect(x, y, 136, 76, 14, INK) + rrect(x + 14, y + 7, 108, 62, 6, PAPER)
                + circle(x + 129, y + 38, 3.5, PAPER))
    arrow = (path("M 134 60 Q 168 20 202 60", "none", f'stroke="{SKY}" stroke-width="10" stroke-linecap="round"')
             + path("M 190 40 L 210 66 L 180 70 Z", SKY))
    if to_upright:
        return doc(320, 200, sideways(4, 100) + arrow + upright(222, 40))
    return doc(320, 200, upright(30, 40) + arrow + sideways(176, 100))


def sprites():
    """name -> (folder, svg); the folder is relative to content/sprites."""
    return {"icon-192": ("../web", icon(192)), "icon-512": ("../web", icon(512)),
            "turn_phone": ("../web", turn_phone()), "turn_phone_upright": ("../web", turn_phone(True))}
