"""The building blocks every scene and prefab generator in this folder shares.

A generator imports this module (`import scene_kit as kit`; run as a script, its own folder is on the path)
and keeps only what is its screen's own: the layout, the texts, its game's fields. Two kinds of node are
written: `node` spells out every key (the games' scenes), `sparse_node` only those given, with `active`
only for a node that starts hidden (the menu, the chest and the two prefabs); both read the same.
"""

import json
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


# ---------------------------------------------------------------- the games

GAME_TABLE = ROOT / "game" / "menu" / "game_table.h"
_GAME_ROW = re.compile(r'^\s*\{\s*(\d+),\s*"(\w+)",\s*engine::ScreenOrientation::(\w+),\s*"(\w+)",\s*"([^"]*)",'
                       r'\s*"([^"]*)",\s*(true|false),\s*"([^"]*)"\s*\},', re.M)


def games():
    """The rows of the game's one table of games (game/menu/game_table.h), in its order: each a dict with
    n, scene, orientation, manager, card, lock (the store key a video unlocks it under, or ""), starter (a round
    waits on its starter panel) and title."""
    rows = [{"n": int(n), "scene": scene, "orientation": orientation, "manager": manager, "card": card, "lock": lock,
             "starter": starter == "true", "title": title}
            for n, scene, orientation, manager, card, lock, starter, title in
            _GAME_ROW.findall(GAME_TABLE.read_text("utf-8"))]
    if not rows:
        raise SystemExit(f"{GAME_TABLE}: no rows of the games table could be read")
    return rows


def game(n):
    """The table's row of game n."""
    for g in games():
        if g["n"] == n:
            return g
    raise SystemExit(f"{GAME_TABLE}: there is no game {n}")

INK = "#5B3A29FF"
WHITE = "#FFFFFFFF"
DIM = "#00000099"   # the dim under every card: black at 60 %, the screen beneath in sight but out of reach


# ---------------------------------------------------------------- rectangles

CENTRE = (0.5, 0.5)


def rect(anchor=(0, 0), anchor_max=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    """A RectTransform's fields; anchor_max defaults to anchor, and pivot None leaves the loader's centre."""
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    r["anchoredPosition"] = list(pos)
    r["sizeDelta"] = list(size)
    return r


def at(x, y, w, h, anchor=(0, 0), pivot=(0.5, 0.5)):
    """A w x h rectangle at (x, y) from one anchor point of the parent."""
    return rect(anchor, None, (x, y), (w, h), pivot)


def fill(dx=0, dy=0, dw=0, dh=0):
    """Stretched over the parent, moved by (dx, dy) and grown by (dw, dh)."""
    return rect((0, 0), (1, 1), (dx, dy), (dw, dh))


def centred(pos=(0, 0), size=(0, 0)):
    """A rectangle placed from the parent's centre, with the loader's pivot (its own centre)."""
    return rect(CENTRE, None, pos, size, None)


STRETCH = fill()
# The same rectangle with only the keys that differ from the loader's defaults.
STRETCH_SPARSE = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}

# Where every screen has its way back: the top-left corner, a 148-unit button 40 units from the edges.
BACK_PLACE = at(40, -40, 148, 148, anchor=(0, 1), pivot=(0, 1))


# ---------------------------------------------------------------- nodes and components

def node(name, r=None, components=(), children=(), active=True):
    n = {"name": name, "active": active, "rect": r or STRETCH, "components": list(components)}
    if children:
        n["children"] = list(children)
    return n


def sparse_node(name, r=None, components=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if r is not None:
        n["rect"] = r
    if components is not None:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def path(*parts):
    return "/" + "/".join(parts)


def component(kind, **fields):
    """Any component, its fields in the order given."""
    return {"type": kind, **fields}


def image(sprite, color=WHITE, raycast=False, **extra):
    return {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast, **extra}


def image_sparse(sprite, raycast=True, **extra):
    """An Image whose colour, unless given, is the loader's white."""
    return {"type": "Image", "sprite": sprite, "raycastTarget": raycast, **extra}


def text(value, size, color=INK, align="MiddleCenter", **extra):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, **extra}


def text_node(name, value, size, r, color=INK, align="MiddleCenter", **extra):
    """A label of its own: a sparse node holding one text."""
    return sparse_node(name, r, [text(value, size, color, align, **extra)])


def call(target, method, arg=None):
    """A scene-bound click listener: METHOD (with ARG) of the component at TARGET."""
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(pressed=None, calls=(), **extra):
    """A button that swaps to its pressed sprite, with the listeners its scene binds."""
    b = {"type": "Button", "transition": "SpriteSwap"}
    if pressed:
        b["pressedSprite"] = pressed
    b.update(extra)
    if calls:
        b["onClick"] = list(calls)
    return b


def back_key():
    """Marks the button that the device's back key presses on its screen."""
    return {"type": "BackKey"}


def back_button(calls=(), name="BackButton"):
    """A game's way back, in the same place on every screen; the device's back key presses it."""
    return node(name, BACK_PLACE, [image("btn_back", raycast=True), button("btn_back_pressed", calls), back_key()])


def dim(color=DIM):
    """A full-screen dim that takes every tap meant for what lies under it."""
    return node("Dim", STRETCH, [image("dim", color, raycast=True)])


def label_button(name, r, colour, label, rim, calls=(), back=False, size=56, outline=5, rise=4):
    """A coloured button (btn_<colour>) with a white label, kept readable by a rim of the button's own hue."""
    comps = [image(f"btn_{colour}", raycast=True), button(f"btn_{colour}_pressed", calls)]
    if back:
        comps.append(back_key())
    return node(name, r, comps, [node("Label", fill(0, rise), [text(label, size, WHITE, outline=outline,
                                                                     outlineColor=rim)])])


def scene_sounds(clock):
    """A tap for every press and a tick for the clock's last seconds, each on a voice of its own."""
    return [component("TapSound", clip="tap"), component("ClockTick", clock=clock, clip="tick")]


def answer_sounds():
    return component("AudioManager", rightAnswerClip="right", wrongAnswerClip="wrong")


# ---------------------------------------------------------------- reading aloud

# Every speaker sits in the same corner of what it reads, the top-right, 10 units in from the card's rim
# (a plate too low to hold it has it just outside its right end, its top level with the plate's).
SPEAKER = 148
SPEAKER_IN = at(-10, -10, SPEAKER, SPEAKER, anchor=(1, 1), pivot=(1, 1))
SPEAKER_BESIDE = at(32, 0, SPEAKER, SPEAKER, anchor=(1, 1), pivot=(0, 1))


def speaker(texts, options=(), auto=False, prompt=None, place=SPEAKER_IN, name="Speaker"):
    """The round speaker button in the top-right corner of its parent (the card or plate it reads): a tap
    reads `texts` and then `options` with their letters, `prompt` before them when they hold something;
    with `auto`, each new text is read by itself while the menu's 自动朗读 switch is on."""
    read = {"type": "ReadAloud", "texts": list(texts), "options": list(options), "autoRead": auto}
    if prompt:
        read["prompt"] = prompt
    return node(name, place, [image("btn_speak", raycast=True), button("btn_speak_pressed"), read])


# ---------------------------------------------------------------- what the two character quizzes share

QUIZ_BOARD = path("Canvas", "Board")
QUIZ_ENDING = path("Canvas", "EndingPanel")


def quiz_hearts():
    slots = []
    for k in range(3):
        place = rect((0, 1), pos=(270 + 120 * k, -114), size=(100, 100))
        # the outline stays where a heart was lost
        slots.append(node(f"Slot{k}", place, [image("heart_empty")]))
        slots.append(node(f"Heart{k}", place, [image("heart")]))
    return node("Hearts", STRETCH, [], slots)


def quiz_ending(characters, restart_rim, menu_rim, hidden_behind):
    """The ending panel: a dim and one card with stars and every character on a win, three empty hearts when
    the lives ran out, a clock when the time ran out, the game's message and two buttons. While it is up it
    hides `hidden_behind`, what the card would half cover."""
    stars = [node(f"Star{k}", rect(CENTRE, pos=(x, 225), size=(sz, sz)),
                  [image("star"), component("Animator", controller="end_cheer")])
             for k, (x, sz) in enumerate(((-170, 110), (0, 140), (170, 110)))]
    # every character of the game, in a row under the stars
    found = [node(f"Found{i}", rect(CENTRE, pos=((i - 4.5) * 78, 100), size=(70, 70)), [image(name)])
             for i, name in enumerate(characters)]
    empty = [node(f"Empty{k}", rect(CENTRE, pos=(x, 160), size=(120, 120)), [image("heart_empty")])
             for k, x in enumerate((-140, 0, 140))]
    look = node("Look", STRETCH, [], [
        node("Won", STRETCH, [], stars + found, active=False),
        node("OutOfLives", STRETCH, [], empty, active=False),
        node("OutOfTime", rect(CENTRE, pos=(0, 160), size=(150, 150)), [image("end_clock")], active=False),
    ])

    def card_button(name, colour, x, label, rim, back=False):
        return label_button(name, rect(CENTRE, pos=(x, -190), size=(380, 140)), colour, label, rim, back=back,
                            size=52, outline=4, rise=0)

    card = node("Card", rect(CENTRE, size=(900, 640)), [image("panel_card", raycast=True)], [
        look,
        node("Message", rect(CENTRE, pos=(0, -25), size=(800, 130)), [text("", 56)]),
        card_button("RestartButton", "green", -210, "再玩一次", restart_rim),
        card_button("MenuButton", "orange", 210, "返回菜单", menu_rim, back=True),
        speaker([QUIZ_ENDING + "/Card/Message#Text"]),
    ])
    look_component = {
        "type": "QuizEndingLook",
        "message": QUIZ_ENDING + "/Card/Message#Text",
        "hearts": [f"{QUIZ_BOARD}/Hearts/Heart{k}#Image" for k in range(3)],
        "won": QUIZ_ENDING + "/Card/Look/Won",
        "outOfLives": QUIZ_ENDING + "/Card/Look/OutOfLives",
        "outOfTime": QUIZ_ENDING + "/Card/Look/OutOfTime",
        "hiddenBehind": list(hidden_behind),
        "wonSound": "win",
        "lostSound": "end",
    }
    return node("EndingPanel", STRETCH, [look_component], [dim(), card], active=False)


# ---------------------------------------------------------------- what the two duels share

def duel_card(w, h, children, sprite="panel_card"):
    return node("Card", at(0, 0, w, h, anchor=CENTRE), [image(sprite, raycast=True)], children)


def duel_button(name, x, y, colour, label, rims, calls, back=False):
    return label_button(name, at(x, y, 380, 150, anchor=CENTRE), colour, label, rims[colour], calls, back)


def duel_back_button(manager):
    return back_button([call(manager, "Menu")])


def duel_pause_panel(manager, rims):
    return node("PausePanel", fill(), [], [dim(), duel_card(960, 720, [
        node("Title", at(0, 170, 780, 140, anchor=CENTRE), [text("暂停中", 96)]),
        node("Hint", at(0, 30, 780, 110, anchor=CENTRE), [text("休息一下，准备好了再继续", 48)]),
        duel_button("ResumeButton", -210, -170, "green", "继续", rims, [call(manager, "resume")]),
        duel_button("MenuButton", 210, -170, "blue", "返回菜单", rims, [call(manager, "Menu")], back=True),
    ])], active=False)


def duel_starter_panel(manager, title, rules, rules_width, rims):
    return node("StarterPanel", fill(), [], [dim(), duel_back_button(manager), duel_card(960, 720, [
        node("Title", at(0, 220, 900, 140, anchor=CENTRE), [text(title, 88)]),
        node("Rules", at(0, 20, rules_width, 260, anchor=CENTRE), [text(rules, 48)]),
        duel_button("StartButton", 0, -220, "green", "开始", rims, [call(manager, "initGame")]),
    ])])


def duel_pause_cover(duel=None):
    """Shows the pause panel while the duel stands still and is not over (a video outcome takes it down).
    `duel`: a duel that stops game time when it ends (the tug-of-war's), so an ended game shows no panel."""
    cover = {"type": "PauseCover", "cover": "/Canvas/PausePanel", "gameOverPanel": "/Canvas/GameOverPanel"}
    if duel:
        cover["duel"] = duel
    return {"name": "PauseCover", "components": [cover]}


def duel_end_panel(manager, left_score, right_score, won, rims):
    """The end card: the result, `won` (shown on a win) or the dog with the cup, the final score, the message,
    and the ways to play again or back to the menu. The card puts the board away while it is up
    (DuelEndCard.board): the child sees the result alone."""
    score = node("FinalScore", at(0, -70, 800, 130, anchor=CENTRE), [], [
        node("LeftName", at(-230, 0, 200, 100, anchor=CENTRE), [text("小狗", 64)]),
        node("FinalLeft", at(-90, 0, 120, 130, anchor=CENTRE), [text("0", 104, "#B0560EFF")]),
        node("Colon", at(0, 8, 60, 130, anchor=CENTRE), [text(":", 96)]),
        node("FinalRight", at(90, 0, 120, 130, anchor=CENTRE), [text("0", 104, "#1F64B8FF")]),
        node("RightName", at(230, 0, 200, 100, anchor=CENTRE), [text("你", 64)]),
    ])
    p = "/Canvas/GameOverPanel/Card"
    end_card = {"type": "DuelEndCard", "leftScore": left_score, "rightScore": right_score,
                "finalLeft": p + "/FinalScore/FinalLeft#Text", "finalRight": p + "/FinalScore/FinalRight#Text",
                "wonLook": p + "/Won", "lostLook": p + "/Lost", "board": "/Canvas/Board",
                "wonSound": "win", "lostSound": "end"}
    return node("GameOverPanel", fill(), [end_card], [dim(), duel_card(1000, 1500, [
        node("Result", at(0, 590, 900, 150, anchor=CENTRE), [text("", 96)]),
        won,
        node("Lost", at(0, 270, 780, 520, anchor=CENTRE), [image("tug_lost")], active=False),
        score,
        node("Content", at(0, -290, 840, 220, anchor=CENTRE), [text("", 56)]),
        duel_button("RestartButton", -220, -560, "green", "再玩一次", rims, [call(manager, "RestartGame")]),
        duel_button("MenuButton", 220, -560, "blue", "返回菜单", rims, [call(manager, "Menu")], back=True),
        speaker([p + "/Result#Text", p + "/Content#Text"]),
    ], sprite="tug_end_card")], active=False)


def sideways_turn_cover():
    """A sideways game's plain page while the screen stands upright: the game turns the screen in the frame it
    leaves for the menu, and that frame is drawn before the menu (under its loading cover) replaces the game.
    Above the game's panels and the privacy panels (50), below the ad service's dialogs (100)."""
    return sparse_node("TurnCanvas", None,
                       [{"type": "Canvas", "sortingOrder": 90},
                        {"type": "TurnCover", "cover": "/TurnCanvas/TurnCover", "upright": False}],
                       [sparse_node("TurnCover", STRETCH_SPARSE, [image_sparse("white", color="#FFF4DCFF")],
                                    active=False)])


def write(path_, data):
    path_.write_text(json.dumps(data, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(f"wrote {path_.relative_to(ROOT)}")
