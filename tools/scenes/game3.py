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

import scene_kit as kit
from scene_kit import WHITE, at, button, fill, image, node, text

OUT = kit.ROOT / "content" / "scenes" / "Game3.json"

MANAGER = "/QuizManager#QuizManager"
# The rims that keep white labels readable on the shared button art, of the button's own colour family.
RIMS = {"green": "#0E4D2CFF", "blue": "#123F75FF"}

COLUMN_X = {"Left": 270, "Right": 810}
CARD_W = 520   # half the screen less a margin: a line holds eight characters at 60
STAGE_Y = 1290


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
             # the statement in the card's lower part (three lines at 60), its top right corner the speaker's
             [node("Question", fill(0, -65, -44, -206), [text("", 60)])]
             # the child's own statement can be heard
             + ([kit.speaker(["/Canvas/Board/Right/QuestionPlate/Question#Text"], auto=True)]
                if side == "Right" else [])),
        key(side, True),
        key(side, False),
    ])


def board():
    pause = node("PauseButton", at(-40, -40, 148, 148, anchor=(1, 1), pivot=(1, 1)),
                 [image("btn_pause", raycast=True), button("btn_pause_pressed", [kit.call(MANAGER, "pause")])])
    return node("Board", fill(), [{"type": "CanvasGroup"}], [
        column("Left", "小狗", "Dog"),
        column("Right", "哈士奇（你）", "Husky"),
        kit.duel_back_button(MANAGER),
        pause,
    ])


# ---------------------------------------------------------------- panels

def starter_panel():
    rules = "看你这边的题目：\n说得对，按对勾；\n说得不对，按叉。\n先得5分就赢啦！"
    return kit.duel_starter_panel(MANAGER, "小狗和哈士奇比一比", rules, 780, RIMS)


def game_over_panel():
    stars = [node(f"Star{k}", at(x, y, sz, sz, anchor=kit.CENTRE),
                  [image("star"), {"type": "Animator", "controller": "end_cheer", "unscaledTime": True}])
             for k, (x, y, sz) in enumerate(((-330, 440, 110), (330, 440, 110), (-360, 150, 90), (360, 150, 90)))]
    won = node("Won", fill(), [], [
        node("Picture", at(0, 270, 780, 520, anchor=kit.CENTRE),
             [image("tug_won"), {"type": "Animator", "controller": "tug_cheer", "unscaledTime": True}]),
        *stars,
    ], active=False)
    return kit.duel_end_panel(MANAGER, "/Canvas/Board/Left/ScorePlate/Score#Text",
                              "/Canvas/Board/Right/ScorePlate/Score#Text", won, RIMS)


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
        node("Background", fill(), [image("bg_duel", cover=True)]),
        board(),
        kit.duel_pause_panel(MANAGER, RIMS),
        starter_panel(),
        game_over_panel(),
    ])
    b = "/Canvas/Board/"
    return {"orientation": kit.game(3)["orientation"], "nodes": [
        {"prefab": "AdService"},
        {"prefab": "ExtraInfoModule"},
        canvas,
        {"name": "QuizManager", "components": [manager()]},
        kit.duel_pause_cover(),
        {"name": "AudioManager", "components": [kit.answer_sounds()]},
        {"name": "Presentation", "components": [
            {"type": "LeftAnswerLight", "duel": MANAGER, "question": b + "Left/QuestionPlate/Question#Text",
             "yes": b + "Left/Yes#Animator", "no": b + "Left/No#Animator"},
            *kit.scene_sounds(b + "Right/TimerPlate/Countdown#Text"),
        ]},
    ]}


if __name__ == "__main__":
    kit.write(OUT, scene())
