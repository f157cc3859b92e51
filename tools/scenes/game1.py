#!/usr/bin/env python3
"""Write content/scenes/Game1.json, the picture quiz, laid out for landscape (1920x1080 reference units).

    python3 tools/scenes/game1.py

The board: the character's picture on the left, the ten name plates in two columns on the right; hearts
(each with its empty outline behind it, which stays where a heart was lost) and the back button top left,
the clock top centre, the three help buttons under the picture. The ending panel dims everything, puts
away what its card would half cover, and holds one card: stars and every character on a win, three empty
hearts when the lives ran out, a clock when the time ran out, the game's message and two buttons.
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
OUT = ROOT / "content" / "scenes" / "Game1.json"

# Button i is the answer to character i: the plates are never shuffled.
CHARACTERS = ["九尾狐", "精卫", "应龙", "白泽", "烛龙", "毕方", "鲲", "夔", "陆吾", "文鳐鱼"]

INK = "#5B3A29FF"
WHITE = "#FFFFFFFF"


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


def button(**extra):
    return {"type": "Button", "transition": "SpriteSwap", **extra}


def path(*parts):
    return "/" + "/".join(parts)


BOARD = path("Canvas", "Board")
ENDING = path("Canvas", "EndingPanel")


# ---------------------------------------------------------------- the board

def option(i, name):
    col, row = i % 2, i // 2
    pos = (1180 + col * 480, 812 - row * 176)
    return node(f"Option{i}", rect(pos=pos, size=(440, 140)), [
        image(f"plate_{name}", raycast=True, preserveAspect=False),
        button(disabledSprite=f"plate_{name}_right"),
        {"type": "Animator", "controller": "quiz_answer"},
    ])


def hearts():
    slots = []
    for k in range(3):
        at = rect((0, 1), pos=(270 + 120 * k, -114), size=(100, 100))
        # the outline stays where a heart was lost
        slots.append(node(f"Slot{k}", at, [image("heart_empty")]))
        slots.append(node(f"Heart{k}", at, [image("heart")]))
    return node("Hearts", STRETCH, [], slots)


def help_buttons():
    def one(name, sprite, x):
        return node(name, rect(pos=(x, 135), size=(176, 176)),
                    [image(sprite, raycast=True), button(pressedSprite=sprite + "_pressed")])
    return node("Help", STRETCH, [], [one("AddHeart", "help_heart", 254), one("AddTime", "help_time", 470),
                                      one("RightAnswer", "help_answer", 686)])


def board():
    character = node("Character", rect(pos=(470, 560), size=(600, 600)),
                     [image(CHARACTERS[0], preserveAspect=True)])
    options = node("Options", STRETCH, [], [option(i, n) for i, n in enumerate(CHARACTERS)])
    timer = node("TimerPlate", rect((0.5, 1), pos=(0, -95), size=(300, 130)), [image("timer_plate")], [
        node("CountDown", rect((0.3, 0), (1, 1), pos=(-10, 0)), [text("60 S", 56)]),
    ])
    back = node("BackButton", rect((0, 1), pos=(40, -40), size=(148, 148), pivot=(0, 1)),
                [image("btn_back", raycast=True), button(pressedSprite="btn_back_pressed"), {"type": "BackKey"}])
    return node("Board", STRETCH, [], [character, options, hearts(), help_buttons(), timer, back])


# ---------------------------------------------------------------- the ending

def ending():
    stars = [node(f"Star{k}", rect((0.5, 0.5), pos=(x, 225), size=(sz, sz)),
                  [image("star"), {"type": "Animator", "controller": "end_cheer"}])
             for k, (x, sz) in enumerate(((-170, 110), (0, 140), (170, 110)))]
    # everyone the child recognised, in a row under the stars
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
        comps = [image(sprite, raycast=True), button(pressedSprite=sprite + "_pressed")]
        if back:
            comps.append({"type": "BackKey"})
        return node(name, rect((0.5, 0.5), pos=(x, -190), size=(380, 140)), comps, [
            node("Label", STRETCH, [text(label, 52, WHITE, outline=4, outlineColor=outline)])])

    card = node("Card", rect((0.5, 0.5), size=(900, 640)), [image("panel_card", raycast=True)], [
        look,
        node("Message", rect((0.5, 0.5), pos=(0, -25), size=(800, 130)), [text("", 56)]),
        card_button("RestartButton", "btn_green", -210, "再玩一次", "#0E4D2CFF"),
        card_button("MenuButton", "btn_orange", 210, "返回菜单", "#6B3208FF", back=True),
    ])
    look_component = {
        "type": "QuizEndingLook",
        "message": ENDING + "/Card/Message#Text",
        "hearts": [f"{BOARD}/Hearts/Heart{k}#Image" for k in range(3)],
        "won": ENDING + "/Card/Look/Won",
        "outOfLives": ENDING + "/Card/Look/OutOfLives",
        "outOfTime": ENDING + "/Card/Look/OutOfTime",
        # the picture, the plates and the help buttons would lie half under the card; hearts and clock stay
        "hiddenBehind": [BOARD + "/Character", BOARD + "/Options", BOARD + "/Help"],
        "wonSound": "win",
        "lostSound": "end",
    }
    return node("EndingPanel", STRETCH, [look_component], [
        node("Dim", STRETCH, [image("dim", "#00000099", raycast=True)]),
        card,
    ], active=False)


# ---------------------------------------------------------------- the game

def manager():
    end = ENDING + "/Card"
    return {
        "type": "AIGameManager",
        "characterList": CHARACTERS,
        "characterSprite": BOARD + "/Character",
        "optionButtons": [f"{BOARD}/Options/Option{i}#Button" for i in range(len(CHARACTERS))],
        "defaultAnswerBG": [f"plate_{n}" for n in CHARACTERS],
        "rightAnswerBG": [f"plate_{n}_right" for n in CHARACTERS],
        "backMenuBtn": BOARD + "/BackButton#Button",
        "hearts": [f"{BOARD}/Hearts/Heart{k}#Image" for k in range(3)],
        "lives": 3,
        "addHeart": BOARD + "/Help/AddHeart#Button",
        "addTime": BOARD + "/Help/AddTime#Button",
        "rightAnswer": BOARD + "/Help/RightAnswer#Button",
        "countDown": BOARD + "/TimerPlate/CountDown#Text",
        "endingPanel": ENDING,
        "restarBtn": end + "/RestartButton#Button",
        "menuBtn": end + "/MenuButton#Button",
        "endingContent": end + "/Message#Text",
    }


def scene():
    canvas = node("Canvas", STRETCH, [{"type": "Canvas"}], [
        node("Background", STRETCH, [image("bg_landscape")]),
        board(), ending(),
    ])
    return {"orientation": "LandscapeLeft", "nodes": [
        {"prefab": "AdService"}, {"prefab": "ExtraInfoModule"}, canvas,
        {"name": "GameManager", "components": [manager()]},
        {"name": "AudioManager", "components": [
            {"type": "AudioManager", "rightAnswerClip": "right", "wrongAnswerClip": "wrong"}]},
        {"name": "Presentation", "components": [
            {"type": "TapSound", "clip": "tap"},
            {"type": "ClockTick", "clock": BOARD + "/TimerPlate/CountDown#Text", "clip": "tick"},
        ]},
    ]}


if __name__ == "__main__":
    OUT.write_text(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(OUT.relative_to(ROOT))
