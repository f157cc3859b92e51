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


def turn_phone():
    """An upright phone, a curved arrow, and the same phone on its side: 320 x 200."""
    def phone(x, y, w, h):
        return (rrect(x, y, w, h, 14, INK) + rrect(x + 7, y + 14, w - 14, h - 28, 6, PAPER)
                + circle(x + w / 2, y + h - 7, 3.5, PAPER))
    arrow = (path("M 122 60 Q 160 20 198 60", "none", f'stroke="{SKY}" stroke-width="10" stroke-linecap="round"')
             + path("M 186 40 L 206 66 L 176 70 Z", SKY))
    return doc(320, 200, phone(30, 40, 76, 136) + arrow + phone(178, 96, 126, 76))


def sprites():
    """name -> (folder, svg); the folder is relative to content/sprites."""
    return {"icon-192": ("../web", icon(192)), "icon-512": ("../web", icon(512)),
            "turn_phone": ("../web", turn_phone())}
