#!/usr/bin/env python3
"""Write content/prefabs/ExtraInfoModule.json: the privacy panels that every scene places.

    python3 tools/scenes/privacy_panels.py

The module's node is a canvas of its own, drawn above every scene's canvas
and below the ad service's (whose dialogs answer the game's own flow). Its
two panels start hidden:

- "ExtraInfoPanel", the list: the screen dimmed, one card with a title and
  the three list buttons, and the back button in the top-left corner. The
  module finds the buttons by name as the panel's own children, so the card
  is only their backdrop.
- "ShowInfoPanel", the text view: a page of paper over the whole screen with
  the back button, a title and one column of small print that scrolls (drag
  or wheel) with a scrollbar at its side. The column keeps one width in both
  orientations, so a line holds about 22 characters on any screen; only its
  height follows the screen.
"""

import scene_kit as kit
from scene_kit import CENTRE, STRETCH, rect, sparse_node as node, text_node as text

OUT = kit.ROOT / "content" / "prefabs" / "ExtraInfoModule.json"

NAME = "ExtraInfoModule"
INK_SOFT = "#7A5A45FF"   # small print under the title: still 6:1 on the cream card
PAPER = "#FFF4DCFF"
CREAM = "#FFF8E7FF"
RIM = "#E7CFA2FF"
HANDLE = "#A86B48FF"

SMALL_PRINT = 36         # the lists' text size; never below 32


def solid(name, r, color, catches=False, children=()):
    return node(name, r, [kit.image("white", color, catches)], children)


def back_button(name):
    # The same place and look as the games' back button; the device's back key presses it.
    return node(name, kit.BACK_PLACE, [{"type": "Image", "sprite": "btn_back"},
                                       {"type": "Button", "pressedSprite": "btn_back_pressed"}, kit.back_key()])


def list_button(name, kind, label, y):
    return node(name, rect(CENTRE, pos=(0, y), size=(840, 170)),
                [{"type": "Image", "sprite": f"privacy_row_{kind}"},
                 {"type": "Button", "pressedSprite": f"privacy_row_{kind}_pressed"}],
                # the label clears the icon on the left and the arrow on the right
                [text("Label", label, 52, rect((0, 0), (1, 1), (180, 4), (-290, 0), (0, 0.5)), align="MiddleLeft")])


def list_panel():
    card = node("Card", rect(CENTRE, size=(1000, 1000)), [{"type": "Image", "sprite": "privacy_card"}], [
        text("Title", "隐私信息", 96, rect(CENTRE, pos=(0, 365), size=(900, 130))),
        text("Note", "请家长陪孩子一起查看", SMALL_PRINT, rect(CENTRE, pos=(0, 255), size=(900, 56)), INK_SOFT)])
    return node("ExtraInfoPanel", STRETCH, [{"type": "Image", "sprite": "dim", "color": kit.DIM}], [
        card,
        list_button("btnPersonalInfo", "personal", "个人信息收集清单", 85),
        list_button("btnPermissionList", "permission", "权限清单", -125),
        list_button("btnInfoList", "share", "第三方共享信息清单", -335),
        back_button("Back"),
    ], active=False)


def text_view():
    header_h = 228
    column_w = 940
    path = f"/{NAME}/ShowInfoPanel/Column"
    content = text("Content", "", SMALL_PRINT, rect((0, 1), (1, 1), (0, 0), (0, 100), (0.5, 1)), align="UpperLeft",
                   wrap=True)
    # A clear raycast target: a finger between the lines still drags the text.
    viewport = node("Viewport", rect((0, 0), (1, 1), (-20, 0), (-120, -60)), [
        {"type": "Image", "sprite": "white", "color": "#FFFFFF00"},
        {"type": "RectMask"},
        {"type": "ScrollView", "content": f"{path}/Viewport/Content", "scrollbar": f"{path}/Scrollbar#Scrollbar"},
    ], [content])
    scrollbar = node("Scrollbar", rect((1, 0), (1, 1), (-32, 0), (16, -60), (1, 0.5)), [
        kit.image("white", RIM),
        {"type": "Scrollbar", "value": 1, "size": 1, "direction": "BottomToTop",
         "handleRect": f"{path}/Scrollbar/Handle"},
    ], [solid("Handle", STRETCH, HANDLE)])
    column = solid("Column", rect((0.5, 0), (0.5, 1), (0, -(header_h + 40 - 50) / 2),
                                  (column_w, -(header_h + 40 + 50))),
                   CREAM, catches=True, children=[viewport, scrollbar])
    header = solid("Header", rect((0, 1), (1, 1), (0, 0), (0, header_h), (0.5, 1)), "#F6E6C6FF",
                   children=[text("Title", "隐私信息", 72, rect((0.5, 1), None, (0, -40), (640, 148), (0.5, 1)))])
    return node("ShowInfoPanel", STRETCH, [{"type": "Image", "sprite": "white", "color": PAPER}],
                [header, column, back_button("Back")], active=False)


def prefab():
    base = f"/{NAME}"
    return node(NAME, None, [
        {"type": "Canvas", "sortingOrder": 50},
        {"type": "ExtraInfoModule",
         "btnCloseExtraInfoPanel": f"{base}/ExtraInfoPanel/Back#Button",
         "btnCloseShowInfoPanel": f"{base}/ShowInfoPanel/Back#Button",
         "txtContent": f"{base}/ShowInfoPanel/Column/Viewport/Content#Text",
         "sbContentScrollbar": f"{base}/ShowInfoPanel/Column/Scrollbar#Scrollbar"},
    ], [list_panel(), text_view()])


if __name__ == "__main__":
    kit.write(OUT, prefab())
