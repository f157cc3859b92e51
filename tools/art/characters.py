"""The ten creatures of the mountains-and-seas bestiary, as 512x512 portrait cards.

Each creature keeps the features its old description gives it (nine tails,
one leg, a candle, wings on a fish...) but gets round shapes and a smiling
face, so that a six-year-old meets a friend, not a monster.
"""

import math

from svg import (INK, BLUSH, doc, ol, rrect, circle, ellipse, path, g, eyes, cheeks, smile,
                 darker, lighter, mix, rounded_star)

S = 512
O = ol(6)          # the standard outline
O4 = ol(4)


def card(bg, body, defs=""):
    frame = mix(bg, INK, 0.45)
    out = [
        rrect(0, 0, S, S, 64, frame),
        rrect(14, 14, S - 28, S - 28, 52, bg),
        '<circle cx="256" cy="250" r="210" fill="url(#glow)"/>',
        f'<g clip-path="url(#inner)">{body}</g>',
        rrect(14, 14, S - 28, S - 28, 52, "none", 'stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="5"'),
        rrect(30, 26, S - 60, 24, 12, "#FFFFFF", 'opacity="0.18"'),
    ]
    d = (f'<radialGradient id="glow"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.55"/>'
         f'<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>'
         f'<clipPath id="inner"><rect x="14" y="14" width="{S - 28}" height="{S - 28}" rx="52"/></clipPath>'
         + defs)
    return doc(S, S, "".join(out), d)


def waves(y, color, amp=14, step=64, extra=""):
    d = f"M0,{y} "
    x = 0
    while x < S:
        d += f"Q{x + step / 4},{y - amp} {x + step / 2},{y} T{x + step},{y} "
        x += step
    d += f"L{S},{S} L0,{S} Z"
    return path(d, color, extra)


def cloud(cx, cy, s, color="#FFFFFF", opacity=0.9):
    return (f'<g opacity="{opacity}">' + ellipse(cx, cy, 46 * s, 22 * s, color)
            + circle(cx - 18 * s, cy - 12 * s, 22 * s, color)
            + circle(cx + 12 * s, cy - 18 * s, 26 * s, color) + "</g>")


def sparkle(cx, cy, s, color="#FFFFFF"):
    """A four-pointed twinkle."""
    return path(f"M{cx},{cy - 16 * s} Q{cx + 3 * s},{cy - 3 * s} {cx + 16 * s},{cy} "
                f"Q{cx + 3 * s},{cy + 3 * s} {cx},{cy + 16 * s} Q{cx - 3 * s},{cy + 3 * s} {cx - 16 * s},{cy} "
                f"Q{cx - 3 * s},{cy - 3 * s} {cx},{cy - 16 * s} Z", color)


# ---------------------------------------------------------------- 九尾狐

def nine_tailed_fox():
    fur, cream = "#F4893B", "#FFF6EA"
    tail = "M0,0 C-30,-30 -62,-150 0,-214 C62,-150 30,-30 0,0 Z"
    defs = (f'<clipPath id="tc"><path d="{tail}"/></clipPath>'
            f'<g id="tail"><path d="{tail}" fill="{fur}"/>'
            f'<g clip-path="url(#tc)"><ellipse cx="0" cy="-214" rx="80" ry="66" fill="{cream}"/></g>'
            f'<path d="{tail}" fill="none" {O}/></g>')
    b = [sparkle(80, 90, 1.2), sparkle(440, 120, 0.9), sparkle(430, 420, 0.8)]
    # the fox and its fan of tails sit low in their own box: lift and enlarge them to fill the card
    b.append('<g transform="translate(256,262) scale(1.08) translate(-256,-310)">')
    for i in range(9):
        a = -100 + i * 25
        b.append(f'<use href="#tail" transform="translate(256,390) rotate({a}) scale(1.05,{1.12 if i % 2 else 1.0})"/>')
    b.append('<g transform="translate(256,452) scale(0.76) translate(-256,-452)">')
    # body
    b.append(path("M256,268 C176,268 160,380 170,440 L342,440 C352,380 336,268 256,268 Z", fur, O))
    b.append(path("M256,300 C214,310 208,380 214,440 L298,440 C304,380 298,310 256,300 Z", cream))
    b.append(ellipse(214, 440, 34, 20, fur, O))
    b.append(ellipse(298, 440, 34, 20, fur, O))
    # ears
    for sx in (-1, 1):
        b.append(path(f"M{256 + sx * 36},{168} L{256 + sx * 92},{96} Q{256 + sx * 100},{150} {256 + sx * 96},{200} Z", fur, O))
        b.append(path(f"M{256 + sx * 52},{168} L{256 + sx * 86},{120} Q{256 + sx * 90},{155} {256 + sx * 86},{188} Z", "#FFC9B0"))
    # head
    b.append(path("M256,148 C330,148 356,200 350,240 C344,290 300,312 256,312 C212,312 168,290 162,240 "
                  "C156,200 182,148 256,148 Z", fur, O))
    b.append(path("M256,228 C292,228 326,246 330,268 C318,296 288,308 256,308 C224,308 194,296 182,268 "
                  "C186,246 220,228 256,228 Z", cream))
    b.append(eyes(256, 226, 78, 14))
    b.append(cheeks(256, 262, 128, 14))
    b.append(ellipse(256, 256, 12, 8, "#3A241A"))
    b.append(path("M240,270 Q248,280 256,270 Q264,280 272,270", "none", ol(4, "#3A241A")))
    b.append(path("M256,186 Q250,196 256,204 Q262,196 256,186 Z", "#E2452B"))   # forehead mark
    b.append("</g></g>")
    return card("#DCCFF7", "".join(b), defs)


# ---------------------------------------------------------------- 精卫

def jingwei():
    body, belly = "#6F86B8", "#DDE4F4"
    b = [waves(420, "#7CC4E8"), waves(446, "#5AAFDD", 10, 80), cloud(110, 110, 1.1), cloud(410, 150, 0.8)]
    # rounded, feathered wings raised in flight
    for sx in (-1, 1):
        x = lambda v: 256 + sx * v
        b.append(path(f"M{x(80)},300 C{x(100)},210 {x(150)},160 {x(200)},150 "
                      f"C{x(226)},150 {x(230)},176 {x(214)},190 C{x(232)},200 {x(230)},226 {x(208)},232 "
                      f"C{x(222)},246 {x(214)},268 {x(190)},270 C{x(190)},290 {x(160)},300 {x(140)},298 "
                      f"C{x(124)},318 {x(100)},318 {x(80)},300 Z", darker(body, 0.08), O))
        b.append(path(f"M{x(150)},190 C{x(170)},200 {x(186)},210 {x(200)},214 M{x(130)},230 C{x(150)},240 {x(170)},248 {x(186)},250",
                      "none", ol(4, lighter(body, 0.3))))
    b.append(path("M230,360 L200,420 Q256,440 312,420 L282,360 Z", darker(body, 0.15), O))
    for fx in (228, 284):
        b.append(path(f"M{fx},368 L{fx},402 M{fx},402 L{fx - 12},414 M{fx},402 L{fx + 12},414 M{fx},402 L{fx},416",
                      "none", ol(8, "#E2452B")))
    b.append(ellipse(256, 278, 112, 100, body, O))
    b.append(ellipse(256, 322, 70, 52, belly))
    # patterned head: three coloured crest feathers and dots
    for dx, c in ((-22, "#FF7B6B"), (0, "#FFD35C"), (22, "#7ED6A8")):
        b.append(path(f"M{256 + dx},184 C{256 + dx * 2 - 12},150 {256 + dx * 2},130 {256 + dx * 2 + 6},134 "
                      f"C{256 + dx * 2 + 16},150 {256 + dx + 10},168 {256 + dx + 6},186 Z", c, O4))
    for dx, dy, c in ((-62, 218, "#FFD35C"), (62, 218, "#FFD35C"), (-42, 194, "#FF7B6B"), (42, 194, "#FF7B6B")):
        b.append(circle(256 + dx, dy, 7, c))
    b.append(eyes(256, 244, 84, 15))
    b.append(cheeks(256, 276, 140, 13))
    # white beak with a pebble at its tip, to throw into the sea
    b.append(path("M236,270 Q256,262 276,270 L262,300 Q256,306 250,300 Z", "#FFFDF6", O4))
    b.append(g(path("M242,300 C242,290 272,288 276,302 C280,318 262,328 250,324 C238,320 238,308 242,300 Z", "#9A948C", O)
               + ellipse(252, 304, 7, 4, "#CFCAC2") + circle(266, 314, 2.5, "#7D776F"),
               "translate(258,318) scale(0.62) translate(-258,-308)"))
    return card("#FFD5C2", "".join(b))


# ---------------------------------------------------------------- 应龙

def yinglong():
    scale, belly, wing, horn = "#3FBF9C", "#FFF1C7", "#FFC94A", "#F2A93B"
    b = [cloud(100, 400, 1.3), cloud(420, 430, 1.1), cloud(420, 90, 0.8)]
    # feathered wings
    for sx in (-1, 1):
        x = lambda v: 256 + sx * v
        b.append(path(f"M{x(40)},282 C{x(90)},190 {x(170)},120 {x(228)},96 "
                      f"C{x(232)},130 {x(222)},150 {x(210)},160 C{x(226)},178 {x(220)},200 {x(200)},208 "
                      f"C{x(214)},228 {x(204)},250 {x(180)},254 C{x(186)},276 {x(170)},292 {x(146)},292 "
                      f"C{x(130)},318 {x(96)},322 {x(60)},318 Z", wing, O))
        b.append(path(f"M{x(70)},284 C{x(110)},220 {x(160)},170 {x(210)},128 M{x(90)},296 C{x(130)},250 {x(160)},230 {x(196)},210 "
                      f"M{x(100)},310 C{x(130)},290 {x(150)},280 {x(172)},262",
                      "none", ol(4, darker(wing, 0.25))))
    # coiled body
    body_d = "M256,250 C190,300 180,380 250,400 C330,420 380,400 400,450"
    b.append(path(body_d, "none", ol(84, INK)))
    b.append(path(body_d, "none", ol(72, scale)))
    b.append(path(body_d, "none", ol(30, belly)))
    b.append(path("M396,444 Q430,440 446,470 Q420,462 398,470", horn, O4))
    # little front legs
    for lx, ly in ((206, 330), (300, 336)):
        b.append(ellipse(lx, ly, 20, 28, scale, O))
    # head: antler horns
    for sx in (-1, 1):
        x = lambda v: 256 + sx * v
        b.append(path(f"M{x(38)},160 C{x(50)},120 {x(60)},100 {x(80)},78 M{x(56)},112 C{x(74)},108 {x(86)},112 {x(100)},104",
                      "none", ol(20, INK)))
        b.append(path(f"M{x(38)},160 C{x(50)},120 {x(60)},100 {x(80)},78 M{x(56)},112 C{x(74)},108 {x(86)},112 {x(100)},104",
                      "none", ol(10, horn)))
    b.append(path("M256,130 C320,130 346,170 344,210 C342,250 310,272 256,272 C202,272 170,250 168,210 "
                  "C166,170 192,130 256,130 Z", scale, O))
    # snout
    b.append(ellipse(256, 236, 58, 34, lighter(scale, 0.45), O4))
    b.append(circle(240, 232, 5, "#2B1B12"))
    b.append(circle(272, 232, 5, "#2B1B12"))
    b.append(smile(256, 250, 26))
    # whiskers
    for sx in (-1, 1):
        b.append(path(f"M{256 + sx * 56},236 C{256 + sx * 90},236 {256 + sx * 110},250 {256 + sx * 118},270",
                      "none", ol(5, horn)))
    # mane spikes
    b.append(path("M218,136 Q230,112 242,130 Q256,106 270,130 Q282,112 294,136", "#FFD96A", O4))
    b.append(eyes(256, 190, 72, 14))
    b.append(cheeks(256, 214, 132, 11))
    return card("#CDE6FF", "".join(b))


# ---------------------------------------------------------------- 白泽

def baize():
    fur, shade, horn = "#FFFFFF", "#E3E6F5", "#F2B84B"
    b = [circle(90, 400, 30, "#C9EBBF"), circle(420, 410, 40, "#C9EBBF"),
         path("M14,430 Q256,390 498,430 L498,498 L14,498 Z", "#8FCB86")]
    # body sitting
    b.append(path("M256,250 C170,250 150,370 160,440 L352,440 C362,370 342,250 256,250 Z", fur, O))
    b.append(path("M256,290 C222,300 214,380 220,440 L292,440 C298,380 290,300 256,290 Z", shade))
    b.append(ellipse(206, 440, 36, 20, fur, O))
    b.append(ellipse(306, 440, 36, 20, fur, O))
    # tail
    b.append(path("M350,400 C410,400 420,330 400,300 C430,320 440,390 400,420 Z", fur, O))
    # wise old scroll
    b.append(rrect(216, 394, 80, 40, 12, "#FFF0C2", O4))
    b.append(path("M230,408 L282,408 M230,420 L270,420", "none", ol(4, "#C49A5B")))
    # fluffy mane: a ring of puffs
    for i in range(12):
        a = math.radians(i * 30)
        b.append(circle(256 + 108 * math.cos(a), 200 + 96 * math.sin(a), 34, shade, O))
    b.append(ellipse(256, 200, 118, 104, shade))
    # horns
    for sx in (-1, 1):
        b.append(path(f"M{256 + sx * 40},124 C{256 + sx * 50},80 {256 + sx * 84},60 {256 + sx * 112},70 "
                      f"C{256 + sx * 90},80 {256 + sx * 70},100 {256 + sx * 66},132 Z", horn, O))
    # face
    b.append(path("M256,116 C320,116 340,160 338,200 C336,248 300,270 256,270 C212,270 176,248 174,200 "
                  "C172,160 192,116 256,116 Z", fur, O))
    for sx in (-1, 1):
        b.append(path(f"M{256 + sx * 72},150 C{256 + sx * 110},130 {256 + sx * 124},160 {256 + sx * 100},184 Z", fur, O))
    b.append(path("M230,258 Q256,320 282,258 Z", fur, O))      # little beard
    b.append(path("M240,270 L256,300 L272,270", "none", ol(3, "#C8CBE0")))
    b.append(eyes(256, 196, 76, 13))
    # friendly eyebrows: wise but kind
    for sx in (-1, 1):
        b.append(path(f"M{256 + sx * 26},170 Q{256 + sx * 40},160 {256 + sx * 54},170", "none", ol(5, "#B8BCD6")))
    b.append(cheeks(256, 226, 130, 12))
    b.append(ellipse(256, 228, 10, 7, "#8C6A5A"))
    b.append(smile(256, 238, 22))
    b.append(rounded_star(256, 140, 12, 6, "#F2B84B"))
    return card("#B1DDA6", "".join(b))


# ---------------------------------------------------------------- 烛龙

def zhulong():
    red, belly = "#F0604A", "#FFD9B8"
    defs = ('<radialGradient id="flame"><stop offset="0" stop-color="#FFF6B0" stop-opacity="0.95"/>'
            '<stop offset="0.5" stop-color="#FFD65C" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#FFD65C" stop-opacity="0"/></radialGradient>')
    b = []
    for x, y, s in ((70, 80, 0.8), (150, 60, 0.5), (440, 250, 0.6), (80, 300, 0.5), (120, 440, 0.7), (300, 60, 0.45)):
        b.append(sparkle(x, y, s, "#FFF2B3"))
    b.append(path("M420,70 A44,44 0 1,0 452,150 A36,36 0 1,1 420,70 Z", "#FFF2B3"))   # moon
    b.append(circle(392, 210, 110, "url(#flame)"))
    # serpent coil
    coil = "M240,250 C150,270 130,360 200,390 C270,420 330,380 360,410 C390,440 350,470 300,460"
    b.append(path(coil, "none", ol(88, INK)))
    b.append(path(coil, "none", ol(76, red)))
    b.append(path(coil, "none", ol(30, belly)))
    # tail lifting the candle
    tail = "M300,460 C420,470 440,380 400,300"
    b.append(path(tail, "none", ol(40, INK)))
    b.append(path(tail, "none", ol(30, red)))
    b.append(path("M380,296 C384,286 416,286 420,296 L416,306 L384,306 Z", "#FFD65C", O4))   # holder
    b.append(rrect(384, 220, 32, 78, 8, "#FFF8E8", O4))
    b.append(path("M400,160 C420,186 418,206 400,214 C382,206 380,186 400,160 Z", "#FFB23C", O4))
    b.append(path("M400,180 C408,194 408,204 400,208 C392,204 392,194 400,180 Z", "#FFF6B0"))
    # head
    for sx in (-1, 1):
        b.append(path(f"M{236 + sx * 38},128 Q{236 + sx * 56},90 {236 + sx * 50},72 Q{236 + sx * 30},96 {236 + sx * 22},128 Z",
                      "#FFD65C", O4))
    b.append(path("M236,110 C300,110 326,150 324,196 C322,246 288,270 236,270 C184,270 150,246 148,196 "
                  "C146,150 172,110 236,110 Z", red, O))
    b.append(ellipse(236, 228, 54, 32, lighter(red, 0.5), O4))
    b.append(circle(222, 224, 5, "#2B1B12"))
    b.append(circle(250, 224, 5, "#2B1B12"))
    b.append(smile(236, 242, 26))
    b.append(eyes(236, 176, 74, 15))
    b.append(cheeks(236, 204, 128, 12, "#FFB3A0"))
    # back fin
    b.append(path("M150,300 Q128,290 126,270 Q146,280 160,286 Z M140,350 Q116,350 108,332 Q130,336 146,340 Z",
                  "#FFD65C", O4))
    return card("#3A4680", "".join(b), defs)


# ---------------------------------------------------------------- 毕方

def bifang():
    body, spot, beak = "#5FB4D9", "#E2452B", "#FFFDF6"
    b = [path("M14,440 Q256,410 498,440 L498,498 L14,498 Z", "#F5C86A")]
    for x, y, s in ((90, 110, 0.9), (420, 90, 0.7), (440, 300, 0.6), (70, 330, 0.6)):
        b.append(path(f"M{x},{y - 18 * s} C{x + 14 * s},{y - 4 * s} {x + 12 * s},{y + 14 * s} {x},{y + 16 * s} "
                      f"C{x - 12 * s},{y + 14 * s} {x - 14 * s},{y - 4 * s} {x},{y - 18 * s} Z", "#FF9A3C",
                      'opacity="0.8"'))
    # one long leg
    b.append(path("M262,360 L262,440 M262,440 L236,452 M262,440 L290,452 M262,440 L262,458", "none", ol(16, INK)))
    b.append(path("M262,360 L262,440 M262,440 L236,452 M262,440 L290,452 M262,440 L262,458", "none", ol(8, spot)))
    # tail feathers
    b.append(path("M180,320 C120,330 90,370 80,400 C120,392 150,380 196,352 Z", darker(body, 0.2), O))
    # wing-folded body
    b.append(path("M150,300 C150,240 210,216 270,226 C340,238 372,290 340,340 C310,386 200,386 170,352 "
                  "C158,338 150,320 150,300 Z", body, O))
    b.append(path("M186,290 C210,260 270,256 310,280 C300,330 240,350 196,330 Z", lighter(body, 0.3), O4))
    for x, y in ((220, 300), (250, 316), (280, 298), (236, 280), (268, 278)):
        b.append(circle(x, y, 7, spot))
    b.append(path("M300,330 Q320,350 344,336", "none", ol(5, spot)))
    # long neck and head
    b.append(path("M300,240 C320,200 300,170 300,150", "none", ol(50, INK)))
    b.append(path("M300,240 C320,200 300,170 300,150", "none", ol(38, body)))
    b.append(circle(300, 132, 56, body, O))
    b.append(path("M276,82 Q300,60 324,82 Q300,74 276,82 Z", spot, O4))   # red crest
    b.append(ellipse(300, 84, 18, 10, spot, O4))
    # white beak, pointing right, friendly and short
    b.append(path("M346,130 L410,146 L348,158 Z", beak, O4))
    b.append(eyes(300, 126, 52, 12))
    b.append(cheeks(300, 156, 84, 10))
    b.append(path("M240,410 Q262,396 284,410", "none", ol(4, "#D59A3A")))
    return card("#FFE49A", "".join(b))


# ---------------------------------------------------------------- 鲲

def kun():
    blue, belly = "#4E86C8", "#CFE8FF"
    b = [waves(110, "#C2EEF3", 10, 90, 'opacity="0.6"')]
    for x, y, r in ((90, 140, 14), (112, 108, 9), (420, 110, 16), (446, 150, 9), (80, 420, 10)):
        b.append(circle(x, y, r, "#FFFFFF", f'opacity="0.75" {ol(3, "#7FC4D8")}'))
    # tail
    b.append(path("M404,270 C450,210 478,200 490,190 C480,250 480,300 490,360 C470,340 450,330 404,300 Z",
                  darker(blue, 0.12), O))
    # fins
    b.append(path("M230,170 C250,110 300,100 330,120 C310,140 300,160 300,178 Z", darker(blue, 0.12), O))
    b.append(path("M220,360 C220,410 260,430 290,420 C280,400 280,380 290,360 Z", darker(blue, 0.12), O))
    # big body
    b.append(path("M40,290 C40,200 140,160 250,160 C360,160 420,220 420,285 C420,350 360,400 250,400 "
                  "C140,400 40,370 40,290 Z", blue, O))
    b.append(path("M70,320 C110,370 180,390 250,390 C330,390 380,360 400,320 C340,340 160,345 70,320 Z", belly))
    # scales
    for x in (270, 310, 350):
        for y in (220, 260):
            b.append(path(f"M{x - 16},{y} Q{x},{y + 20} {x + 16},{y}", "none", ol(4, lighter(blue, 0.35))))
    # gill and face
    b.append(path("M200,210 Q180,280 200,340", "none", ol(5, darker(blue, 0.25))))
    b.append(circle(128, 250, 30, "#FFFFFF", O4))
    b.append(circle(134, 252, 18, "#2B1B12"))
    b.append(circle(128, 244, 7, "#FFFFFF"))
    b.append(circle(140, 260, 3, "#FFFFFF"))
    b.append(ellipse(150, 300, 16, 10, BLUSH, 'opacity="0.8"'))
    b.append(path("M56,300 Q76,330 108,316", "none", ol(6, "#2B1B12")))
    # a tiny friend to show how huge 鲲 is
    b.append(path("M330,450 C346,436 372,436 386,450 C372,464 346,464 330,450 Z", "#FFB347", O4))
    b.append(path("M386,450 L402,438 L402,462 Z", "#FFB347", O4))
    b.append(circle(342, 448, 3.5, "#2B1B12"))
    b.append(waves(470, "#8FD3E0", 8, 70, 'opacity="0.8"'))
    return card("#A6E3EA", "".join(b))


# ---------------------------------------------------------------- 夔

def kui():
    hide, muzzle, drum = "#8DA0C4", "#F3C7B5", "#E2563B"
    b = [path("M14,440 Q256,420 498,440 L498,498 L14,498 Z", "#E7A3B4")]
    # thunder sparks from the drum
    for x, y, r in ((430, 190, 0), (470, 250, 30), (380, 160, -20)):
        b.append(g(path("M0,-26 L-10,2 L4,2 L-6,28 L14,-6 L0,-6 L8,-26 Z", "#FFD35C", O4),
                   f"translate({x},{y}) rotate({r})"))
    # drum
    b.append(ellipse(400, 350, 74, 26, darker(drum, 0.2), O))
    b.append(rrect(326, 290, 148, 62, 10, drum, O))
    b.append(ellipse(400, 290, 74, 26, "#FFE9C2", O))
    for x in (344, 372, 400, 428, 456):
        b.append(circle(x, 330, 5, "#FFD35C"))
    b.append(path("M360,420 L374,352 M440,420 L426,352", "none", ol(8, "#A0643C")))
    # body, one sturdy leg
    b.append(path("M160,340 C160,380 164,410 166,436 L234,436 C236,410 240,380 240,340 Z", hide, O))
    b.append(path("M160,436 C160,420 240,420 240,436 C240,452 160,452 160,436 Z", darker(hide, 0.3), O))
    b.append(path("M200,424 L200,448", "none", ol(4, darker(hide, 0.5))))
    b.append(path("M70,300 C70,240 120,210 200,210 C280,210 330,240 330,300 C330,350 280,376 200,376 "
                  "C120,376 70,350 70,300 Z", hide, O))
    b.append(ellipse(200, 330, 80, 36, lighter(hide, 0.35)))
    b.append(path("M72,290 C40,280 38,320 52,336", "none", ol(8, INK)))   # tail
    b.append(circle(48, 338, 10, darker(hide, 0.2), O4))
    # head: little round horns, big ears
    for sx in (-1, 1):
        x = lambda v: 200 + sx * v
        b.append(path(f"M{x(50)},118 Q{x(70)},80 {x(60)},66 Q{x(90)},80 {x(76)},126 Z", "#FFF0C2", O4))
        b.append(ellipse(x(100), 160, 34, 18, hide, f'{O} transform="rotate({sx * 20} {x(100)} 160)"'))
        b.append(ellipse(x(100), 160, 20, 9, muzzle, f'transform="rotate({sx * 20} {x(100)} 160)"'))
    b.append(path("M200,100 C264,100 290,140 288,180 C286,230 250,256 200,256 C150,256 114,230 112,180 "
                  "C110,140 136,100 200,100 Z", hide, O))
    b.append(ellipse(200, 222, 62, 38, muzzle, O4))
    b.append(ellipse(180, 220, 7, 9, "#9C5B4B"))
    b.append(ellipse(220, 220, 7, 9, "#9C5B4B"))
    b.append(smile(200, 236, 28))
    b.append(eyes(200, 166, 76, 14))
    b.append(cheeks(200, 194, 130, 12))
    # a tuft of hair
    b.append(path("M186,104 Q196,80 206,100 Q214,84 220,106", "#6F84AE", O4))
    # drumstick held by the tail-tip? no: it taps the drum with its ear-wave; draw notes instead
    b.append(path("M300,240 Q340,214 360,250", "none", ol(5, "#FFFFFF")))
    return card("#F8C3CF", "".join(b))


# ---------------------------------------------------------------- 陆吾

def luwu():
    fur, stripe, cream = "#F5B335", "#8A4B20", "#FFF6E0"
    b = [path("M14,440 Q256,420 498,440 L498,498 L14,498 Z", "#9CDDBB"),
         cloud(90, 90, 0.9), cloud(430, 80, 0.8)]
    # nine striped tails sweeping up from behind, like a bunch of fluffy ribbons
    b.append('<g transform="translate(-24,0)">')
    for i in range(9):
        a = math.radians(-128 + i * 15)
        L = 200 + (i % 3) * 16
        ex, ey = 330 + L * math.cos(a), 410 + L * math.sin(a)
        m1x, m1y = 330 + L * 0.35 * math.cos(a + 0.5), 410 + L * 0.35 * math.sin(a + 0.5)
        m2x, m2y = 330 + L * 0.7 * math.cos(a - 0.25), 410 + L * 0.7 * math.sin(a - 0.25)
        d = f"M330,410 C{m1x:.0f},{m1y:.0f} {m2x:.0f},{m2y:.0f} {ex:.0f},{ey:.0f}"
        b.append(path(d, "none", ol(30, INK)))
        b.append(path(d, "none", ol(20, fur)))
        b.append(path(d, "none", f'stroke="{stripe}" stroke-width="20" stroke-dasharray="6 18" stroke-dashoffset="-50"'))
        b.append(circle(ex, ey, 13, cream, O4))
    # body
    b.append(path("M256,262 C176,262 160,380 170,440 L342,440 C352,380 336,262 256,262 Z", fur, O))
    b.append(path("M256,300 C214,310 208,380 214,440 L298,440 C304,380 298,310 256,300 Z", cream))
    for sx in (-1, 1):
        b.append(path(f"M{256 + sx * 84},320 Q{256 + sx * 64},330 {256 + sx * 60},344 M{256 + sx * 88},370 Q{256 + sx * 66},378 {256 + sx * 64},394",
                      "none", ol(7, stripe)))
    b.append(ellipse(212, 440, 36, 20, fur, O))
    b.append(ellipse(300, 440, 36, 20, fur, O))
    for px in (200, 212, 224, 288, 300, 312):
        b.append(path(f"M{px},436 L{px},448", "none", ol(3, stripe)))
    # round ears
    for sx in (-1, 1):
        b.append(circle(256 + sx * 78, 150, 32, fur, O))
        b.append(circle(256 + sx * 78, 152, 16, "#FFC9B0"))
    # head
    b.append(path("M256,130 C336,130 362,180 356,228 C350,280 306,300 256,300 C206,300 162,280 156,228 "
                  "C150,180 176,130 256,130 Z", fur, O))
    # stripes on the head, like the character 王 on a tiger's brow
    b.append(path("M236,150 L276,150 M240,164 L272,164 M256,140 L256,172", "none", ol(7, stripe)))
    for sx in (-1, 1):
        b.append(path(f"M{256 + sx * 98},196 L{256 + sx * 78},204 M{256 + sx * 100},222 L{256 + sx * 80},226",
                      "none", ol(7, stripe)))
    b.append(path("M256,218 C294,218 322,236 324,258 C310,284 286,296 256,296 C226,296 202,284 188,258 "
                  "C190,236 218,218 256,218 Z", cream))
    b.append(eyes(256, 206, 80, 15))
    b.append(cheeks(256, 248, 134, 13))
    b.append(path("M244,236 L268,236 L256,250 Z", "#E27A6B", O4))
    b.append(path("M240,262 Q248,272 256,262 Q264,272 272,262", "none", ol(4, "#3A241A")))
    b.append("</g>")
    return card("#C8F0DC", "".join(b))


# ---------------------------------------------------------------- 文鳐鱼

def wenyao():
    body, stripe, head, wing = "#FFB38A", "#5D7FB8", "#FFFFFF", "#D6ECFF"
    b = [circle(410, 100, 46, "#FFD66B", 'opacity="0.9"'), cloud(110, 110, 1.0),
         waves(420, "#8ACFEA"), waves(450, "#62B8E0", 10, 90)]
    for x, y in ((120, 400), (160, 380), (380, 396)):
        b.append(circle(x, y, 8, "#FFFFFF", 'opacity="0.8"'))
    # back wing
    b.append(path("M250,230 C240,150 280,90 330,70 C330,100 344,110 360,112 C350,140 360,160 372,166 "
                  "C340,200 300,230 250,240 Z", darker(wing, 0.08), O))
    # tail
    b.append(path("M110,270 C80,230 60,220 44,222 C56,256 56,286 44,320 C62,322 84,310 110,290 Z", body, O))
    # body (carp-like)
    b.append(path("M100,280 C120,220 200,196 280,200 C360,204 420,240 430,280 C420,320 360,352 280,356 "
                  "C200,360 120,340 100,280 Z", body, O))
    # blue-grey pattern
    for x in (170, 210, 250):
        b.append(path(f"M{x},218 Q{x - 14},280 {x},344", "none", ol(10, stripe)))
    # white head with red beak-mouth
    b.append(path("M300,204 C370,204 428,240 430,280 C428,320 370,352 300,354 C320,310 320,250 300,204 Z",
                  head, O))
    b.append(path("M426,270 L456,282 L426,294 Z", "#E2452B", O4))
    b.append(circle(370, 262, 22, "#FFFFFF", O4))
    b.append(circle(374, 264, 14, "#2B1B12"))
    b.append(circle(369, 258, 5, "#FFFFFF"))
    b.append(ellipse(384, 300, 14, 8, BLUSH, 'opacity="0.8"'))
    b.append(path("M402,300 Q412,308 422,300", "none", ol(4, "#2B1B12")))
    # front wing, feathered
    b.append(path("M240,270 C220,180 250,120 300,96 C300,124 312,134 330,138 C316,164 324,182 340,190 "
                  "C314,228 280,262 240,282 Z", wing, O))
    b.append(path("M256,256 C262,210 280,170 300,130 M270,256 C290,226 306,206 324,180",
                  "none", ol(4, "#9CC3E8")))
    # belly fin
    b.append(path("M250,352 C260,390 290,396 300,380 C290,372 288,362 290,352 Z", body, O))
    return card("#EEF7C0", "".join(b))


CHARACTERS = {
    "九尾狐": nine_tailed_fox,
    "精卫": jingwei,
    "应龙": yinglong,
    "白泽": baize,
    "烛龙": zhulong,
    "毕方": bifang,
    "鲲": kun,
    "夔": kui,
    "陆吾": luwu,
    "文鳐鱼": wenyao,
}
