#!/usr/bin/env python3
"""Write content/scenes/Game2.json, the name quiz, laid out for landscape.

    python3 tools/scenes/game2.py

The board: the name to find on a plate at the top, ten portrait buttons in
two rows below it, hearts and the back button top left, the clock top right.
Over it at the start, the intro: a dimmed screen with a 3-2-1 and a hint to
turn the sound on. The ending panel dims everything and holds one card.
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
OUT = ROOT / "content" / "scenes" / "Game2.json"

# Button i is the answer to name i; the portraits' sprite names are the names.
CHARACTERS = ["九尾狐", "精卫", "应龙", "白泽", "烛龙", "毕方", "鲲", "夔", "陆吾", "文鳐鱼"]

INK = "#5B3A29FF"
OPTION_BROWN = "#874E32FF"
WHITE = "#FFFFFFFF"

PICK = 320            # a portrait button, well above the 140 a finger needs
PICK_GAP = 40
ROW_Y = (660, 300)    # centres of the two rows, from the bottom


def rect(anchor_min=(0, 0), anchor_max=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


STRETCH = rect((0, 0), (1, 1))


def node(name, r=None, components=(), children=(), active=True):
    n = {"name": name, "active": active, "rect": r or STRETCH, "components": list(components)}
    if children:
        n["children"] = list(children)
    return n


def image(sprite, color=WHITE, raycast=False, **extra):
    return {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast, **extra}


def text(value, size, color=INK, **extra):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter", **extra}


def button(pressed=None):
    b = {"type": "Button", "transition": "SpriteSwap"}
    if pressed:
        b["pressedSprite"] = pressed
    return b


def path(*parts):
    return "/" + "/".join(parts)


# ---------------------------------------------------------------- the board

def option(i, name):
    col, row = i % 5, i // 5
    x = 960 + (col - 2) * (PICK + PICK_GAP)
    return node(f"Option{i}", rect(pos=(x, ROW_Y[row]), size=(PICK, PICK)), [
        image(name, raycast=True),
        button(),
        # before the animator, so that a verdict shows in the frame of the tap
        {"type": "ChoiceFeedback", "answeredMark": path("Canvas", "Board", "Options", f"Option{i}", "Done")},
        {"type": "Animator", "controller": "name_answer"},
    ], [
        node("Glow", rect((0.5, 0.5), size=(360, 360)), [image("pick_glow", "#FFFFFF00")]),
        node("Miss", rect((0.5, 0.5), size=(360, 360)), [image("pick_miss", "#FFFFFF00")]),
        node("Done", rect((1, 1), pos=(-30, -30), size=(110, 110)), [image("pick_done")], active=False),
    ])


def hearts():
    slots = []
    for k in range(3):
        at = rect((0, 1), pos=(270 + 120 * k, -114), size=(100, 100))
        # the outline stays where a heart was lost
        slots.append(node(f"Slot{k}", at, [image("heart_empty")]))
        slots.append(node(f"Heart{k}", at, [image("heart")]))
    return node("Hearts", STRETCH, [], slots)


def board():
    name_plate = node("NamePlate", rect((0.5, 1), pos=(0, -100), size=(760, 150)), [image("option_plate")], [
        node("Prompt", rect((0.04, 0.06), (0.34, 1)), [text("找一找", 52, OPTION_BROWN)]),
        node("CharacterName", rect((0.34, 0.06), (0.96, 1)), [text("", 92, INK, enabled=False)]),
    ])
    timer = node("TimerPlate", rect((1, 1), pos=(-200, -95), size=(300, 130)), [image("timer_plate")], [
        node("CountDown", rect((0.3, 0), (1, 1), pos=(-10, 0)), [text("60 S", 56)]),
    ])
    back = node("BackButton", rect((0, 1), pos=(40, -40), size=(148, 148), pivot=(0, 1)),
                [image("btn_back", raycast=True), button(pressed="btn_back_pressed"), {"type": "BackKey"}])
    options = node("Options", STRETCH, [], [option(i, n) for i, n in enumerate(CHARACTERS)])
    return node("Board", STRETCH, [], [name_plate, options, hearts(), timer, back])


# ---------------------------------------------------------------- the intro

def intro():
    digits = [node(name, STRETCH, [text(str(n), 320, INK, outline=6, outlineColor=WHITE)])
              for name, n in (("Three", 3), ("Two", 2), ("One", 1))]
    plate = node("Plate", rect((0.5, 0.5), pos=(0, 70), size=(540, 540)), [image("count_plate")], digits)
    sound = node("SoundImage", rect((0.5, 0.5), pos=(0, -340), size=(640, 140)), [image("option_plate")], [
        node("Icon", rect((0, 0.5), pos=(90, 0), size=(110, 110)), [image("speaker")]),
        node("Hint", rect((0.2, 0), (0.96, 1)), [text("打开声音更好玩", 52, INK)]),
    ])
    return node("Intro", STRETCH, [{"type": "Animator", "controller": "name_intro"}], [
        # covers the board: nothing on it can be pressed before the game begins
        node("Dim", STRETCH, [image("dim", "#00000080", raycast=True)]),
        plate, sound,
    ])


# ---------------------------------------------------------------- the ending

def ending():
    stars = [node(f"Star{k}", rect((0.5, 0.5), pos=(x, 225), size=(sz, sz)),
                  [image("star"), {"type": "Animator", "controller": "end_cheer"}])
             for k, (x, sz) in enumerate(((-170, 110), (0, 140), (170, 110)))]
    # everyone the child found, in a row under the stars
    found = [node(f"Found{i}", rect((0.5, 0.5), pos=((i - 4.5) * 78, 100), size=(70, 70)), [image(name)])
             for i, name in enumerate(CHARACTERS)]
    empty = [node(f"Empty{k}", rect((0.5, 0.5), pos=(x, 160), size=(120, 120)), [image("heart_empty")])
             for k, x in enumerate((-140, 0, 140))]
    look = node("Look", STRETCH, [], [
        node("Won", STRETCH, [], stars + found, active=False),
        node("OutOfLives", STRETCH, [], empty, active=False),
        node("OutOfTime", rect((0.5, 0.5), pos=(0, 160), size=(150, 150)), [image("end_clock")], active=False),
    ])

    def card_button(name, sprite, x, label, outline, back=False):
        comps = [image(sprite, raycast=True), button(pressed=sprite + "_pressed")]
        if back:
            comps.append({"type": "BackKey"})
        return node(name, rect((0.5, 0.5), pos=(x, -190), size=(380, 140)), comps, [
            node("Label", STRETCH, [text(label, 52, WHITE, outline=4, outlineColor=outline)])])

    card = node("Card", rect((0.5, 0.5), size=(900, 640)), [image("panel_card", raycast=True)], [
        look,
        node("Message", rect((0.5, 0.5), pos=(0, -25), size=(800, 130)), [text("", 56)]),
        card_button("RestartButton", "btn_green", -210, "再玩一次", "#1E6B3FFF"),
        card_button("MenuButton", "btn_orange", 210, "返回菜单", "#8A4A12FF", back=True),
    ])
    p = path("Canvas", "EndingPanel")
    look_component = {
        "type": "QuizEndingLook",
        "message": p + "/Card/Message#Text",
        "hearts": [path("Canvas", "Board", "Hearts", f"Heart{k}") + "#Image" for k in range(3)],
        "won": p + "/Card/Look/Won",
        "outOfLives": p + "/Card/Look/OutOfLives",
        "outOfTime": p + "/Card/Look/OutOfTime",
        # the pictures would lie half under the card; the name, hearts and clock stay in sight
        "hiddenBehind": [path("Canvas", "Board", "Options")],
        "wonSound": "win",
        "lostSound": "end",
    }
    return node("EndingPanel", STRETCH, [look_component], [
        node("Dim", STRETCH, [image("dim", "#00000099", raycast=True)]),
        card,
    ], active=False)


# ---------------------------------------------------------------- the game

def manager():
    # The game offers no help and reads no answer sprites: the help buttons and the three sprites stay unset,
    # the looks of right and wrong come from each picture's animator.
    board_path = path("Canvas", "Board")
    end = path("Canvas", "EndingPanel", "Card")
    return node("GameManager", None, [{
        "type": "AIGameManager2",
        "characterName": board_path + "/NamePlate/CharacterName",
        "optionButtons": [f"{board_path}/Options/Option{i}#Button" for i in range(len(CHARACTERS))],
        "backMenuBtn": board_path + "/BackButton#Button",
        "hearts": [f"{board_path}/Hearts/Heart{k}#Image" for k in range(3)],
        "lives": 3,
        "countDown": board_path + "/TimerPlate/CountDown#Text",
        "endingPanel": path("Canvas", "EndingPanel"),
        "restarBtn": end + "/RestartButton#Button",
        "menuBtn": end + "/MenuButton#Button",
        "endingContent": end + "/Message#Text",
        "countDownAnimator": path("Canvas", "Intro") + "#Animator",
        "soundImage": path("Canvas", "Intro", "SoundImage"),
    }])


def scene():
    canvas = node("Canvas", STRETCH, [{"type": "Canvas"}], [
        node("Background", STRETCH, [image("bg_landscape")]),
        board(), intro(), ending(),
    ])
    sounds = {"name": "AudioManager", "active": True, "components": [
        {"type": "AudioManager", "rightAnswerClip": "right", "wrongAnswerClip": "wrong"}]}
    # a tap for every press, a tick for the clock's last five seconds, each on a voice of its own
    presentation = {"name": "Presentation", "components": [
        {"type": "TapSound", "clip": "tap"},
        {"type": "ClockTick", "clock": path("Canvas", "Board", "TimerPlate", "CountDown") + "#Text", "clip": "tick"}]}
    game = manager()
    del game["rect"]
    return {"orientation": "LandscapeLeft",
            "nodes": [{"prefab": "AdService"}, {"prefab": "ExtraInfoModule"}, canvas, game, sounds, presentation]}


if __name__ == "__main__":
    OUT.write_text(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(OUT.relative_to(ROOT))
