#!/usr/bin/env python3
"""Check the menu's scrolling scenery as it ships.

The two strips are stacked either way round while the menu scrolls, so the
bottom row of each must run on into the top row of the other: the change
across each cut may be little more than the change between neighbouring rows
just above and below it (a seam shows as a step that its surroundings lack). And the menu's title (ink brown) passes
over every part of them, so even their darkest colour must keep a contrast of
4.5 : 1 with it. Exit 1 and say what is wrong otherwise.
"""

import os
import sys
from pathlib import Path

try:
    from PIL import Image
except ImportError:
    # Debian's python3-pil is installed for /usr/bin/python3
    if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

ROOT = Path(__file__).resolve().parent.parent
STRIPS = [ROOT / "content" / "sprites" / "scenery" / f"scenery_{i}.png" for i in (1, 2)]
TITLE_INK = (0x5B, 0x3A, 0x29)
MIN_CONTRAST = 4.5
NEAR = 4  # rows looked at on each side of a cut


def luminance(rgb):
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def row(img, y):
    return list(img.crop((0, y, img.width, y + 1)).getdata())


def change(a, b):
    """Mean change of a channel between two rows."""
    return sum(abs(p - q) for pa, pb in zip(a, b) for p, q in zip(pa, pb)) / (3 * len(a))


def main():
    strips = [Image.open(p).convert("RGB") for p in STRIPS]
    problems = []
    if strips[0].size != strips[1].size:
        problems.append(f"the strips differ in size: {strips[0].size} and {strips[1].size}")
    else:
        for upper, lower in ((0, 1), (1, 0)):
            up, low = strips[upper], strips[lower]
            rows = [row(up, up.height - NEAR + k) for k in range(NEAR)] + [row(low, k) for k in range(NEAR)]
            steps = [change(rows[k], rows[k + 1]) for k in range(len(rows) - 1)]
            cut = steps[NEAR - 1]
            nearby = max(steps[:NEAR - 1] + steps[NEAR:])
            if cut > nearby * 1.5 + 0.1:
                problems.append(f"seam where strip {upper + 1} meets strip {lower + 1} below it: the rows change by "
                                f"{cut:.2f} across the cut and by at most {nearby:.2f} beside it")
    ink = luminance(TITLE_INK)
    for path, img in zip(STRIPS, strips):
        darkest = min(luminance(c) for _, c in img.getcolors(img.width * img.height))
        contrast = (darkest + 0.05) / (ink + 0.05)
        if contrast < MIN_CONTRAST:
            problems.append(f"{path.name}: the title would stand at {contrast:.2f} : 1 on its darkest colour")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
