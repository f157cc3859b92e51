#!/usr/bin/env python3
"""Write content/scenes/Game4.json, the tug-of-war duel (portrait, 1080x1920 reference units).

    python3 tools/scenes/game4.py

From the top: the back button, the clock and the pause button; each side's name, score and five-step bar;
the arena, where the dog and the husky hold the rope whose flag leans towards the side ahead; the numbered
question on its card; four rows, each an option between the dog's orange key and the player's blue key.
The dog's half of the screen is washed orange and the player's blue, so a child sees at once which keys are
theirs. Positions are in the canvas's own space (anchored at its lower left corner, y up) unless a node
says otherwise.
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
OUT = ROOT / "content" / "scenes" / "Game4.json"

INK = "#5B3A29FF"
MANAGER = "/QuizManager2#QuizManager2"
ORANGE = "#FF9A3CFF"
SKY = "#4DA3FFFF"
# White button labels keep 4.5 : 1 through a dark outline of their button's own colour family.
GREEN_LABEL = {"color": "#FFFFFFFF", "outline": 5, "outlineColor": "#1F6B2AFF"}
BLUE_LABEL = {"color": "#FFFFFFFF", "outline": 5, "outlineColor": "#174F8CFF"}

# The rope's parent is scaled so that the three places the duel gives the marker (x = 75, 131, 187 in
# the parent) stand 196 units apart on the screen, the middle one on the screen's centre line.
TRACK_WIDTH = 262
TRACK_SCALE = 3.5
ARENA_Y = 1350
ROPE_Y = 1330


def at(x, y, w, h, anchor=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def fill(dx=0, dy=0, dw=0, dh=0):
    """Stretched over the parent, moved by (dx, dy) and grown by (dw, dh)."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [dx, dy], "sizeDelta": [dw, dh]}


def node(name, rect, components=(), children=(), active=True):
    n = {"name": name, "active": active, "rect": rect, "components": list(components)}
    if children:
        n["children"] = list(children)
    return n


def image(sprite, color="#FFFFFFFF", raycast=False, **extra):
    return {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast, **extra}


def text(value, size, color=INK, align="MiddleCenter", **extra):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, **extra}


def call(method, target=MANAGER):
    return {"target": target, "method": method}


def button(pressed, *calls, **extra):
    b = {"type": "Button", "transition": "SpriteSwap", "pressedSprite": pressed, **extra}
    if calls:
        b["onClick"] = list(calls)
    return b


def back_button(name="BackButton"):
    # The same top-left place as in every game; the device's back key presses it.
    return node(name, at(40, -40, 148, 148, anchor=(0, 1), pivot=(0, 1)),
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

def top_bar():
    plate = node("TimerPlate", at(0, -111, 300, 130, anchor=(0.5, 1)),
                 [image("timer_plate"), {"type": "Animator", "controller": "tug_countdown"}],
                 [node("Countdown", fill(40, 0, -100, 0), [text("10", 72, "#874E32FF")])])
    pause = node("PauseButton", at(-40, -40, 148, 148, anchor=(1, 1), pivot=(1, 1)),
                 [image("btn_pause", raycast=True), button("btn_pause_pressed", call("pause"))])
    return [back_button(), plate, pause]


def side_scores(side, x, name, colour):
    bar = f"/Canvas/Board/Scores/{side}/Bar"
    return node(side, fill(), [], [
        node("Name", at(x, 1700, 420, 70), [text(name, 52)]),
        node("ScorePlate", at(x, 1610, 260, 110), [image("score_plate")],
             [node("Score", fill(40, 0, -100, 0), [text("0", 68)])]),
        node("Bar", at(x, 1522, 300, 48),
             [{"type": "Slider", "minValue": 0, "maxValue": 5, "value": 0, "fillRect": bar + "/Fill",
               "interactable": False}],
             [node("Back", fill(), [image("tug_bar_back")]),
              # inset so that the bar's rim hides the flat fill's square corners
              node("Fill", fill(0, 0, -24, -12), [image("white", colour)]),
              node("Frame", fill(), [image("tug_bar_frame")])]),
    ])


def arena():
    s = TRACK_SCALE
    marker = node("Marker", at(TRACK_WIDTH / 2, 0, 40, 40, anchor=(0, 0.5)), [], [
        node("Rope", at(0, 0, 1900 / s, 60 / s, anchor=(0.5, 0.5)), [image("tug_rope")]),
        # the knot sits on the rope, the pennant hangs below it
        node("Flag", at(0, -55 / s, 120 / s, 170 / s, anchor=(0.5, 0.5)), [image("tug_flag")]),
    ])
    track = node("RopeTrack", {**at(540, ROPE_Y, TRACK_WIDTH, 40), "scale": [s, s]}, [], [marker])
    return node("Arena", fill(), [{"type": "Animator", "controller": "tug_answer"}], [
        node("Ground", at(540, 1232, 1000, 90), [image("tug_ground")]),
        track,
        node("Dog", at(175, ARENA_Y, 280, 280), [image("dog", preserveAspect=True)]),
        node("Glow", at(905, ARENA_Y, 380, 380), [image("tug_glow", "#FFFFFF00")]),
        node("Husky", at(905, ARENA_Y, 280, 280), [],
             [node("Body", fill(), [image("husky", preserveAspect=True)])]),
        node("Stamp", at(705, 1430, 170, 170), [image("tug_stamp_right", "#FFFFFF00")]),
    ])


ROWS_Y = {"A": 776, "B": 564, "C": 352, "D": 140}


def option_row(letter):
    y = ROWS_Y[letter]
    low = letter.lower()
    return node(f"Row{letter}", fill(), [], [
        node(f"L{letter}", at(131, y, 180, 180),
             [image(f"tug_{low}_left", raycast=True), button(f"tug_{low}_left_pressed")]),
        node(f"Plate{letter}", at(540, y, 600, 180), [image("tug_option_plate")],
             # a dark rim keeps the right option's bright green readable on the cream plate
             [node("Option", fill(0, 4, -40, -20), [text("", 56, "#874E32FF", outline=2,
                                                            outlineColor="#3B2416FF")])]),
        node(f"R{letter}", at(949, y, 180, 180),
             [image(f"tug_{low}_right", raycast=True), button(f"tug_{low}_right_pressed")]),
    ])


def board():
    return node("Board", fill(), [], [
        node("TopBar", fill(), [], top_bar()),
        node("Scores", fill(), [], [side_scores("Left", 270, "小狗", ORANGE),
                                    side_scores("Right", 810, "哈士奇（你）", SKY)]),
        arena(),
        node("QuestionCard", at(540, 1035, 1000, 270), [image("tug_question_card")],
             [node("Question", fill(0, 4, -70, -50), [text("", 60)])]),
        node("Options", fill(), [], [option_row(letter) for letter in "ABCD"]),
    ])


# ---------------------------------------------------------------- panels

def card(sprite, w, h, children):
    return node("Card", at(0, 0, w, h, anchor=(0.5, 0.5)), [image(sprite, raycast=True)], children)


def pause_panel():
    return node("PausePanel", fill(), [], [dim(), card("panel_card", 960, 720, [
        node("Title", at(0, 170, 780, 140, anchor=(0.5, 0.5)), [text("暂停中", 96)]),
        node("Hint", at(0, 30, 780, 110, anchor=(0.5, 0.5)), [text("休息一下，准备好了再继续", 48)]),
        label_button("ResumeButton", -210, -170, "green", "继续", "resume"),
        label_button("MenuButton", 210, -170, "blue", "返回菜单", "Menu", back_key=True),
    ])], active=False)


def starter_panel():
    rules = "看题目，按右边蓝色的字母键。\n谁答对得多，绳子就往谁那边跑。\n先得5分就赢啦！"
    return node("StarterPanel", fill(), [], [dim(), back_button(), card("panel_card", 960, 720, [
        node("Title", at(0, 220, 900, 140, anchor=(0.5, 0.5)), [text("小狗和哈士奇拔河", 88)]),
        node("Rules", at(0, 20, 840, 260, anchor=(0.5, 0.5)), [text(rules, 48)]),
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
    return node("GameOverPanel", fill(), [
        {"type": "DuelEndCard", "leftScore": "/Canvas/Board/Scores/Left/ScorePlate/Score#Text",
         "rightScore": "/Canvas/Board/Scores/Right/ScorePlate/Score#Text",
         "finalLeft": "/Canvas/GameOverPanel/Card/FinalScore/FinalLeft#Text",
         "finalRight": "/Canvas/GameOverPanel/Card/FinalScore/FinalRight#Text",
         "wonLook": "/Canvas/GameOverPanel/Card/Won", "lostLook": "/Canvas/GameOverPanel/Card/Lost",
         "board": "/Canvas/Board", "wonSound": "win", "lostSound": "end"}
    ], [dim(), node("Card", at(0, 0, 1000, 1500, anchor=(0.5, 0.5)), [image("tug_end_card", raycast=True)], [
        node("Result", at(0, 590, 900, 150, anchor=(0.5, 0.5)), [text("", 96)]),
        node("Won", at(0, 270, 780, 520, anchor=(0.5, 0.5)),
             # on real time: the duel stands still at time scale 0 once it has ended
             [image("tug_won"), {"type": "Animator", "controller": "tug_cheer", "unscaledTime": True}],
             active=False),
        node("Lost", at(0, 270, 780, 520, anchor=(0.5, 0.5)), [image("tug_lost")], active=False),
        score,
        node("Content", at(0, -290, 840, 220, anchor=(0.5, 0.5)), [text("", 56)]),
        label_button("RestartButton", -220, -560, "green", "再玩一次", "RestartGame"),
        label_button("MenuButton", 220, -560, "blue", "返回菜单", "Menu", back_key=True),
    ])], active=False)


# ---------------------------------------------------------------- the scene

def manager():
    opts = "/Canvas/Board/Options/Row{0}"
    m = {"type": "QuizManager2",
         "QuestionText": "/Canvas/Board/QuestionCard/Question#Text",
         "Score_L": "/Canvas/Board/Scores/Left/ScorePlate/Score#Text",
         "Score_R": "/Canvas/Board/Scores/Right/ScorePlate/Score#Text",
         "LeftProgressBar": "/Canvas/Board/Scores/Left/Bar#Slider",
         "RightProgressBar": "/Canvas/Board/Scores/Right/Bar#Slider",
         "CountdownText": "/Canvas/Board/TopBar/TimerPlate/Countdown#Text",
         "CountdownAnimator": "/Canvas/Board/TopBar/TimerPlate#Animator"}
    for side in "LR":
        for letter in "ABCD":
            m[side + letter] = opts.format(letter) + f"/{side}{letter}#Button"
    for letter in "ABCD":
        m["Option" + letter] = opts.format(letter) + f"/Plate{letter}/Option#Text"
    m.update({"resultText": "/Canvas/GameOverPanel/Card/Result#Text",
              "contentText": "/Canvas/GameOverPanel/Card/Content#Text",
              "gameOverPanel": "/Canvas/GameOverPanel",
              "starterPanel": "/Canvas/StarterPanel",
              "AnswerAnimator": "/Canvas/Board/Arena#Animator",
              "tugWar": "/Canvas/Board/Arena/RopeTrack/Marker"})
    return m


def scene():
    canvas = node("Canvas", fill(), [{"type": "Canvas"}], [
        node("Background", fill(), [image("bg_tug")]),
        board(),
        pause_panel(),
        starter_panel(),
        game_over_panel(),
    ])
    return {"orientation": "Portrait", "nodes": [
        {"prefab": "AdService"},
        {"prefab": "ExtraInfoModule"},
        canvas,
        {"name": "QuizManager2", "components": [manager()]},
        {"name": "PauseCover", "components": [{"type": "PauseCover", "cover": "/Canvas/PausePanel",
                                               "gameOverPanel": "/Canvas/GameOverPanel"}]},
        {"name": "AudioManager", "components": [{"type": "AudioManager", "rightAnswerClip": "right",
                                                 "wrongAnswerClip": "wrong"}]},
        # a tap for every press, a tick for the clock's last five seconds, each on a voice of its own
        {"name": "Presentation", "components": [
            {"type": "TapSound", "clip": "tap"},
            {"type": "ClockTick", "clock": "/Canvas/Board/TopBar/TimerPlate/Countdown#Text", "clip": "tick"}]},
    ]}


def main():
    OUT.write_text(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(f"wrote {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
