"""The privacy panels: the list card, its three rows and the menu's small privacy button.

Quiet pieces on purpose: parents open these, so they sit in the paper and
ink colours of the game instead of the bright play colours, and every label
stays dark ink on cream (about 9:1). The rows carry their icon and arrow;
their words are labels laid over them by the scene.
"""

from svg import INK, ORANGE, SKY, doc, ol, rrect, circle, path, darker, mix, tick
import ui

EDGE = ui.EDGE
CREAM = ui.CREAM
RIM = ui.PLATE_RIM
ROW_W, ROW_H = 840, 170
MENU_W, MENU_H = 240, 140


def _raised(w, h, pressed, r, face=CREAM, rim=RIM):
    """A plate with a rim and the 8-unit bottom edge, gone when pressed."""
    face_h = h - EDGE
    y = EDGE if pressed else 0
    out = []
    if not pressed:
        out.append(rrect(0, EDGE, w, face_h, r, darker(rim, 0.25)))
    out.append(rrect(0, y, w, face_h, r, rim))
    out.append(rrect(6, y + 6, w - 12, face_h - 12, r - 5, darker(face, 0.06) if pressed else face))
    return "".join(out), y


def _person(cx, cy, s):
    return (circle(cx, cy - s * 0.28, s * 0.3, "#FFFFFF", ol(s * 0.09, INK))
            + path(f"M{cx - s * 0.55},{cy + s * 0.62} C{cx - s * 0.55},{cy + s * 0.1} {cx + s * 0.55},{cy + s * 0.1} "
                   f"{cx + s * 0.55},{cy + s * 0.62} Z", "#FFFFFF", ol(s * 0.09, INK)))


def _phone(cx, cy, s):
    w, h = s * 0.78, s * 1.25
    return (rrect(cx - w / 2, cy - h / 2, w, h, s * 0.14, "#FFFFFF", ol(s * 0.09, INK))
            + rrect(cx - w * 0.3, cy - h * 0.34, w * 0.6, h * 0.56, s * 0.05, mix(SKY, "#FFFFFF", 0.6))
            + circle(cx, cy + h * 0.36, s * 0.06, INK)
            + tick(cx, cy - h * 0.07, s * 0.34, INK, s * 0.08))


def _share(cx, cy, s):
    a, b, c = (cx - s * 0.42, cy), (cx + s * 0.38, cy - s * 0.42), (cx + s * 0.38, cy + s * 0.42)
    lines = path(f"M{a[0]},{a[1]} L{b[0]},{b[1]} M{a[0]},{a[1]} L{c[0]},{c[1]}", "none", ol(s * 0.09, INK))
    dots = "".join(circle(x, y, s * 0.2, "#FFFFFF", ol(s * 0.09, INK)) for x, y in (a, b, c))
    return lines + dots


# Each row in a pale tint of its own, so the three read apart at a glance; ink stays above 8:1 on each.
ROWS = {
    "personal": (_person, ORANGE),
    "permission": (_phone, SKY),
    "share": (_share, "#2DBE6C"),
}


def row(kind, pressed=False):
    icon, colour = ROWS[kind]
    body, y = _raised(ROW_W, ROW_H, pressed, 32, mix(colour, "#FFFFFF", 0.85), mix(colour, "#FFFFFF", 0.45))
    cy = y + (ROW_H - EDGE) / 2
    body += circle(100, cy, 56, "#FFFFFF") + icon(100, cy, 64)
    # the arrow says "opens a page"
    ax = ROW_W - 70
    body += path(f"M{ax - 12},{cy - 24} L{ax + 12},{cy} L{ax - 12},{cy + 24}", "none", ol(10, mix(INK, CREAM, 0.35)))
    return doc(ROW_W, ROW_H, body)


def _shield(cx, cy, s):
    d = (f"M{cx},{cy - s * 0.62} L{cx + s * 0.5},{cy - s * 0.42} L{cx + s * 0.5},{cy + s * 0.02} "
         f"C{cx + s * 0.5},{cy + s * 0.36} {cx + s * 0.24},{cy + s * 0.56} {cx},{cy + s * 0.68} "
         f"C{cx - s * 0.24},{cy + s * 0.56} {cx - s * 0.5},{cy + s * 0.36} {cx - s * 0.5},{cy + s * 0.02} "
         f"L{cx - s * 0.5},{cy - s * 0.42} Z")
    return path(d, "#7FCBA0", ol(s * 0.09, INK)) + tick(cx, cy + s * 0.02, s * 0.48, "#FFFFFF", s * 0.12)


def menu_button(pressed=False):
    body, y = _raised(MENU_W, MENU_H, pressed, 30)
    return doc(MENU_W, MENU_H, body + _shield(62, y + (MENU_H - EDGE) / 2, 76))


def sprites():
    """name -> (folder, svg)"""
    out = {"privacy_card": ("privacy", ui.panel_card(1000, 1000))}
    for kind in ROWS:
        out[f"privacy_row_{kind}"] = ("privacy", row(kind))
        out[f"privacy_row_{kind}_pressed"] = ("privacy", row(kind, True))
    out["privacy_menu"] = ("privacy", menu_button())
    out["privacy_menu_pressed"] = ("privacy", menu_button(True))
    return out
