#!/usr/bin/env python3
"""The reward chest's nodes, for the menu and for the chest's test menus.

    python3 tools/scenes/chest.py

`chest_nodes()` makes the two root nodes that a menu holds (tools/scenes/init.py
places them in content/scenes/Init.json with the menu's settings, `module()`
before the launcher and `panels()` above the menu):

- "AdModuleManager": the chest module (the host sends SetEnableAD and
  HideChestPanel to this name);
- "ChestCanvas": a canvas above the menu holding the two panels, both hidden
  until the module shows one: "ChestPanel_H" laid out for a landscape screen
  and "ChestPanel_V" for a portrait one.

Each panel dims the whole screen and holds one card: a title and the chest
(their animator shakes the chest, faster as the bar fills, and shows it open
with a glow behind it while the title fades), the bar, the notice with its "RewardText" and a round close
button in the card's corner that the back key presses too.

Run on its own, it writes tests/scenarios/chest/chest_menu.json, a small menu
with the same module and panels (every rule switched off, for the scenarios
to switch on) and a row of three locked modes for the chest to unlock; and
no_portrait_panel.json, the same menu whose module was given no portrait panel.
"""

import scene_kit as kit
from scene_kit import STRETCH_SPARSE as STRETCH, centred as rect, sparse_node as node, text_node as text

FIXTURES = kit.ROOT / "tests" / "scenarios" / "chest"

MODULE = "AdModuleManager"
CANVAS = "ChestCanvas"
# Above the menu and its decorations, below the ad service's own dialogs (100).
SORTING_ORDER = 50

# A few taps fill the bar a little, then a short video opens the chest: the child is told before tapping.
TITLE = "点一点宝箱，\n看个短视频就能打开它！"
# What the notice says when no reward text was handed over (the chest opens and pays nothing).
NOTICE = "宝箱打开啦！"

# The bar's fill sits on the inside of the track: its share of the track sprite (840x104, inside
# 812x64 with its centre 8 units above the sprite's).
FILL_SHARE = (812 / 840, 64 / 104)
FILL_RISE = 8 / 104


def image(name, sprite, r, raycast=False, **extra):
    return node(name, r, [kit.image_sparse(sprite, raycast, **extra)])


def panel(name, layout):
    """One chest panel; `layout` places its parts (centre positions and sizes on the panel's canvas)."""
    path = f"/{CANVAS}/{name}"
    cx, cy = layout["chest"]
    bx, by = layout["bar"]
    bw, bh = layout["barSize"]
    # The animator's node spans the panel, so that its tracks reach the title as well as the chest: the
    # title gives way to the glow as the chest opens.
    chest = node("Chest", STRETCH, [{"type": "Animator", "controller": "chest"}], [
        text("Title", TITLE, 64, rect(layout["title"], (760, 180))),
        image("Glow", "chest_glow", rect((cx, cy), (layout["glow"], layout["glow"]))),
        node("Body", rect((cx, cy), (layout["body"], layout["body"])),
             [{"type": "Image", "sprite": "chest_closed"}, {"type": "Button", "transition": "None"}]),
    ])
    bar = image("Bar", "chest_bar_back", rect((bx, by), (bw, bh)))
    bar["children"] = [image("Fill", "chest_bar_fill",
                             rect((0, round(bh * FILL_RISE)),
                                  (round(bw * FILL_SHARE[0]), round(bh * FILL_SHARE[1]))),
                             imageType="Filled", fillAmount=0)]
    tip = image("Tip", "chest_notice", rect(layout["tip"], layout["tipSize"]))
    tip["active"] = False
    tip["children"] = [text("RewardText", NOTICE, 60, dict(STRETCH, anchoredPosition=[0, 6]))]
    close = node("Close", rect(layout["close"], (160, 160)),
                 [{"type": "Image", "sprite": "chest_close"},
                  {"type": "Button", "pressedSprite": "chest_close_pressed"}, kit.back_key()])
    return node(name, STRETCH, [
        # The panel's own node dims the whole screen and takes every tap meant for the menu beneath.
        {"type": "Image", "sprite": "dim", "color": kit.DIM},
        {"type": "ChestPanel",
         "chestAnim": f"{path}/Chest#Animator",
         "openChestButton": f"{path}/Chest/Body#Button",
         "okButton": f"{path}/Close#Button",
         "progressBar": f"{path}/Bar/Fill#Image",
         "TipRewardPanel": f"{path}/Tip"},
        {"type": "AudioSource", "clip": "chest_open"},
    ], [
        image("Card", layout["card"], rect(size=layout["cardSize"]), raycast=True),
        chest, bar, tip, close,
    ], active=False)


# Landscape: the chest on the left half of the card, title, bar and notice on the right.
LANDSCAPE = {"card": "chest_card_landscape", "cardSize": (1640, 900), "chest": (-400, -20), "body": 560,
             "glow": 820, "title": (390, 250), "bar": (390, 30), "barSize": (760, 94), "tip": (390, -210),
             "tipSize": (760, 180), "close": (740, 370)}
# Portrait: one column, the chest large in the middle.
PORTRAIT = {"card": "chest_card_portrait", "cardSize": (940, 1300), "chest": (0, 100), "body": 600,
            "glow": 900, "title": (0, 500), "bar": (0, -330), "barSize": (840, 104), "tip": (0, -500),
            "tipSize": (880, 200), "close": (400, 580)}


def module(portrait=True, **settings):
    component = {"type": "AdModuleManager"}
    component.update(settings)
    component["chestPanel_H"] = f"/{CANVAS}/ChestPanel_H#ChestPanel"
    if portrait:
        component["chestPanel_V"] = f"/{CANVAS}/ChestPanel_V#ChestPanel"
    return node(MODULE, None, [component])


def panels():
    return node(CANVAS, None, [{"type": "Canvas", "sortingOrder": SORTING_ORDER}],
                [panel("ChestPanel_H", LANDSCAPE), panel("ChestPanel_V", PORTRAIT)])


def chest_nodes(portrait=True, **settings):
    return [module(portrait, **settings), panels()]


def locked_mode(name, x):
    """A mode card with an unlock button over it, keyed by the card's name."""
    lock = node("Lock", STRETCH, [{"type": "Image", "sprite": "white", "color": "#5B3A29B3"}, {"type": "Button"},
                                  {"type": "ADButton", "adKeyType": "ParentName"}],
                [image("Icon", "lock", rect(size=(128, 128)))])
    return node(name, rect((x, 0), (300, 300)), [{"type": "Image", "sprite": "card_game1"}, {"type": "Button"}],
                [lock])


def fixture(portrait=True):
    menu = node("Canvas", None, [{"type": "Canvas"}], [
        image("Background", "bg_portrait", STRETCH),
        node("Modes", STRETCH, None, [locked_mode("ModeA", -340), locked_mode("ModeB", 0),
                                      locked_mode("ModeC", 340)])])
    return {"orientation": "Portrait", "nodes": [{"prefab": "AdService"}, menu] + chest_nodes(portrait)}


def main():
    FIXTURES.mkdir(parents=True, exist_ok=True)
    kit.write(FIXTURES / "chest_menu.json", fixture())
    kit.write(FIXTURES / "no_portrait_panel.json", fixture(portrait=False))


if __name__ == "__main__":
    main()
