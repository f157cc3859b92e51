"""The grown-up's gate: its card, the keypad's keys and the plate the typed digits stand on.

Parents' pieces, like the privacy panels: cream keys with a rim and dark ink digits (laid over them by the
scene), one green key to answer. Each key is 280x160 reference units, larger than a finger needs.
"""

from svg import doc
import privacy
import ui

KEY_W, KEY_H = 280, 160
OK_GREEN = ui.BUTTON_COLOURS["green"]


def key(pressed=False):
    body, _ = privacy._raised(KEY_W, KEY_H, pressed, 36)
    return doc(KEY_W, KEY_H, body)


def sprites():
    """name -> (folder, svg)"""
    return {
        "gate_card": ("gate", ui.panel_card(1000, 1040)),
        "gate_key": ("gate", key()),
        "gate_key_pressed": ("gate", key(True)),
        "gate_ok": ("gate", ui.button(OK_GREEN, False, KEY_W, KEY_H)),
        "gate_ok_pressed": ("gate", ui.button(OK_GREEN, True, KEY_W, KEY_H)),
        "gate_entry": ("gate", ui.plain_plate(180, 150)),
    }
