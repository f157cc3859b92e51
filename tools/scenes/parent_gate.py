#!/usr/bin/env python3
"""Write content/prefabs/ParentGate.json: the grown-up's gate, which the menu places (tools/scenes/init.py).

    python3 tools/scenes/parent_gate.py

A card over the dimmed screen: the sum to answer ("请家长回答：13 + 8 =") with the plate where the typed
digits stand ("?" until one is typed), the kind word after a wrong answer, and a keypad of large digits
(1 to 9 in three rows, then 删除, 0 and 确定); the round close button in the card's corner, which the back
key presses while the card is up. The card is 1000x960 units, so it stands whole on an upright screen
(1080 wide) and on a sideways one (1080 high) alike.
"""

import scene_kit as kit
from scene_kit import INK, STRETCH_SPARSE as STRETCH, WHITE, at, text
from scene_kit import image_sparse as image, sparse_node as node

OUT = kit.ROOT / "content" / "prefabs" / "ParentGate.json"

NAME = "ParentGate"
GATE = f"/{NAME}#ParentGate"
# Above the menu, the loading cover, the chest and the privacy panels (50) and the leave card (60), below
# the ad service's dialogs (100).
ORDER = 65

CARD = f"/{NAME}/Gate/Card"
KEY_W, KEY_H = 260, 144
KEY_X = (-300, 0, 300)
KEY_Y = (150, -26, -202, -378)  # row centres, from the top row down: 32 units apart
ASK_Y = 385
WARM_RED = "#B03A22FF"  # the kind word: the game's vermilion darkened to 5 : 1 on the cream card


def key(name, x, y, label, size, sprite="gate_key", colour=INK, **label_extra):
    return node(name, at(x, y, KEY_W, KEY_H, anchor=kit.CENTRE),
                [image(sprite), kit.button(f"{sprite}_pressed")],
                [node("Label", dict(STRETCH, anchoredPosition=[0, 4]), [text(label, size, colour, **label_extra)])])


def keypad():
    keys = []
    for d in range(1, 10):
        row, col = divmod(d - 1, 3)
        keys.append(key(f"Key{d}", KEY_X[col], KEY_Y[row], str(d), 100))
    keys.append(key("Delete", KEY_X[0], KEY_Y[3], "删除", 56))
    keys.append(key("Key0", KEY_X[1], KEY_Y[3], "0", 100))
    keys.append(key("OK", KEY_X[2], KEY_Y[3], "确定", 56, sprite="gate_ok", colour=WHITE, outline=3,
                    outlineColor="#0E4D2CFF"))
    return node("Keys", STRETCH, None, keys)


def prefab():
    card = node("Card", at(0, 0, 1000, 960, anchor=kit.CENTRE), [image("gate_card")], [
        node("Question", at(-120, ASK_Y, 680, 120, anchor=kit.CENTRE), [text("", 60, align="MiddleRight")]),
        node("Entry", at(340, ASK_Y, 180, 150, anchor=kit.CENTRE), [image("gate_entry", False)],
             [node("Digits", dict(STRETCH, anchoredPosition=[0, 4]), [text("?", 100)])]),
        node("Hint", at(0, 268, 900, 64, anchor=kit.CENTRE), [text("", 44, WARM_RED)]),
        keypad(),
        node("Close", at(470, 450, 140, 140, anchor=kit.CENTRE),
             [image("chest_close"), kit.button("chest_close_pressed"), kit.back_key()]),
    ])
    component = {"type": "ParentGate", "card": f"/{NAME}/Gate",
                 "question": f"{CARD}/Question#Text", "entry": f"{CARD}/Entry/Digits#Text",
                 "hint": f"{CARD}/Hint#Text",
                 "digitKeys": [f"{CARD}/Keys/Key{d}#Button" for d in range(10)],
                 "deleteKey": f"{CARD}/Keys/Delete#Button", "okKey": f"{CARD}/Keys/OK#Button",
                 "closeButton": f"{CARD}/Close#Button"}
    return node(NAME, None, [{"type": "Canvas", "sortingOrder": ORDER}, component],
                [node("Gate", STRETCH, [image("dim", color=kit.DIM)], [card], active=False)])


if __name__ == "__main__":
    kit.write(OUT, prefab())
