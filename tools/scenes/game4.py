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

import scene_kit as kit
from scene_kit import at, button, fill, image, node, text

OUT = kit.ROOT / "content" / "scenes" / "Game4.json"

MANAGER = "/QuizManager2#QuizManager2"
ORANGE = "#FF9A3CFF"
SKY = "#4DA3FFFF"
# White button labels keep 4.5 : 1 through a dark outline of their button's own colour family.
RIMS = {"green": "#1F6B2AFF", "blue": "#174F8CFF"}

# The rope's parent is scaled so that the three places the duel gives the marker (x = 75, 131, 187 in
# the parent) stand 196 units apart on the screen, the middle one on the screen's centre line.
TRACK_WIDTH = 262
TRACK_SCALE = 3.5
ARENA_Y = 1350
ROPE_Y = 1330


# ---------------------------------------------------------------- the board

def top_bar():
    plate = node("TimerPlate", at(0, -111, 300, 130, anchor=(0.5, 1)),
                 [image("timer_plate"), {"type": "Animator", "controller": "tug_countdown"}],
                 [node("Countdown", fill(40, 0, -100, 0), [text("10", 72, "#874E32FF")])])
    pause = node("PauseButton", at(-40, -40, 148, 148, anchor=(1, 1), pivot=(1, 1)),
                 [image("btn_pause", raycast=True), button("btn_pause_pressed", [kit.call(MANAGER, "pause")])])
    return [kit.duel_back_button(MANAGER), plate, pause]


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
             # left of the speaker: twelve characters a line
             [node("Question", fill(-80, 4, -230, -50), [text("", 60)]),
              # the question and its four options, with their letters
              kit.speaker(["/Canvas/Board/QuestionCard/Question#Text"],
                          [f"/Canvas/Board/Options/Row{k}/Plate{k}/Option#Text" for k in "ABCD"], auto=True)]),
        node("Options", fill(), [], [option_row(letter) for letter in "ABCD"]),
    ])


# ---------------------------------------------------------------- panels

def starter_panel():
    rules = "看题目，按右边蓝色的字母键。\n谁答对得多，绳子就往谁那边跑。\n先得5分就赢啦！"
    return kit.duel_starter_panel(MANAGER, "小狗和哈士奇拔河", rules, 840, RIMS)


def game_over_panel():
    won = node("Won", at(0, 270, 780, 520, anchor=kit.CENTRE),
               # on real time: the duel stands still at time scale 0 once it has ended
               [image("tug_won"), {"type": "Animator", "controller": "tug_cheer", "unscaledTime": True}],
               active=False)
    return kit.duel_end_panel(MANAGER, "/Canvas/Board/Scores/Left/ScorePlate/Score#Text",
                              "/Canvas/Board/Scores/Right/ScorePlate/Score#Text", won, RIMS)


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
        node("Background", fill(), [image("bg_tug", cover=True)]),
        board(),
        kit.duel_pause_panel(MANAGER, RIMS),
        starter_panel(),
        game_over_panel(),
    ])
    return {"orientation": kit.game(4)["orientation"], "nodes": [
        {"prefab": "AdService"},
        {"prefab": "ExtraInfoModule"},
        canvas,
        {"name": "QuizManager2", "components": [manager()]},
        kit.duel_pause_cover("/QuizManager2#QuizManager2"),
        {"name": "AudioManager", "components": [kit.answer_sounds()]},
        {"name": "Presentation", "components": kit.scene_sounds("/Canvas/Board/TopBar/TimerPlate/Countdown#Text")},
    ]}


if __name__ == "__main__":
    kit.write(OUT, scene())
