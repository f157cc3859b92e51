"""The menu's scrolling scenery.

The scenery is one tall picture, two portrait screens high, that repeats
vertically: every shape near its top or bottom edge is drawn again one
picture height away, so the bottom of the picture runs on into its top.
The two strips are its upper and lower halves; stacked either way round
they meet without a seam, which is what the scroller needs when it moves
the strip that has left the screen to the bottom of the other.

Shapes are plain paths and gradients (no blur filter): each half is drawn
on its own, and a filter would see only its own half near the cut.
"""

import math
import random

from svg import INK, PAPER, doc, circle, ellipse, path, g, mix
from scenes import _ridge

# One strip: the portrait screen in canvas units, as wide as the widest screen the menu meets (3:4): the
# menu shows it at the screen's height and cuts what a narrower screen does not hold at its sides.
W, H = 1440, 1920
X0 = (W - 1080) // 2         # the clouds and birds are placed on the 1080 units of the reference screen
PERIOD = 2 * H               # the whole repeating picture

# The darkest ink allowed anywhere in the scenery. The menu's title (ink
# brown, #5B3A29) passes over every part of it as it scrolls; at this share of
# ink the paper keeps a contrast above 4.5 : 1 with the title everywhere.
MAX_WASH = 0.30

CLOUD_FILL = "#FFFDF6"
CLOUD_LINE = mix(PAPER, INK, 0.26)


def _repeat(body_at):
    """The shape at its place and one picture height above and below it."""
    return "".join(body_at(dy) for dy in (-PERIOD, 0, PERIOD))


# ---------------------------------------------------------------- mountains

def _range(k, rng, top, amp, wash, peaks):
    """One range of ink-wash mountains: darkest along the ridge, fading to paper
    below it, as a brush wash does. `top` is where its highest peaks reach."""
    base = top + amp
    # Closed just below the foot of the wash, so that it covers nothing of the group below it
    d, _ = _ridge(rng, W, base, amp, peaks, depth=1.2)
    gid = f"wash{k}"
    defs = (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{top:.0f}" '
            f'x2="0" y2="{base + amp * 0.9:.0f}">'
            f'<stop offset="0" stop-color="{mix(PAPER, INK, wash)}"/>'
            f'<stop offset="0.55" stop-color="{mix(PAPER, INK, wash * 0.45)}"/>'
            f'<stop offset="1" stop-color="{PAPER}"/></linearGradient>')
    # Shifted copies share one gradient: it is set in user space, so each copy
    # is drawn in a group moved by its offset.
    body = _repeat(lambda dy: g(f'<path d="{d}" fill="url(#{gid})"/>', f"translate(0,{dy})"))
    return defs, body


# ---------------------------------------------------------------- clouds

def _cloud(cx, cy, s, flip=False):
    """An auspicious cloud: a row of round puffs on a flat base with a curl at
    one end, outlined in light ink."""
    puffs = [(-70, 4, 34), (-30, -20, 44), (22, -30, 52), (72, -8, 38), (104, 10, 26)]
    if flip:
        puffs = [(-x, y, r) for x, y, r in puffs]
    line = 7 * s
    out = []
    # outline first: every puff a little larger in the line colour, then the fills over it,
    # so the outline follows the outside of the whole cloud and never crosses it
    for fill, grow in ((CLOUD_LINE, line), (CLOUD_FILL, 0)):
        for x, y, r in puffs:
            out.append(circle(cx + x * s, cy + y * s, r * s + grow, fill))
        out.append(ellipse(cx + 16 * (-1 if flip else 1) * s, cy + 22 * s, 118 * s + grow, 18 * s + grow, fill))
    # the curl: a short spiral inside the biggest puff
    px, py = cx + (-22 if flip else 22) * s, cy - 30 * s
    pts = []
    for i in range(34):
        a = i * 0.26 * (-1 if flip else 1)
        rr = 30 * s * (1 - i / 40)
        pts.append(f"{px + rr * math.cos(a):.1f},{py + rr * math.sin(a):.1f}")
    out.append(f'<polyline points="{" ".join(pts)}" fill="none" stroke="{CLOUD_LINE}" '
               f'stroke-width="{5 * s:.1f}" stroke-linecap="round" stroke-linejoin="round"/>')
    return "".join(out)


def _mist(y, h):
    """A soft band of morning mist across the whole width."""
    return (f'<rect x="0" y="{y}" width="{W}" height="{h}" fill="url(#mist)"/>')


# ---------------------------------------------------------------- the picture

def _birds(x, y, s):
    """Three distant birds, each two flicks of the brush."""
    col = mix(PAPER, INK, MAX_WASH)
    out = []
    for bx, by, bs in ((0, 0, 1), (46, -22, 0.8), (92, 6, 0.9)):
        u = 12 * s * bs
        cx, cy = x + bx * s, y + by * s
        out.append(path(f"M{cx - 2 * u},{cy} Q{cx - u},{cy - u} {cx},{cy} Q{cx + u},{cy - u} {cx + 2 * u},{cy}",
                        "none", f'stroke="{col}" stroke-width="{max(3, u * 0.45):.1f}" stroke-linecap="round"'))
    return "".join(out)


def scenery_picture():
    """The whole repeating picture (W x PERIOD), as an SVG body and its defs."""
    rng = random.Random(23)
    defs = ['<linearGradient id="mist" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{CLOUD_FILL}" stop-opacity="0"/>'
            f'<stop offset="0.5" stop-color="{CLOUD_FILL}" stop-opacity="0.5"/>'
            f'<stop offset="1" stop-color="{CLOUD_FILL}" stop-opacity="0"/></linearGradient>']
    body = [f'<rect x="0" y="{-PERIOD}" width="{W}" height="{3 * PERIOD}" fill="{PAPER}"/>']
    # Four groups down the picture, each of two or three ranges from far and pale
    # to near and darker, drawn from the top down so that each nearer range covers
    # the foot of the one behind it; clouds sit on the far ranges' feet, so peaks
    # rise out of them. Every group fades to paper before the next begins, so the
    # order never matters where the picture wraps.
    groups = [
        (230, [(0, 250, 0.12, 2), (120, 210, 0.2, 3), (260, 150, MAX_WASH, 4)], [(250, 400, 0.9, False)]),
        (1150, [(0, 280, 0.16, 2), (190, 170, MAX_WASH, 3)], [(800, 1370, 1.1, True)]),
        (2050, [(0, 220, 0.12, 3), (110, 240, 0.2, 2), (280, 140, MAX_WASH, 5)], [(760, 2300, 0.8, True),
                                                                                  (200, 2330, 0.7, False)]),
        (3010, [(0, 260, 0.16, 3), (200, 180, MAX_WASH, 2)], [(330, 3250, 1.0, False)]),
    ]
    for k, (top, ranges, feet) in enumerate(groups):
        for j, (dy, amp, wash, peaks) in enumerate(ranges):
            d, b = _range(f"{k}{j}", rng, top + dy, amp, wash, peaks)
            defs.append(d)
            body.append(b)
            if j == len(ranges) - 2:
                for cx, cy, sc, flip in feet:
                    body.append(_repeat(lambda dy, cx=cx, cy=cy, sc=sc, flip=flip: _cloud(X0 + cx, cy + dy, sc,
                                                                                          flip)))
    # mist where one group gives way to the next
    for y in (690, 1570, 2540, 3470):
        body.append(_repeat(lambda dy, y=y: _mist(y + dy, 220)))
    # clouds drifting in the open paper, some across the cuts between the strips
    clouds = [(230, 90, 0.9, False), (840, 1000, 0.8, True), (200, 1050, 1.0, True),
              (820, 1900, 0.95, False), (760, 2860, 0.75, True), (880, 3790, 0.7, True)]
    for cx, cy, sc, flip in clouds:
        body.append(_repeat(lambda dy, cx=cx, cy=cy, sc=sc, flip=flip: _cloud(X0 + cx, cy + dy, sc, flip)))
    for x, y, sc in ((620, 160, 1.0), (140, 1780, 0.8), (600, 2010, 0.9), (180, 2930, 1.1)):
        body.append(_repeat(lambda dy, x=x, y=y, sc=sc: _birds(X0 + x, y + dy, sc)))
    return "".join(body), "".join(defs)


def scenery_strip(index):
    """Strip 1 is the upper half of the picture, strip 2 the lower."""
    body, defs = scenery_picture()
    return doc(W, H, g(body, f"translate(0,{-H * index})"), defs)


def sprites():
    return {"scenery_1": ("scenery", scenery_strip(0)),
            "scenery_2": ("scenery", scenery_strip(1))}
