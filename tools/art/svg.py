"""Small SVG vocabulary shared by every sprite generator.

Everything is plain string building so that the output is byte-for-byte the
same on every run; rsvg-convert turns the documents into PNGs.
"""

import functools

INK = "#5B3A29"          # text and outlines on paper
OPTION = "#874E32"       # answer text brown
PAPER = "#FFF4DC"
JADE = "#0FE380"         # (15, 227, 128): "right"
VERMILION = "#E2452B"    # wrong / hurry
ORANGE = "#FF9A3C"       # left duel side (the dog)
SKY = "#4DA3FF"          # right duel side (the husky)
BLUSH = "#FF9EAA"

FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ra, rb = _hex(a), _hex(b)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


def darker(c, t=0.25):
    return mix(c, "#000000", t)


def lighter(c, t=0.35):
    return mix(c, "#FFFFFF", t)


def doc(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"><defs>{defs}</defs>{body}</svg>\n')


def ol(width=6, color=INK):
    """Attributes for a soft rounded outline."""
    return (f'stroke="{color}" stroke-width="{width}" stroke-linejoin="round" '
            f'stroke-linecap="round"')


def rrect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {extra}/>'


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def g(body, transform=""):
    return f'<g transform="{transform}">{body}</g>' if transform else f"<g>{body}</g>"


def button_shape(x, y, w, h, color, edge=8, pressed=False, radius=None, band=0.36):
    """A raised rounded button: darker 8-unit bottom edge, glossy top band.

    Pressed buttons lose the edge and sit 8 units lower, so that swapping
    sprites reads as the button going down.
    """
    r = radius if radius is not None else round((h - edge) / 5)
    face_h = h - edge
    out = []
    if pressed:
        col = darker(color, 0.12)
        out.append(rrect(x, y + edge, w, face_h, r, col))
        out.append(rrect(x + 10, y + edge + 8, w - 20, face_h * band, r * 0.7,
                         "#FFFFFF", 'opacity="0.16"'))
    else:
        out.append(rrect(x, y + edge, w, face_h, r, darker(color, 0.28)))
        out.append(rrect(x, y, w, face_h, r, color))
        out.append(rrect(x + 10, y + 8, w - 20, face_h * band, r * 0.7,
                         "#FFFFFF", 'opacity="0.22"'))
    return "".join(out)


# ---------------------------------------------------------------- faces

def eyes(cx, cy, gap, r=13, look=(0, 0)):
    """Two round shiny eyes, centred on (cx, cy)."""
    out = []
    for sx in (-1, 1):
        ex = cx + sx * gap / 2
        out.append(circle(ex, cy, r, "#2B1B12"))
        out.append(circle(ex + look[0] - r * 0.3, cy + look[1] - r * 0.35, r * 0.38, "#FFFFFF"))
        out.append(circle(ex + look[0] + r * 0.35, cy + look[1] + r * 0.3, r * 0.16, "#FFFFFF"))
    return "".join(out)


def cheeks(cx, cy, gap, r=14, color=BLUSH):
    return "".join(ellipse(cx + sx * gap / 2, cy, r, r * 0.65, color, 'opacity="0.75"')
                   for sx in (-1, 1))


def smile(cx, cy, w=24, color="#2B1B12", width=5):
    return path(f"M{cx - w / 2},{cy} Q{cx},{cy + w * 0.6} {cx + w / 2},{cy}", "none",
                ol(width, color))


def dizzy_eye(cx, cy, r=14, color="#2B1B12"):
    """A spiral eye: surprised and dizzy, not hurt."""
    pts = []
    import math
    for i in range(0, 60):
        a = i * 0.24
        rr = r * i / 60
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polyline points="{" ".join(pts)}" fill="none" {ol(3.5, color)}/>'


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    import math
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def rounded_star(cx, cy, r_out, r_in, fill, extra=""):
    return path(star_path(cx, cy, r_out, r_in), fill,
                f'stroke="{fill}" stroke-width="{r_out * 0.18:.1f}" stroke-linejoin="round" {extra}')


def heart_path(cx, cy, s):
    """A plump heart about 2s wide, its centre near (cx, cy)."""
    return (f"M{cx},{cy + s * 0.95} "
            f"C{cx - s * 0.35},{cy + s * 0.68} {cx - s},{cy + s * 0.25} {cx - s},{cy - s * 0.28} "
            f"C{cx - s},{cy - s * 0.72} {cx - s * 0.62},{cy - s * 0.95} {cx - s * 0.5},{cy - s * 0.95} "
            f"C{cx - s * 0.2},{cy - s * 0.95} {cx - s * 0.05},{cy - s * 0.78} {cx},{cy - s * 0.5} "
            f"C{cx + s * 0.05},{cy - s * 0.78} {cx + s * 0.2},{cy - s * 0.95} {cx + s * 0.5},{cy - s * 0.95} "
            f"C{cx + s * 0.62},{cy - s * 0.95} {cx + s},{cy - s * 0.72} {cx + s},{cy - s * 0.28} "
            f"C{cx + s},{cy + s * 0.25} {cx + s * 0.35},{cy + s * 0.68} {cx},{cy + s * 0.95} Z")


def tick(cx, cy, s, color="#FFFFFF", width=None):
    w = width or s * 0.32
    return path(f"M{cx - s * 0.55},{cy + s * 0.02} L{cx - s * 0.15},{cy + s * 0.42} L{cx + s * 0.6},{cy - s * 0.4}",
                "none", ol(w, color))


def cross(cx, cy, s, color="#FFFFFF", width=None):
    w = width or s * 0.32
    return path(f"M{cx - s * 0.45},{cy - s * 0.45} L{cx + s * 0.45},{cy + s * 0.45} "
                f"M{cx + s * 0.45},{cy - s * 0.45} L{cx - s * 0.45},{cy + s * 0.45}",
                "none", ol(w, color))


# ---------------------------------------------------------------- text

@functools.lru_cache(maxsize=1)
def _font():
    from fontTools.ttLib import TTFont
    f = TTFont(FONT_PATH, fontNumber=0, lazy=True)
    return f, f.getGlyphSet(), f.getBestCmap(), f["hmtx"], f["head"].unitsPerEm


def text_path(text, cx, baseline, size, fill, extra="", halo=None, halo_em=0.1):
    """Glyph outlines of `text` as SVG paths, centred horizontally on cx.

    Drawing the outlines ourselves keeps rendering independent of the
    fonts installed on the machine that runs the generator. `halo` draws an
    outline of that colour behind the letters (halo_em of the letter size
    wide) for light text on a bright plate.
    """
    if halo:
        _, _, _, _, upem = _font()
        back, _ = text_path(text, cx, baseline, size, "none",
                            f'stroke="{halo}" stroke-width="{halo_em * upem:.0f}" stroke-linejoin="round"')
        front, total = text_path(text, cx, baseline, size, fill, extra)
        return back + front, total
    from fontTools.pens.svgPathPen import SVGPathPen
    font, gs, cmap, hmtx, upem = _font()
    scale = size / upem
    names = [cmap[ord(ch)] for ch in text]
    total = sum(hmtx[n][0] for n in names) * scale
    x = cx - total / 2
    out = []
    for n in names:
        pen = SVGPathPen(gs)
        gs[n].draw(pen)
        d = pen.getCommands()
        if d:
            out.append(f'<path transform="translate({x:.2f},{baseline:.2f}) scale({scale:.5f},{-scale:.5f})" '
                       f'd="{d}" fill="{fill}" {extra}/>')
        x += hmtx[n][0] * scale
    return "".join(out), total
