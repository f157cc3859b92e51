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

import scene_kit as kit
from scene_kit import INK, STRETCH_SPARSE as STRETCH, WHITE, centred, sparse_node as node, text_node as text

OUT = kit.ROOT / "content" / "prefabs" / "AdService.json"


def button(name, colour, label, x, back=False):
    components = [{"type": "Image", "sprite": f"btn_{colour}"},
                  {"type": "Button", "pressedSprite": f"btn_{colour}_pressed"}]
    if back:
        # the device's back key says "no" to the offer
        components.append(kit.back_key())
    return node(name, centred((x, -190), (380, 150)), components,
                [text("Label", label, 56, STRETCH, WHITE, outline=3, outlineColor=INK)])


def dialog(name, parts):
    # The service finds the text and the buttons as the dialog's own children, so the card is only their
    # backdrop: drawn first, with them laid over it. The dialog itself dims the whole screen (black at 60 %),
    # which keeps the game beneath in sight but out of reach.
    card = node("Card", centred(size=(900, 640)), [{"type": "Image", "sprite": "panel_card"}],
                [node("Icon", centred((0, 175), (240, 200)),
                      [{"type": "Image", "sprite": "icon_video", "raycastTarget": False}])])
    return node(name, STRETCH, [{"type": "Image", "sprite": "dim", "color": kit.DIM}], [card] + parts, active=False)


def prefab():
    reward = dialog("RewardDialog", [
        # The service writes the offer here each time; this is the text the unlock buttons offer with.
        text("Text_Dialog", "观看视频解锁", 64, centred((0, 10), (820, 120))),
        button("Button_Yes", "green", "看视频", -210),
        button("Button_No", "orange", "不用了", 210, back=True),
    ])
    loop = dialog("LoopDialog", [
        text("Text", "要看一段小视频吗？", 64, centred((0, 10), (820, 120))),
        button("Button_Yes", "green", "好的", -210),
        button("Button_No", "orange", "不用了", 210, back=True),
    ])
    return node("AdEmpty", None, [{"type": "AdEmpty", "AdTag": True}], [
        node("CustomCanvas", None, [{"type": "Canvas", "sortingOrder": 100}],
             [node("Panel", STRETCH, None, [reward, loop])])])


if __name__ == "__main__":
    kit.write(OUT, prefab())
