#!/usr/bin/env python3
"""Write content/scenes/Game2.json, the name quiz, laid out for landscape.

    python3 tools/scenes/game2.py

The board: the name to find on a plate at the top, ten portrait buttons in
two rows below it, hearts and the back button top left, the clock top right.
Over it at the start, the intro: a dimmed screen with a 3-2-1 and a hint to
turn the sound on. The ending panel dims everything and holds one card.
"""

import scene_kit as kit
from scene_kit import INK, STRETCH, WHITE, button, image, node, path, rect, text

OUT = kit.ROOT / "content" / "scenes" / "Game2.json"

# Button i is the answer to name i; the portraits' sprite names are the names.
CHARACTERS = ["九尾狐", "精卫", "应龙", "白泽", "烛龙", "毕方", "鲲", "夔", "陆吾", "文鳐鱼"]

OPTION_BROWN = "#874E32FF"

PICK = 320            # a portrait button, well above the 140 a finger needs
PICK_GAP = 40
ROW_Y = (660, 300)    # centres of the two rows, from the bottom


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


def board():
    board_path = kit.QUIZ_BOARD
    name_plate = node("NamePlate", rect((0.5, 1), pos=(0, -100), size=(760, 150)), [image("option_plate")], [
        node("Prompt", rect((0.04, 0.06), (0.34, 1)), [text("找一找", 52, OPTION_BROWN)]),
        node("CharacterName", rect((0.34, 0.06), (0.96, 1)), [text("", 92, INK, enabled=False)]),
        kit.speaker([board_path + "/NamePlate/CharacterName#Text"], auto=True,
                    prompt=board_path + "/NamePlate/Prompt#Text", place=kit.SPEAKER_BESIDE),
    ])
    timer = node("TimerPlate", rect((1, 1), pos=(-200, -95), size=(300, 130)), [image("timer_plate")], [
        node("CountDown", rect((0.3, 0), (1, 1), pos=(-10, 0)), [text("60 S", 56)]),
    ])
    options = node("Options", STRETCH, [], [option(i, n) for i, n in enumerate(CHARACTERS)])
    return node("Board", STRETCH, [], [name_plate, options, kit.quiz_hearts(), timer, kit.back_button()])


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
    # the pictures would lie half under the card; the name, hearts and clock stay in sight
    return kit.quiz_ending(CHARACTERS, "#1E6B3FFF", "#8A4A12FF", [kit.QUIZ_BOARD + "/Options"])


# ---------------------------------------------------------------- the game

def manager():
    # The game offers no help and reads no answer sprites: the help buttons and the three sprites stay unset,
    # the looks of right and wrong come from each picture's animator.
    board = kit.QUIZ_BOARD
    end = kit.QUIZ_ENDING + "/Card"
    return {
        "type": "AIGameManager2",
        "characterName": board + "/NamePlate/CharacterName",
        "optionButtons": [f"{board}/Options/Option{i}#Button" for i in range(len(CHARACTERS))],
        "backMenuBtn": board + "/BackButton#Button",
        "hearts": [f"{board}/Hearts/Heart{k}#Image" for k in range(3)],
        "lives": 3,
        "countDown": board + "/TimerPlate/CountDown#Text",
        "endingPanel": kit.QUIZ_ENDING,
        "restarBtn": end + "/RestartButton#Button",
        "menuBtn": end + "/MenuButton#Button",
        "endingContent": end + "/Message#Text",
        "countDownAnimator": path("Canvas", "Intro") + "#Animator",
        "soundImage": path("Canvas", "Intro", "SoundImage"),
    }


def scene():
    canvas = node("Canvas", STRETCH, [{"type": "Canvas"}], [
        node("Background", STRETCH, [image("bg_landscape", cover=True)]),
        board(), intro(), ending(),
    ])
    clock = kit.QUIZ_BOARD + "/TimerPlate/CountDown#Text"
    return {"orientation": kit.game(2)["orientation"], "nodes": [
        {"prefab": "AdService"}, {"prefab": "ExtraInfoModule"}, canvas,
        {"name": "GameManager", "active": True, "components": [manager()]},
        {"name": "AudioManager", "active": True, "components": [kit.answer_sounds()]},
        {"name": "Presentation", "components": kit.scene_sounds(clock)},
        kit.sideways_turn_cover(),
    ]}


if __name__ == "__main__":
    kit.write(OUT, scene())
