#!/usr/bin/env python3
"""Write content/scenes/Game3.json, the true/false duel (portrait, 1080x1920 reference units).

    python3 tools/scenes/game3.py

Two columns, the dog's (orange, left) and the player's husky (blue, right). From the top: the back button,
each side's name and the pause button; the scores; the animals, the husky with the tick or cross that pops up
over it for half a second after each tap; each side's clock on a dark plate (white digits, red in the last
three seconds, both readable); each side's statement on a rounded card; the tick and cross keys. The player's
pressed key bounces green or shakes vermilion; the dog's key lights up when the dog answers. Positions are
in the canvas's own space (anchored at its lower left corner, y up) unless a node says otherwise.
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
OUT = ROOT / "content" / "scenes" / "Game3.json"

INK = "#5B3A29FF"
WHITE = "#FFFFFFFF"
MANAGER = "/QuizManager#QuizManager"
# White button labels on the shared button art, with a dark rim of the button's own colour family.
GREEN_LABEL = {"color": WHITE, "outline": 5, "outlineColor": "#0E4D2CFF"}
BLUE_LABEL = {"color": WHITE, "outline": 5, "outlineColor": "#123F75FF"}

COLUMN_X = {"Left": 270, "Right": 810}
CARD_W = 520   # half the screen less a margin: a line holds eight characters at 60
STAGE_Y = 1290


def at(x, y, w, h, anchor=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def fill(dx=0, dy=0, dw=0, dh=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [dx, dy], "sizeDelta": [dw, dh]}


def node(name, rect, components=(), children=(), active=True):
    n = {"name": name, "active": active, "rect": rect, "components": list(components)}
    if children:
        n["children"] = list(children)
    return n


def image(sprite, color=WHITE, raycast=False, **extra):
    return {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast, **extra}


def text(value, size, color=INK, **extra):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter", **extra}


def call(method):
    return {"target": MANAGER, "method": method}


def button(pressed, *calls):
    b = {"type": "Button", "transition": "SpriteSwap", "pressedSprite": pressed}
    if calls:
        b["onClick"] = list(calls)
    return b


def back_button():
    # The same top-left place as in every game; the device's back key presses it.
    return node("BackButton", at(40, -40, 148, 148, anchor=(0, 1), pivot=(0, 1)),
                [image("btn_back", raycast=True), button("btn_back_pressed", call("Menu")), {"type": "BackKey"}])


def label_button(name, x, y, colour, label, method, back_key=False):
    style = GREEN_LABEL if colour == "green" else BLUE_LABEL
    comps = [image(f"btn_{colour}", raycast=True), button(f"btn_{colour}_pressed", call(method))]
    if back_key:
        comps.append({"type": "BackKey"})
    return node(name, at(x, y, 380, 150, anchor=(0.5, 0.5)), comps,
                [node("Label", fill(0, 4), [text(label, 56, **style)])])


def dim():
    return node("Dim", fill(), [image("dim", "#00000099", raycast=True)])


# ---------------------------------------------------------------- the board

def key(side, yes):
    """A tick or cross key with the rings its feedback lights: green for right, vermilion for wrong."""
    colour = "orange" if side == "Left" else "blue"
    sprite = f"btn_{'yes' if yes else 'no'}_{colour}"
    x = COLUMN_X[side] + (-132 if yes else 132)
    comps = [image(sprite, raycast=True), button(sprite + "_pressed")]
    if side == "Right":
        # before the animator, so the verdict shows in the frame of the tap
        comps.append({"type": "ScoreFeedback", "score": "/Canvas/Board/Right/ScorePlate/Score#Text",
                      "verdict": "/Canvas/Board/Right/Stage/Verdict#Animator"})
    comps.append({"type": "Animator", "controller": "duel_answer", "unscaledTime": True})
    return node("Yes" if yes else "No", at(x, 220, 226, 150), comps, [
        node("Glow", fill(0, 0, 30, 30), [image("pick_glow", "#FFFFFF00")]),
        node("Miss", fill(0, 0, 30, 30), [image("pick_miss", "#FFFFFF00")]),
    ])


def column(side, name, animal):
    x = COLUMN_X[side]
    name_x = {"Left": 330, "Right": 740}[side]
    stage_children = [node(animal, at(0, 10, 380, 380, anchor=(0.5, 0.5)),
                           [{"type": "Animator", "controller": animal.lower()}],
                           [node("Body", fill(), [image(animal.lower(), preserveAspect=True)])])]
    if side == "Right":
        # the verdict of the child's last tap, over the husky's head for half a second
        stage_children.append(node("Verdict", at(130, 170, 170, 170, anchor=(0.5, 0.5)),
                                   [{"type": "Animator", "controller": "verdict_pop", "unscaledTime": True}],
                                   [node("Right", fill(), [image("verdict_right", "#FFFFFF00")]),
                                    node("Wrong", fill(), [image("verdict_wrong", "#FFFFFF00")])]))
    return node(side, fill(), [], [
        node("Name", at(name_x, 1806, 300, 90), [text(name, 48)]),
        node("ScorePlate", at(x, 1665, 300, 130), [image("score_plate")],
             [node("Score", fill(40, 0, -100, 0), [text("0", 72)])]),
        node("Stage", at(x, STAGE_Y, 420, 420), [], stage_children),
        # white and red digits on a near-black plate: both read at 4.5 : 1 or better
        node("TimerPlate", at(x, 845, 300, 130), [image("timer_plate_night")],
             [node("Countdown", fill(40, 0, -100, 0),
                   [text("7", 72, WHITE), {"type": "Animator", "controller": "countdown"}])]),
        node("QuestionPlate", at(x, 555, CARD_W, 420), [image("question_card")],
             [node("Question", fill(0, 6, -44, -64), [text("", 60)])]),
        key(side, True),
        key(side, False),
    ])


def board():
    pause = node("PauseButton", at(-40, -40, 148, 148, anchor=(1, 1), pivot=(1, 1)),
                 [image("btn_pause", raycast=True), button("btn_pause_pressed", call("pause"))])
    return node("Board", fill(), [{"type": "CanvasGroup"}], [
        column("Left", "小狗", "Dog"),
        column("Right", "哈士奇（你）", "Husky"),
        back_button(),
        pause,
    ])


# ---------------------------------------------------------------- panels

def card(w, h, children, sprite="panel_card"):
    return node("Card", at(0, 0, w, h, anchor=(0.5, 0.5)), [image(sprite, raycast=True)], children)


def pause_panel():
    return node("PausePanel", fill(), [], [dim(), card(960, 720, [
        node("Title", at(0, 170, 780, 140, anchor=(0.5, 0.5)), [text("暂停中", 96)]),
        node("Hint", at(0, 30, 780, 110, anchor=(0.5, 0.5)), [text("休息一下，准备好了再继续", 48)]),
        label_button("ResumeButton", -210, -170, "green", "继续", "resume"),
        label_button("MenuButton", 210, -170, "blue", "返回菜单", "Menu", back_key=True),
    ])], active=False)


def starter_panel():
    rules = "看你这边的题目：\n说得对，按对勾；\n说得不对，按叉。\n先得5分就赢啦！"
    return node("StarterPanel", fill(), [], [dim(), back_button(), card(960, 720, [
        node("Title", at(0, 220, 900, 140, anchor=(0.5, 0.5)), [text("小狗和哈士奇比一比", 88)]),
        node("Rules", at(0, 20, 780, 260, anchor=(0.5, 0.5)), [text(rules, 48)]),
        label_button("StartButton", 0, -220, "green", "开始", "initGame"),
    ])])


def game_over_panel():
    # The card puts the board away while it is up (DuelEndCard.board): the child sees the result alone.
    score = node("FinalScore", at(0, -70, 800, 130, anchor=(0.5, 0.5)), [], [
        node("LeftName", at(-230, 0, 200, 100, anchor=(0.5, 0.5)), [text("小狗", 64)]),
        node("FinalLeft", at(-90, 0, 120, 130, anchor=(0.5, 0.5)), [text("0", 104, "#B0560EFF")]),
        node("Colon", at(0, 8, 60, 130, anchor=(0.5, 0.5)), [text(":", 96)]),
        node("FinalRight", at(90, 0, 120, 130, anchor=(0.5, 0.5)), [text("0", 104, "#1F64B8FF")]),
        node("RightName", at(230, 0, 200, 100, anchor=(0.5, 0.5)), [text("你", 64)]),
    ])
    stars = [node(f"Star{k}", at(x, y, sz, sz, anchor=(0.5, 0.5)),
                  [image("star"), {"type": "Animator", "controller": "end_cheer", "unscaledTime": True}])
             for k, (x, y, sz) in enumerate(((-330, 440, 110), (330, 440, 110), (-360, 150, 90), (360, 150, 90)))]
    p = "/Canvas/GameOverPanel/Card"
    return node("GameOverPanel", fill(), [
        {"type": "DuelEndCard", "leftScore": "/Canvas/Board/Left/ScorePlate/Score#Text",
         "rightScore": "/Canvas/Board/Right/ScorePlate/Score#Text",
         "finalLeft": p + "/FinalScore/FinalLeft#Text", "finalRight": p + "/FinalScore/FinalRight#Text",
         "wonLook": p + "/Won", "lostLook": p + "/Lost", "board": "/Canvas/Board",
         "wonSound": "win", "lostSound": "end"}
    ], [dim(), card(1000, 1500, [
        node("Result", at(0, 590, 900, 150, anchor=(0.5, 0.5)), [text("", 96)]),
        node("Won", fill(), [], [
            node("Picture", at(0, 270, 780, 520, anchor=(0.5, 0.5)),
                 [image("tug_won"), {"type": "Animator", "controller": "tug_cheer", "unscaledTime": True}]),
            *stars,
        ], active=False),
        node("Lost", at(0, 270, 780, 520, anchor=(0.5, 0.5)), [image("tug_lost")], active=False),
        score,
        node("Content", at(0, -290, 840, 220, anchor=(0.5, 0.5)), [text("", 56)]),
        label_button("RestartButton", -220, -560, "green", "再玩一次", "RestartGame"),
        label_button("MenuButton", 220, -560, "blue", "返回菜单", "Menu", back_key=True),
    ], sprite="tug_end_card")], active=False)


# ---------------------------------------------------------------- the scene

def manager():
    b = "/Canvas/Board/"
    return {"type": "QuizManager",
            "Question_L": b + "Left/QuestionPlate/Question#Text",
            "Question_R": b + "Right/QuestionPlate/Question#Text",
            "Score_R": b + "Right/ScorePlate/Score#Text",
            "Score_L": b + "Left/ScorePlate/Score#Text",
            "resultText": "/Canvas/GameOverPanel/Card/Result#Text",
            "contentText": "/Canvas/GameOverPanel/Card/Content#Text",
            "Yes_L": b + "Left/Yes#Button", "No_L": b + "Left/No#Button",
            "Yes_R": b + "Right/Yes#Button", "No_R": b + "Right/No#Button",
            "gameOverPanel": "/Canvas/GameOverPanel",
            "starterPanel": "/Canvas/StarterPanel",
            "questionCanvasGroup": "/Canvas/Board#CanvasGroup",
            "CountdownText_L": b + "Left/TimerPlate/Countdown#Text",
            "CountdownText_R": b + "Right/TimerPlate/Countdown#Text",
            "CountdownAnimator_L": b + "Left/TimerPlate/Countdown#Animator",
            "CountdownAnimator_R": b + "Right/TimerPlate/Countdown#Animator",
            "HuskyAnimator": b + "Right/Stage/Husky#Animator",
            "DogAnimator": b + "Left/Stage/Dog#Animator",
            "DOG": b + "Left/Stage/Dog",
            "HUSKY": b + "Right/Stage/Husky"}


def scene():
    canvas = node("Canvas", fill(), [{"type": "Canvas"}], [
        node("Background", fill(), [image("bg_duel")]),
        board(),
        pause_panel(),
        starter_panel(),
        game_over_panel(),
    ])
    b = "/Canvas/Board/"
    return {"orientation": "Portrait", "nodes": [
        {"prefab": "AdService"},
        {"prefab": "ExtraInfoModule"},
        canvas,
        {"name": "QuizManager", "components": [manager()]},
        {"name": "PauseCover", "components": [{"type": "PauseCover", "cover": "/Canvas/PausePanel",
                                               "gameOverPanel": "/Canvas/GameOverPanel"}]},
        {"name": "AudioManager", "components": [{"type": "AudioManager", "rightAnswerClip": "right",
                                                 "wrongAnswerClip": "wrong"}]},
        {"name": "Presentation", "components": [
            {"type": "LeftAnswerLight", "duel": MANAGER, "question": b + "Left/QuestionPlate/Question#Text",
             "yes": b + "Left/Yes#Animator", "no": b + "Left/No#Animator"},
            {"type": "TapSound", "clip": "tap"},
            {"type": "ClockTick", "clock": b + "Right/TimerPlate/Countdown#Text", "clip": "tick"},
        ]},
    ]}


def main():
    OUT.write_text(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(f"wrote {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
