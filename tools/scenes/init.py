#!/usr/bin/env python3
"""Write content/scenes/Init.json, the menu (portrait, 1080x1920 reference units), whole.

    python3 tools/scenes/init.py

From the top: the back button in the top-left corner where every game has its own (it and the device's
back key ask before the game closes), the "隐私" button beside it; the sound switch in the top-right
corner with the 自动朗读 switch under it and, on OPPO only, "更多精彩" beside it. The title, with the small
wiggling chest at its right, a little lower.
Then the four games as large cards in two rows, each a picture with its name on a plate: the picture quiz
and the name quiz (played sideways) in the top row, the true/false duel and the tug-of-war duel (upright)
in the bottom row. The name quiz and the tug-of-war duel start locked: a dark veil with a padlock and a
video badge lies over the card, and a tap on it offers the video that unlocks it; a chest's opening
unlocks them too, the name quiz first.

Behind everything the scrolling scenery; above the menu the loading cover, the chest's two panels
(tools/scenes/chest.py), the card that asks before leaving and the grown-up's gate that "更多精彩" opens
(tools/scenes/parent_gate.py); the tap every press makes. The ad service,
the privacy panels and the gate come as their prefabs.
"""

import chest
import parent_gate
import scene_kit as kit
from scene_kit import INK, STRETCH_SPARSE as STRETCH, WHITE, at, call, text
from scene_kit import image_sparse as image, sparse_node as node

OUT = kit.ROOT / "content" / "scenes" / "Init.json"

TOP = (0.5, 1)   # the menu places its parts from its top edge down
# The title and the cards keep their places on the reference screen's 1920 units, which stay in the middle
# of a taller screen; the buttons of the top bar go to the screen's corners.
BODY_TOP = 960   # the reference screen's top edge, from its middle
BODY = {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 1920]}
LAUNCHER = "/GameInit#gameInit"
# Above the menu, the loading cover, the chest and the privacy panels (50), below the ad service's dialogs
# (100): the card is asked for from the menu alone, and a video offer still comes over it.
LEAVE_ORDER = 60

# The games, in reading order. Each card is a picture 480x320 (the 600x400 card art) with its name on a
# plate hanging from its lower edge; `locked` puts an unlock button over it.
CARD_W, CARD_H = 480, 320
PLATE_W, PLATE_H = 420, 150
PLATE_DROP = 35  # the plate's centre below the picture's lower edge
CARD_X = 264     # two columns 48 apart, 36 from the screen's edges
ROW_Y = (-810, -1430)
# The games, their names and locks come from the game's table; only the plates' colours are the menu's own.
PLATES = {1: ("green", "#1F6B2AFF"), 2: ("orange", "#8A4A12FF"), 3: ("blue", "#174F8CFF"), 4: ("brown", "#4A2C1CFF")}
GAMES = [{"n": g["n"], "scene": g["scene"], "label": g["card"], "plate": PLATES[g["n"]][0],
          "outline": PLATES[g["n"]][1], "locked": bool(g["lock"])} for g in kit.games()]
# A locked card's unlock button takes its store key from the card's name (ParentName): the card is named so.
for g in kit.games():
    assert g["lock"] in ("", g["scene"]), f"game {g['n']}: the menu's cards unlock under their scene's name"

# The chest in the menu: it comes up by itself once ever (the launcher asks 1.5 s after every arrival in
# the menu, and the once-only rule refuses all but the first showing), so a child meets it on the first
# start and is never stopped by it on the way back from a game; the small chest beside the title brings
# it whenever the child wants it. The host's switch decides only whether a video is asked for. In the
# development editor the portrait panel comes up, without a video.
CHEST_SETTINGS = {"showChestOnGameStart": False, "showChestOnlyOnce": True, "showChestHaveCD": False,
                  "showChestCD": 300, "activeByEnableAD": False, "debugAdTag": False,
                  "debugScreenOrientation": "Portrait"}


def label(value, size, outline):
    return node("Label", dict(STRETCH, anchoredPosition=[0, 4]),
                [text(value, size, WHITE, outline=4, outlineColor=outline)])


# ---------------------------------------------------------------- the menu's canvas

def scenery():
    # Each strip as large as the screen, its picture (drawn for the widest screen) at the screen's height.
    strip = lambda name, sprite: node(name, STRETCH, [image(sprite, False, cover=True)])  # noqa: E731
    return [node("Background", STRETCH, [image("bg_portrait", False, cover=True)]),
            node("Scenery", STRETCH,
                 [{"type": "InfiniteScroll", "runway1": "/Canvas/Scenery/Strip1#RectTransform",
                   "runway2": "/Canvas/Scenery/Strip2#RectTransform", "speed": 40}],
                 [strip("Strip1", "scenery_1"), strip("Strip2", "scenery_2")])]


def top_bar():
    back = node("BackButton", kit.BACK_PLACE,
                [image("btn_back"),
                 {"type": "Button", "pressedSprite": "btn_back_pressed",
                  "onClick": [call("/LeaveCanvas#LeaveCard", "Open")]},
                 kit.back_key()])
    privacy = node("Privacy", at(228, -44, 240, 140, anchor=(0, 1), pivot=(0, 1)),
                   [image("privacy_menu"),
                    {"type": "Button", "pressedSprite": "privacy_menu_pressed",
                     "onClick": [call("/ExtraInfoModule#ExtraInfoModule", "ShowExtraInfoPanel")]}],
                   [node("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                                   "anchoredPosition": [104, 4], "sizeDelta": [-124, 0]},
                         [text("隐私", 48)])])
    sound = node("Sound", at(-40, -40, 148, 148, anchor=(1, 1), pivot=(1, 1)),
                 [image("sound_on"), {"type": "Button", "pressedSprite": "sound_on_pressed"},
                  {"type": "SoundButton", "onSprite": "sound_on", "onPressedSprite": "sound_on_pressed",
                   "offSprite": "sound_off", "offPressedSprite": "sound_off_pressed"},
                  # the tap the switch makes itself when the sound comes back on, as soft as the scene's
                  {"type": "AudioSource", "clip": "tap", "volume": 0.6}])
    # right under the sound switch: with the sound off nothing is read either
    read_aloud = node("ReadAloud", at(-40, -220, 148, 148, anchor=(1, 1), pivot=(1, 1)),
                      [image("read_aloud_off"), {"type": "Button", "pressedSprite": "read_aloud_off_pressed"},
                       {"type": "ReadAloudButton", "onSprite": "read_aloud_on", "onPressedSprite": "read_aloud_on_pressed",
                        "offSprite": "read_aloud_off", "offPressedSprite": "read_aloud_off_pressed"}])
    more = node("MoreExciting", at(-220, -44, 300, 140, anchor=(1, 1), pivot=(1, 1)),
                [image("btn_orange"), {"type": "Button", "pressedSprite": "btn_orange_pressed"},
                 {"type": "MoreExcitingButton", "gate": parent_gate.GATE}, {"type": "plat"}],
                [label("更多精彩", 48, "#A8520FFF")])
    return [back, privacy, more, sound, read_aloud]


def title():
    return [node("Title", at(0, BODY_TOP - 350, 1000, 160, anchor=(0.5, 0.5)), [text("山海经小问答", 96)]),
            # The small chest, the child's own way to the reward chest; it goes once no mode is left locked.
            # below the 自动朗读 switch, which stands under the sound switch
            node("ChestButton", at(-130, BODY_TOP - 500, 190, 190, anchor=(1, 0.5)),
                 [image("chest_closed"),
                  {"type": "Button", "transition": "None",
                   "onClick": [call("/AdModuleManager#AdModuleManager", "ShowChestPanelForPlayer")]},
                  {"type": "Animator", "controller": "chest_icon"},
                  {"type": "ChestShortcut", "launcher": LAUNCHER}])]


def lock():
    """The unlock button over a locked card: it takes every tap on the picture and the plate, its key is the
    card's name, and it hides itself (showing the card) once that key is unlocked."""
    cover_h = CARD_H + PLATE_DROP + PLATE_H // 2
    return node("Lock", at(0, 0, CARD_W, cover_h, anchor=TOP, pivot=(0.5, 1)),
                [image("white", color="#FFFFFF00"), {"type": "Button", "transition": "None"},
                 {"type": "ADButton", "adKeyType": "ParentName"}],
                [node("Veil", at(0, 0, CARD_W, CARD_H, anchor=TOP, pivot=(0.5, 1)), [image("card_veil", False)]),
                 node("Hint", at(0, -CARD_H + 36, CARD_W - 40, 64, anchor=TOP),
                      [text("观看视频解锁", 48, WHITE, outline=4, outlineColor="#2E1C12FF")])])


def card(game, x, y):
    n = game["n"]
    path = f"/Canvas/Games/{game['scene']}"
    plate = node("Plate", at(0, -PLATE_DROP, PLATE_W, PLATE_H, anchor=(0.5, 0)),
                 [image(f"btn_{game['plate']}")], [label(game["label"], 56, game["outline"])])
    children = [plate] + ([lock()] if game["locked"] else [])
    return node(game["scene"], at(x, y, CARD_W, CARD_H, anchor=TOP),
                [image(f"card_game{n}"),
                 {"type": "Button", "targetGraphic": f"{path}/Plate#Image",
                  "pressedSprite": f"btn_{game['plate']}_pressed",
                  "onClick": [call(LAUNCHER, "loadGame", n)]}],
                children)


def games():
    cards = [card(g, CARD_X * (-1 if i % 2 == 0 else 1), ROW_Y[i // 2]) for i, g in enumerate(GAMES)]
    return [node("Games", BODY, [], cards)]


def menu_canvas():
    return {"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": scenery() + title() + games() + top_bar()}


# ---------------------------------------------------------------- above the menu

def loading_cover():
    # The menu opens under the loading cover; while the screen has turned sideways for a game the plain
    # paper of the turn cover hides the menu, which is laid out upright, and takes every tap.
    return {"name": "LoadingCanvas",
            "components": [{"type": "Canvas", "sortingOrder": 50},
                           {"type": "TurnCover", "cover": "/LoadingCanvas/TurnCover"}],
            "children": [node("Loading", STRETCH,
                              [image("white", False),
                               {"type": "CanvasGroup", "interactable": False, "blocksRaycasts": False},
                               {"type": "Animator", "controller": "loading_cover"},
                               {"type": "HideLoadingImage", "showColor": "#FFF4DCFF"}]),
                         node("TurnCover", STRETCH, [image("white", color="#FFF4DCFF")], active=False)]}


def leave_card():
    def button(name, colour, value, x, back=False):
        components = [image(f"btn_{colour}"), {"type": "Button", "pressedSprite": f"btn_{colour}_pressed"}]
        if back:
            components.append(kit.back_key())
        return node(name, at(x, -190, 380, 150, anchor=kit.CENTRE), components,
                    [node("Label", dict(STRETCH, anchoredPosition=[0, 4]),
                          [text(value, 56, WHITE, outline=3, outlineColor=INK)])])

    card = node("LeaveCard", STRETCH, [image("dim", color=kit.DIM)], [
        node("Card", at(0, 0, 900, 640, anchor=kit.CENTRE), [image("panel_card")]),
        node("Picture", at(0, 250, 260, 260, anchor=kit.CENTRE), [image("九尾狐", False)]),
        node("Text", at(0, 20, 820, 120, anchor=kit.CENTRE), [text("要离开游戏吗？", 64)]),
        button("Yes", "orange", "离开", -210),
        # "No" is the friendly way, and the one the back key takes while the card is up.
        button("No", "green", "继续玩", 210, back=True),
    ], active=False)
    return {"name": "LeaveCanvas",
            "components": [{"type": "Canvas", "sortingOrder": LEAVE_ORDER},
                           {"type": "LeaveCard", "card": "/LeaveCanvas/LeaveCard",
                            "yesButton": "/LeaveCanvas/LeaveCard/Yes#Button",
                            "noButton": "/LeaveCanvas/LeaveCard/No#Button"}],
            "children": [card]}


def tap_sound():
    # The soft tap every press makes, on the menu's buttons and on the panels over it.
    return {"name": "TapSound", "components": [{"type": "TapSound", "clip": "tap"}]}


def launcher():
    buttons = [f"/Canvas/Games/{g['scene']}/Lock#ADButton" for g in GAMES if g["locked"]]
    return {"name": "GameInit",
            "components": [{"type": "gameInit", "rotationDelay": 0.3, "ADButtons": buttons}]}


def scene():
    # The chest module comes before the launcher: both start in the menu's first frame, in this order, and
    # the module must have read the host's advertising switch before the launcher asks for the chest.
    return {"orientation": "Portrait", "name": "Init",
            "nodes": [{"prefab": "AdService"}, {"prefab": "ExtraInfoModule"}, chest.module(**CHEST_SETTINGS),
                      launcher(), menu_canvas(), loading_cover(), chest.panels(), leave_card(),
                      {"prefab": parent_gate.NAME},
                      tap_sound()]}


if __name__ == "__main__":
    kit.write(OUT, scene())
