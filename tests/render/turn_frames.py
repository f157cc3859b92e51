#!/usr/bin/env python3
"""Play tests/scenarios/menu/turn_frames.scn through the real renderer and look at every frame across the turns.

    turn_frames.py PLAYER SCENARIO SHOTS_DIR

The scenario takes a screenshot of each frame from the tap that leaves a scene until the next scene has
settled, once from the menu to a sideways game and once back. In the first frame drawn in the new shape of
the screen the old scene is still there, laid out for the other shape (the menu stretched sideways, the
game's clock over its hearts): that frame must be a plain page, the cover that scene holds for the other
shape. Exit 1 and name the frames that are not.
"""

import os
import subprocess
import sys
from pathlib import Path

try:
    from PIL import Image
except ImportError:
    # Debian's python3-pil is installed for /usr/bin/python3
    if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

PAPER = (0xFF, 0xF4, 0xDC)
# The pretend host's small corner note lies over every frame; anything beyond that is a picture.
MOST = 0.97
NEAR = 6  # per channel, for scaling and blending


def paper_share(img):
    rgb = img.convert("RGB").resize((img.width // 4, img.height // 4), Image.NEAREST)
    pixels = list(rgb.getdata())
    near = sum(1 for p in pixels if all(abs(a - b) <= NEAR for a, b in zip(p, PAPER)))
    return near / len(pixels)


def main():
    player, scenario, shots = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    shots.mkdir(parents=True, exist_ok=True)
    for old in shots.glob("*.png"):
        old.unlink()
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([player, "--headless", "--script", scenario, "--render", "--screenshot-dir", str(shots)],
                         env=env, capture_output=True, text=True)
    if run.returncode != 0:
        print(run.stdout + run.stderr)
        return 1
    problems = []
    for leg in ("out", "back"):
        frames = sorted(shots.glob(f"{leg}-*.png"))
        if len(frames) < 10:
            problems.append(f"{leg}: only {len(frames)} screenshots")
            continue
        turns = 0
        previous = None
        for f in frames:
            with Image.open(f) as img:
                upright = img.height > img.width
                if previous is not None and upright != previous:
                    turns += 1
                    share = paper_share(img)
                    if share < MOST:
                        problems.append(f"{f.name}: the first frame after the turn shows a scene "
                                        f"({share:.0%} plain page)")
                previous = upright
        if turns != 1:
            problems.append(f"{leg}: {turns} turns seen, one expected")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
