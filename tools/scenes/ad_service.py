#!/usr/bin/env python3
"""Write content/prefabs/AdService.json: the ad service node that every scene places.

    python3 tools/scenes/ad_service.py

Under its canvas (drawn above every game canvas) sit the two dialogs that the
service finds by path and shows itself: the reward dialog (its offer text in
"Text_Dialog", "Button_Yes", "Button_No") and the loop dialog ("Button_Yes",
"Button_No"). Both start hidden, dim the whole screen so that nothing of the
game beneath can be pressed, and hold one card sized to fit portrait and
landscape alike.
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "content" / "prefabs" / "AdService.json"

INK = "#5B3A29FF"
WHITE = "#FFFFFFFF"


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos),
            "sizeDelta": list(size)}


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def text(name, value, size, r, color=INK, **extra):
    return {"name": name, "rect": r,
            "components": [dict({"type": "Text", "text": value, "fontSize": size, "color": color,
                                 "alignment": "MiddleCenter"}, **extra)]}


def button(name, colour, label, x, back=False):
    components = [{"type": "Image", "sprite": f"btn_{colour}"},
                  {"type": "Button", "pressedSprite": f"btn_{colour}_pressed"}]
    if back:
        # the device's back key says "no" to the offer
        components.append({"type": "BackKey"})
    return {"name": name, "rect": rect(pos=(x, -190), size=(380, 150)), "components": components,
            "children": [text("Label", label, 56, STRETCH, WHITE, outline=3, outlineColor=INK)]}


def dialog(name, parts):
    # The service finds the text and the buttons as the dialog's own children, so the card is only their
    # backdrop: drawn first, with them laid over it. The dialog itself dims the whole screen (black at 60 %),
    # which keeps the game beneath in sight but out of reach.
    card = {"name": "Card", "rect": rect(size=(900, 640)),
            "components": [{"type": "Image", "sprite": "panel_card"}],
            "children": [{"name": "Icon", "rect": rect(pos=(0, 175), size=(240, 200)),
                          "components": [{"type": "Image", "sprite": "icon_video", "raycastTarget": False}]}]}
    return {"name": name, "active": False, "rect": STRETCH,
            "components": [{"type": "Image", "sprite": "dim", "color": "#00000099"}],
            "children": [card] + parts}


def prefab():
    reward = dialog("RewardDialog", [
        # The service writes the offer here each time; this is the text the unlock buttons offer with.
        text("Text_Dialog", "观看视频解锁", 64, rect(pos=(0, 10), size=(820, 120))),
        button("Button_Yes", "green", "看视频", -210),
        button("Button_No", "orange", "不用了", 210, back=True),
    ])
    loop = dialog("LoopDialog", [
        text("Text", "要看一段小视频吗？", 64, rect(pos=(0, 10), size=(820, 120))),
        button("Button_Yes", "green", "好的", -210),
        button("Button_No", "orange", "不用了", 210, back=True),
    ])
    return {"name": "AdEmpty",
            "components": [{"type": "AdEmpty", "AdTag": True}],
            "children": [{"name": "CustomCanvas",
                          "components": [{"type": "Canvas", "sortingOrder": 100}],
                          "children": [{"name": "Panel", "rect": STRETCH, "children": [reward, loop]}]}]}


def main():
    OUT.write_text(json.dumps(prefab(), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(f"wrote {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
