"""The rewarded-video offer: the little screen the ad service's dialogs show
above their question, so that a child who cannot read it yet still sees
"a video" before saying yes.
"""

from svg import INK, SKY, doc, ol, rrect, circle, path, darker, lighter


def video_icon(w=240, h=200):
    """A round-cornered screen on two short feet, a white play mark on it."""
    sx, sy, sw, sh = 14, 12, w - 28, h - 56
    cx, cy = sx + sw / 2, sy + sh / 2
    s = sh * 0.26
    feet = (rrect(sx + sw * 0.22, sy + sh - 4, 22, 38, 10, darker(INK, 0.1))
            + rrect(sx + sw * 0.78 - 22, sy + sh - 4, 22, 38, 10, darker(INK, 0.1)))
    screen = (rrect(sx, sy, sw, sh, 30, INK)
              + rrect(sx + 14, sy + 14, sw - 28, sh - 28, 20, SKY)
              + rrect(sx + 26, sy + 22, sw * 0.34, 12, 6, lighter(SKY, 0.5), 'opacity="0.7"'))
    play = (circle(cx, cy, s * 1.45, darker(SKY, 0.25), 'opacity="0.35"')
            + path(f"M{cx - s * 0.6},{cy - s} L{cx + s},{cy} L{cx - s * 0.6},{cy + s} Z", "#FFFFFF",
                   ol(s * 0.3, "#FFFFFF")))
    return doc(w, h, feet + screen + play)


def sprites():
    """name -> (folder, svg)"""
    return {"icon_video": ("reward", video_icon())}
