"""Duel animals, backgrounds, menu cards and the treasure chest."""

import random

from svg import (INK, PAPER, ORANGE, SKY, VERMILION, doc, ol, rrect, circle, ellipse,
                 path, g, eyes, cheeks, dizzy_eye, darker, lighter, mix, tick, cross, rounded_star)
import characters

O = ol(6)
O4 = ol(4)

DOG = {"fur": "#F59A3E", "ear": "#C96A22", "cream": "#FFF1DC", "inner": "#FFC2A8"}
HUSKY = {"fur": "#7F8FA8", "ear": "#5F6F88", "cream": "#FFFFFF", "inner": "#FFC2CC"}


# ---------------------------------------------------------------- duel animals

def animal(kind, wrong=False, s=400):
    """A chubby round puppy; the husky has pointed ears and a white mask.

    The wrong-answer look is dizzy (spiral eyes, little stars, a tilt), never
    hurt or crying hard.
    """
    c = DOG if kind == "dog" else HUSKY
    fur, cream = c["fur"], c["cream"]
    b = [ellipse(200, 372, 120, 16, "#000000", 'opacity="0.10"')]
    # tail
    if kind == "dog":
        b.append(path("M280,300 C330,300 346,250 330,226", "none", ol(34, INK)))
        b.append(path("M280,300 C330,300 346,250 330,226", "none", ol(22, fur)))
    else:
        b.append(path("M270,310 C350,320 360,240 320,220 C330,260 310,290 270,290 Z", fur, O))
        b.append(path("M330,232 C340,250 336,272 320,284 C316,262 326,246 330,232 Z", cream))
    # body and paws
    b.append(ellipse(200, 300, 96, 72, fur, O))
    b.append(ellipse(200, 312, 56, 50, cream))
    for px in (150, 250):
        b.append(ellipse(px, 360, 34, 18, cream if kind == "husky" else lighter(fur, 0.5), O))
    # ears behind the head
    if kind == "dog":
        for sx in (-1, 1):
            b.append(ellipse(200 + sx * 108, 160, 36, 66, c["ear"],
                             f'{O} transform="rotate({sx * -18} {200 + sx * 108} 160)"'))
    else:
        for sx in (-1, 1):
            x = lambda v: 200 + sx * v
            b.append(path(f"M{x(40)},90 C{x(60)},40 {x(92)},26 {x(112)},24 C{x(124)},50 {x(124)},90 {x(112)},124 Z",
                          c["ear"], O))
            b.append(path(f"M{x(62)},88 C{x(76)},56 {x(96)},46 {x(104)},46 C{x(110)},66 {x(108)},90 {x(102)},110 Z",
                          c["inner"]))
    # head
    b.append(ellipse(200, 170, 124, 108, fur, O))
    if kind == "husky":
        # the white mask: cheeks, muzzle and two brow spots
        b.append('<clipPath id="head"><ellipse cx="200" cy="170" rx="121" ry="105"/></clipPath><g clip-path="url(#head)">')
        b.append(path("M200,150 C232,150 254,130 290,140 C330,152 330,210 300,246 C270,276 130,276 100,246 "
                      "C70,210 70,152 110,140 C146,130 168,150 200,150 Z", cream))
        b.append(path("M200,88 C214,104 214,130 200,150 C186,130 186,104 200,88 Z", cream))
        b.append("</g>")
        b.append(ellipse(200, 170, 124, 108, "none", O))
        for sx in (-1, 1):
            b.append(ellipse(200 + sx * 46, 126, 12, 8, cream))
    b.append(ellipse(200, 214, 58, 42, cream if kind == "dog" else "#F3F5FA"))
    # face
    if wrong:
        for sx in (-1, 1):
            b.append(circle(200 + sx * 46, 166, 20, "#FFFFFF", ol(4, "#2B1B12")))
            b.append(dizzy_eye(200 + sx * 46, 166, 15))
        b.append(path("M176,240 Q188,230 200,240 Q212,250 224,240", "none", ol(5, "#2B1B12")))
        # a sweat drop and a few little stars circling the head
        b.append(path("M302,110 C312,126 316,136 308,144 C300,150 290,144 292,134 C294,126 298,118 302,110 Z",
                      "#9ED8FF", ol(3, "#4A90C8")))
        for i, (x, y) in enumerate(((146, 46), (200, 30), (254, 46))):
            b.append(rounded_star(x, y, 16 - (i % 2) * 3, 7, "#FFD35C", ""))
    else:
        b.append(eyes(200, 164, 92, 17))
        b.append(path("M186,238 Q200,252 214,238", "#FF8FA0", ol(3, "#2B1B12")))   # tongue peeking
        b.append(path("M174,226 Q187,240 200,228 Q213,240 226,226", "none", ol(5, "#2B1B12")))
    b.append(cheeks(200, 204, 150, 15))
    b.append(ellipse(200, 206, 18, 12, "#2B1B12"))
    b.append(ellipse(195, 202, 6, 3.5, "#FFFFFF", 'opacity="0.8"'))
    body = "".join(b)
    if wrong:
        body = g(body, "rotate(-8 200 240)")
    return doc(s, s, g(body, f"scale({s / 400})") if s != 400 else body)


def animal_body(kind, wrong=False):
    """The animal's drawing without the document wrapper, for composing scenes."""
    d = animal(kind, wrong)
    return d[d.index("</defs>") + 7:d.rindex("</svg>")]


# ---------------------------------------------------------------- backgrounds

def _ridge(rng, w, base, amp, peaks, depth=4):
    """A ridge of rounded-off peaks with steep flanks, closed `depth` amplitudes below its base."""
    n = peaks * 2
    xs = [w * i / n + ((rng.random() - 0.5) * w / n * 0.5 if 0 < i < n else 0) for i in range(n + 1)]
    ys = [base - (amp * (0.55 + rng.random() * 0.45) if i % 2 else amp * rng.random() * 0.2)
          for i in range(n + 1)]
    d = f"M-20,{ys[0]:.0f} L{xs[0]:.0f},{ys[0]:.0f} "
    for i in range(n):
        x0, y0, x1, y1 = xs[i], ys[i], xs[i + 1], ys[i + 1]
        dx = x1 - x0
        if y1 < y0:     # climbing: slow start, steep near the top, rounded summit
            d += f"C{x0 + dx * 0.45:.0f},{y0:.0f} {x0 + dx * 0.7:.0f},{y1:.0f} {x1:.0f},{y1:.0f} "
        else:
            d += f"C{x0 + dx * 0.3:.0f},{y0:.0f} {x0 + dx * 0.55:.0f},{y1:.0f} {x1:.0f},{y1:.0f} "
    return d + f"L{w + 20},{ys[-1]:.0f} L{w + 20},{base + amp * depth:.0f} L-20,{base + amp * depth:.0f} Z", base - amp


def background(w, h, seed, sun, birds):
    """Warm paper with three ranges of ink-wash mountains.

    Each range is darkest along its ridge and fades into mist below, as a
    brush wash does; the lower screen, where answers sit, stays light.
    The sun (x, y, r) and the birds [(x, y), ...] are placed by hand, in
    the gaps the scenes leave between their plates and buttons: a stroke
    peeking out from behind a heart or a score reads as a smudge.
    """
    rng = random.Random(seed)
    unit = min(w, h)
    defs = ['<filter id="soft" x="-5%" y="-5%" width="110%" height="110%">'
            '<feGaussianBlur stdDeviation="3"/></filter>']
    b = [f'<rect width="{w}" height="{h}" fill="{PAPER}"/>',
         circle(sun[0], sun[1], sun[2], "#FFD9A8", 'opacity="0.75"')]
    layers = [(h * 0.50, unit * 0.26, 0.16), (h * 0.64, unit * 0.2, 0.22), (h * 0.80, unit * 0.15, 0.28)]
    for k, (base, amp, alpha) in enumerate(layers):
        peaks = max(2, round(w / (unit * (0.75 - 0.12 * k))))
        d, top = _ridge(rng, w, base, amp, peaks)
        defs.append(f'<linearGradient id="wash{k}" gradientUnits="userSpaceOnUse" x1="0" y1="{top:.0f}" '
                    f'x2="0" y2="{base + amp * 0.9:.0f}">'
                    f'<stop offset="0" stop-color="{mix(PAPER, INK, alpha)}"/>'
                    f'<stop offset="1" stop-color="{PAPER}"/></linearGradient>')
        b.append(f'<path d="{d}" fill="url(#wash{k})" filter="url(#soft)"/>')
    # a few distant birds, drawn like brush flicks
    for x, y in birds:
        s = unit * 0.012
        b.append(path(f"M{x - 2 * s},{y} Q{x - s},{y - s} {x},{y} Q{x + s},{y - s} {x + 2 * s},{y}", "none",
                      ol(max(3, s * 0.5), mix(PAPER, INK, 0.35))))
    return doc(w, h, "".join(b), "".join(defs))


def landscape_background():
    # the sun and the birds in the free top-right corner, right of the clock and above the answers
    return background(1920, 1080, 7, (1720, 92, 70), ((1250, 96), (1330, 66), (1400, 120)))


def portrait_background():
    # the sun in the top-right corner, clear of the menu title and the duel's name; the birds below the
    # title's left half, which in the duel is the gap between the dog's score and its ears
    return background(1080, 1920, 11, (1030, 70, 64), ((130, 392), (205, 366), (290, 398)))


def duel_background(top=200, height=1640, radius=0):
    """The portrait paper with the two duel sides washed in their colours (the dog's orange on the left,
    the husky's sky blue on the right), baked in: a picture drawn opaque costs far less each frame than two
    translucent full-height panels over it. Each duel gives the band it washes (from `top` down)."""
    svg = portrait_background()
    r = f' rx="{radius}"' if radius else ""
    sides = (f'<rect x="10" y="{top}" width="520" height="{height}"{r} fill="#F28C28" opacity="0.333"/>'
             f'<rect x="550" y="{top}" width="520" height="{height}"{r} fill="#4DA3FF" opacity="0.333"/>')
    return svg.replace("</svg>", sides + "</svg>")


# ---------------------------------------------------------------- menu cards

W, H = 600, 400


def _menu_frame(bg, body, defs=""):
    return doc(W, H, rrect(0, 0, W, H, 48, mix(bg, INK, 0.35))
               + rrect(10, 10, W - 20, H - 20, 40, bg)
               + f'<g clip-path="url(#mclip)">{body}</g>',
               '<clipPath id="mclip"><rect x="10" y="10" width="580" height="380" rx="40"/></clipPath>' + defs)


def _embed_character(name, x, y, scale):
    d = characters.CHARACTERS[name]()
    inner = d[d.index("</defs>") + 7:d.rindex("</svg>")]
    defs = d[d.index("<defs>") + 6:d.index("</defs>")]
    return defs, g(inner, f"translate({x},{y}) scale({scale})")


def menu_picture_quiz():
    defs, pic = _embed_character("九尾狐", 150, 60, 0.55)
    b = [circle(80, 330, 120, "#FFE7A8"), circle(540, 60, 90, "#FFD0C2")]
    b.append(g(rrect(-8, -8, 298, 298, 48, "#FFFFFF", 'opacity="0.7"'), "translate(150,60) scale(0.55)"))
    b.append(pic)
    # a big friendly question bubble
    b.append(circle(470, 140, 62, "#FFFFFF", O))
    b.append(path("M450,124 C450,100 490,100 490,124 C490,140 470,142 470,160", "none", ol(14, "#4DA3FF")))
    b.append(circle(470, 182, 8, "#4DA3FF"))
    for i, col in enumerate(("#2DBE6C", "#FF9A3C", "#4DA3FF")):
        b.append(rrect(430, 250 + i * 42, 120, 30, 15, col, O4))
    return _menu_frame("#FFF0C8", "".join(b), defs)


def menu_name_quiz():
    b = [circle(520, 340, 140, "#CDEBD9"), circle(60, 60, 90, "#FFE0A8")]
    # three name plates (blank: the game writes the names), one marked right
    for i, (col, rim) in enumerate((("#FFF8E7", "#E7CFA2"), ("#0FE380", "#8CF2C1"), ("#FFF8E7", "#E7CFA2"))):
        y = 70 + i * 100
        b.append(rrect(250, y + 6, 290, 76, 22, darker(rim, 0.15)))
        b.append(rrect(250, y, 290, 76, 22, rim))
        b.append(rrect(256, y + 6, 278, 64, 18, col))
        for k in range(3):
            b.append(rrect(290 + k * 70, y + 22, 44, 32, 8, "#FFFFFF" if i == 1 else "#D8BF98"))
        if i == 1:
            b.append(circle(510, y + 38, 22, "#FFFFFF") + tick(510, y + 40, 22, "#0A8A4E", 8))
    defs, pic = _embed_character("白泽", 30, 100, 0.42)
    b.append(pic)
    return _menu_frame("#E4F6EA", "".join(b), defs)


def menu_tf_duel():
    b = [rrect(10, 10, 290, 380, 0, "#FFE2C4"), rrect(300, 10, 290, 380, 0, "#D6E9FF")]
    b.append(g(animal_body("dog"), "translate(40,110) scale(0.62)"))
    b.append(g(animal_body("husky"), "translate(312,110) scale(0.62)"))
    for cx, col, yes in ((150, ORANGE, True), (450, SKY, False)):
        b.append(circle(cx, 74, 46, col, ol(6, "#FFFFFF")))
        b.append(tick(cx, 76, 42, "#FFFFFF", 14) if yes else cross(cx, 74, 42, "#FFFFFF", 14))
    b.append(circle(300, 200, 40, "#FFFFFF", O))
    b.append(path("M282,186 L296,186 L288,200 L304,200 L284,222", "none", ol(8, "#FFC24A")))
    return _menu_frame("#FFF4DC", "".join(b))


def menu_tug_duel():
    b = [rrect(10, 300, 580, 90, 0, "#CBE9A8"), circle(300, 90, 60, "#FFE7A8")]
    rope = "M70,260 C200,275 400,275 530,260"
    b.append(path(rope, "none", ol(18, "#8A5A34")))
    b.append(path(rope, "none", 'stroke="#D9A46A" stroke-width="10" stroke-dasharray="12 8"'))
    b.append(rrect(292, 240, 16, 60, 6, VERMILION, O4))    # the flag in the middle of the rope
    b.append(path("M300,240 L340,252 L300,266 Z", VERMILION, O4))
    b.append(path("M300,300 L300,330", "none", ol(6, "#FFFFFF")))
    b.append(g(animal_body("dog"), "translate(20,120) scale(0.55) rotate(-6 200 240)"))
    b.append(g(animal_body("husky"), "translate(360,120) scale(0.55) rotate(6 200 240)"))
    return _menu_frame("#E8F4FF", "".join(b))


# ---------------------------------------------------------------- chest

def chest(opened, s=320):
    wood, band, gold = "#C07A3E", "#8A4E26", "#FFC83D"
    b = [ellipse(160, 292, 130, 16, "#000000", 'opacity="0.12"')]
    if opened:
        # glow and sparkles spilling out
        b.append(path("M60,170 L20,40 L300,40 L260,170 Z", "#FFF2A8", 'opacity="0.75"'))
        for x, y, r in ((90, 80, 14), (230, 60, 18), (160, 36, 12), (270, 120, 10)):
            b.append(rounded_star(x, y, r, r * 0.45, "#FFD35C", ""))
        # open lid, tilted back
        b.append(path("M48,168 L70,96 C110,70 210,70 250,96 L272,168 Z", darker(wood, 0.15), O))
        b.append(path("M70,96 C110,70 210,70 250,96 L258,122 C210,100 110,100 62,122 Z", band, O4))
        b.append(ellipse(160, 172, 112, 20, "#5E3418", O4))
        for x, y, r in ((120, 166, 22), (160, 160, 24), (200, 166, 22), (140, 150, 18), (182, 150, 18)):
            b.append(circle(x, y, r, gold, ol(4, "#D99A1E")))
    else:
        b.append(path("M40,170 L40,140 C40,80 280,80 280,140 L280,170 Z", wood, O))
        for x in (80, 240):
            b.append(path(f"M{x - 14},98 L{x - 14},170 L{x + 14},170 L{x + 14},96",
                          band, O4))
    b.append(rrect(40, 168, 240, 116, 18, wood, O))
    for y in (190, 226, 262):
        b.append(path(f"M52,{y} L268,{y}", "none", ol(3, darker(wood, 0.18))))
    for x in (66, 226):
        b.append(rrect(x, 168, 28, 116, 6, band, O4))
    b.append(rrect(136, 158, 48, 54, 12, gold, ol(5, "#B07A1E")))
    b.append(circle(160, 180, 7, "#7A5418"))
    b.append(rrect(157, 182, 6, 16, 3, "#7A5418"))
    body = "".join(b)
    return doc(s, s, g(body, f"scale({s / 320})") if s != 320 else body)


def sprites():
    out = {}
    for kind in ("dog", "husky"):
        out[kind] = ("duel", animal(kind))
        out[f"{kind}_wrong"] = ("duel", animal(kind, True))
    out["bg_landscape"] = ("bg", landscape_background())
    out["bg_portrait"] = ("bg", portrait_background())
    out["bg_duel"] = ("bg", duel_background())
    out["card_game1"] = ("menu", menu_picture_quiz())
    out["card_game2"] = ("menu", menu_name_quiz())
    out["card_game3"] = ("menu", menu_tf_duel())
    out["card_game4"] = ("menu", menu_tug_duel())
    out["chest_closed"] = ("chest", chest(False))
    out["chest_open"] = ("chest", chest(True))
    return out
