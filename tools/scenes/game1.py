#!/usr/bin/env python3
"""Write content/scenes/Game1.json, the picture quiz, laid out for landscape (1920x1080 reference units).

    python3 tools/scenes/game1.py

The board: the character's picture on the left, the ten name plates in two columns on the right; hearts
(each with its empty outline behind it, which stays where a heart was lost) and the back button top left,
the clock top centre, the three help buttons under the picture. The ending panel dims everything, puts
away what its card would half cover, and holds one card: stars and every character on a win, three empty
hearts when the lives ran out, a clock when the time ran out, the game's message and two buttons.
"""

import scene_kit as kit
from scene_kit import STRETCH, button, image, node, rect, text

OUT = kit.ROOT / "content" / "scenes" / "Game1.json"

# Button i is the answer to character i: the plates are never shuffled.
CHARACTERS = ["九尾狐", "精卫", "应龙", "白泽", "烛龙", "毕方", "鲲", "夔", "陆吾", "文鳐鱼"]

BOARD = kit.QUIZ_BOARD
ENDING = kit.QUIZ_ENDING


# ---------------------------------------------------------------- the board

def option(i, name):
    col, row = i % 2, i // 2
    pos = (1180 + col * 480, 812 - row * 176)
    return node(f"Option{i}", rect(pos=pos, size=(440, 140)), [
        image(f"plate_{name}", raycast=True, preserveAspect=False),
        button(disabledSprite=f"plate_{name}_right"),
        {"type": "Animator", "controller": "quiz_answer"},
    ])


def help_buttons():
    def one(name, sprite, x):
        return node(name, rect(pos=(x, 135), size=(176, 176)),
                    [image(sprite, raycast=True), button(sprite + "_pressed")])
    return node("Help", STRETCH, [], [one("AddHeart", "help_heart", 254), one("AddTime", "help_time", 470),
                                      one("RightAnswer", "help_answer", 686)])


def board():
    character = node("Character", rect(pos=(470, 560), size=(600, 600)),
                     [image(CHARACTERS[0], preserveAspect=True)])
    options = node("Options", STRETCH, [], [option(i, n) for i, n in enumerate(CHARACTERS)])
    timer = node("TimerPlate", rect((0.5, 1), pos=(0, -95), size=(300, 130)), [image("timer_plate")], [
        node("CountDown", rect((0.3, 0), (1, 1), pos=(-10, 0)), [text("60 S", 56)]),
    ])
    return node("Board", STRETCH, [], [character, options, kit.quiz_hearts(), help_buttons(), timer,
                                       kit.back_button()])


# ---------------------------------------------------------------- the ending

def ending():
    # the picture, the plates and the help buttons would lie half under the card; hearts and clock stay
    return kit.quiz_ending(CHARACTERS, "#0E4D2CFF", "#6B3208FF",
                           [BOARD + "/Character", BOARD + "/Options", BOARD + "/Help"])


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
        node("Background", STRETCH, [image("bg_landscape", cover=True)]),
        board(), ending(),
    ])
    return {"orientation": kit.game(1)["orientation"], "nodes": [
        {"prefab": "AdService"}, {"prefab": "ExtraInfoModule"}, canvas,
        {"name": "GameManager", "components": [manager()]},
        {"name": "AudioManager", "components": [kit.answer_sounds()]},
        {"name": "Presentation", "components": kit.scene_sounds(BOARD + "/TimerPlate/CountDown#Text")},
        kit.sideways_turn_cover(),
    ]}


if __name__ == "__main__":
    kit.write(OUT, scene())
