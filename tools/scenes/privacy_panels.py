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

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "content" / "prefabs" / "ExtraInfoModule.json"

NAME = "ExtraInfoModule"
INK = "#5B3A29FF"
INK_SOFT = "#7A5A45FF"   # small print under the title: still 6:1 on the cream card
PAPER = "#FFF4DCFF"
CREAM = "#FFF8E7FF"
RIM = "#E7CFA2FF"
HANDLE = "#A86B48FF"

SMALL_PRINT = 36         # the lists' text size; never below 32


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), anchor_max=None):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


STRETCH = rect((0, 0), anchor_max=(1, 1))


def text(name, value, size, r, color=INK, align="MiddleCenter"):
    return {"name": name, "rect": r,
            "components": [{"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}]}


def solid(name, r, color, catches=False, children=()):
    node = {"name": name, "rect": r,
            "components": [{"type": "Image", "sprite": "white", "color": color, "raycastTarget": catches}]}
    if children:
        node["children"] = list(children)
    return node


def back_button(name):
    # The same place and look as the games' back button; the device's back key presses it.
    return {"name": name, "rect": rect((0, 1), (40, -40), (148, 148), pivot=(0, 1)),
            "components": [{"type": "Image", "sprite": "btn_back"},
                           {"type": "Button", "pressedSprite": "btn_back_pressed"},
                           {"type": "BackKey"}]}


def list_button(name, kind, label, y):
    return {"name": name, "rect": rect(pos=(0, y), size=(840, 170)),
            "components": [{"type": "Image", "sprite": f"privacy_row_{kind}"},
                           {"type": "Button", "pressedSprite": f"privacy_row_{kind}_pressed"}],
            # the label clears the icon on the left and the arrow on the right
            "children": [text("Label", label, 52, rect((0, 0), (180, 4), (-290, 0), anchor_max=(1, 1),
                                                       pivot=(0, 0.5)), align="MiddleLeft")]}


def list_panel():
    card = {"name": "Card", "rect": rect(size=(1000, 1000)),
            "components": [{"type": "Image", "sprite": "privacy_card"}],
            "children": [text("Title", "隐私信息", 96, rect(pos=(0, 365), size=(900, 130))),
                         text("Note", "请家长陪孩子一起查看", SMALL_PRINT, rect(pos=(0, 255), size=(900, 56)),
                              INK_SOFT)]}
    return {"name": "ExtraInfoPanel", "active": False, "rect": STRETCH,
            "components": [{"type": "Image", "sprite": "dim", "color": "#00000099"}],
            "children": [card,
                         list_button("btnPersonalInfo", "personal", "个人信息收集清单", 85),
                         list_button("btnPermissionList", "permission", "权限清单", -125),
                         list_button("btnInfoList", "share", "第三方共享信息清单", -335),
                         back_button("Back")]}


def text_view():
    header_h = 228
    column_w = 940
    path = f"/{NAME}/ShowInfoPanel/Column"
    content = {"name": "Content", "rect": rect((0, 1), (0, 0), (0, 100), pivot=(0.5, 1), anchor_max=(1, 1)),
               "components": [{"type": "Text", "text": "", "fontSize": SMALL_PRINT, "color": INK,
                               "alignment": "UpperLeft", "wrap": True}]}
    # A clear raycast target: a finger between the lines still drags the text.
    viewport = {"name": "Viewport", "rect": rect((0, 0), (-20, 0), (-120, -60), anchor_max=(1, 1)),
                "components": [{"type": "Image", "sprite": "white", "color": "#FFFFFF00"},
                               {"type": "RectMask"},
                               {"type": "ScrollView", "content": f"{path}/Viewport/Content",
                                "scrollbar": f"{path}/Scrollbar#Scrollbar"}],
                "children": [content]}
    handle = solid("Handle", STRETCH, HANDLE)
    scrollbar = {"name": "Scrollbar", "rect": rect((1, 0), (-32, 0), (16, -60), pivot=(1, 0.5), anchor_max=(1, 1)),
                 "components": [{"type": "Image", "sprite": "white", "color": RIM, "raycastTarget": False},
                                {"type": "Scrollbar", "value": 1, "size": 1, "direction": "BottomToTop",
                                 "handleRect": f"{path}/Scrollbar/Handle"}],
                 "children": [handle]}
    column = solid("Column", rect((0.5, 0), (0, -(header_h + 40 - 50) / 2), (column_w, -(header_h + 40 + 50)),
                                  anchor_max=(0.5, 1)), CREAM, catches=True, children=[viewport, scrollbar])
    header = solid("Header", rect((0, 1), (0, 0), (0, header_h), pivot=(0.5, 1), anchor_max=(1, 1)), "#F6E6C6FF",
                   children=[text("Title", "隐私信息", 72, rect((0.5, 1), (0, -40), (640, 148), pivot=(0.5, 1)))])
    return {"name": "ShowInfoPanel", "active": False, "rect": STRETCH,
            "components": [{"type": "Image", "sprite": "white", "color": PAPER}],
            "children": [header, column, back_button("Back")]}


def prefab():
    base = f"/{NAME}"
    return {"name": NAME,
            "components": [{"type": "Canvas", "sortingOrder": 50},
                           {"type": "ExtraInfoModule",
                            "btnCloseExtraInfoPanel": f"{base}/ExtraInfoPanel/Back#Button",
                            "btnCloseShowInfoPanel": f"{base}/ShowInfoPanel/Back#Button",
                            "txtContent": f"{base}/ShowInfoPanel/Column/Viewport/Content#Text",
                            "sbContentScrollbar": f"{base}/ShowInfoPanel/Column/Scrollbar#Scrollbar"}],
            "children": [list_panel(), text_view()]}


def main():
    OUT.write_text(json.dumps(prefab(), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(OUT.relative_to(ROOT))


if __name__ == "__main__":
    main()
