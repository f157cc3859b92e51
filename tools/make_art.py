#!/usr/bin/env python3
"""Build every sprite of the game into content/sprites/ (and the browser page's icons into content/web/).

    python3 tools/make_art.py            # all sprites
    python3 tools/make_art.py plate_鲲   # only sprites whose name contains a word
    python3 tools/make_art.py --svg DIR  # also keep the SVG sources in DIR

The drawings are Python functions in tools/art/ that return SVG text;
rsvg-convert (librsvg2-bin) rasterises them, Pillow squeezes the PNGs into
a palette where that is invisible, and zopflipng (zopfli) recompresses them
losslessly, a tenth smaller. The game finds sprites by file name alone, so
names must stay unique across the folders.
"""

import io
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path


def _system_python_fallback(*modules):
    """Re-run under Debian's python3 when the one on PATH lacks its packages
    (python3-pil, python3-fonttools are installed for /usr/bin/python3)."""
    try:
        for m in modules:
            __import__(m)
    except ImportError:
        if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") and \
                os.path.exists("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        raise


_system_python_fallback("PIL", "fontTools")

from PIL import Image, features  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "sprites"
sys.path.insert(0, str(ROOT / "tools" / "art"))

import characters  # noqa: E402
import chest_panel  # noqa: E402
import launcher  # noqa: E402
import name_quiz  # noqa: E402
import parent_gate  # noqa: E402
import privacy  # noqa: E402
import read_aloud  # noqa: E402
import reward  # noqa: E402
import scenes  # noqa: E402
import scenery  # noqa: E402
import tug  # noqa: E402
import ui  # noqa: E402
import web_page  # noqa: E402

# Big flat pictures get fewer colours: the paper background is mostly two
# or three tones and would otherwise weigh a megabyte.
PALETTE = {"bg": 256}
DEFAULT_COLOURS = 256


def all_sprites():
    out = {}
    groups = [{name: ("characters", fn()) for name, fn in characters.CHARACTERS.items()},
              ui.plates(characters.CHARACTERS), ui.sprites(), scenes.sprites(), reward.sprites(), name_quiz.sprites()]
    groups.append(scenery.sprites())
    groups.append(tug.sprites())
    groups.append(privacy.sprites())
    groups.append(chest_panel.sprites())
    groups.append(launcher.sprites())
    groups.append(parent_gate.sprites())
    groups.append(read_aloud.sprites())
    groups.append(web_page.sprites())
    for group in groups:
        clash = out.keys() & group.keys()
        if clash:
            raise SystemExit(f"sprite names used twice: {sorted(clash)}")
        out.update(group)
    return out


def rasterise(svg):
    png = subprocess.run(["rsvg-convert", "--format=png"], input=svg.encode("utf-8"),
                         stdout=subprocess.PIPE, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def _palette_rgba(img, colours):
    """Quantise with a transparency; the clear border gets an index of its own.

    Quantisers merge fully clear pixels with faint edge and shadow pixels,
    which would leave a faint box around the sprite once the game tints or
    scales it up.
    """
    method = (Image.Quantize.LIBIMAGEQUANT if features.check("libimagequant")
              else Image.Quantize.FASTOCTREE)
    q = img.quantize(colours - 1, method=method, dither=Image.Dither.NONE)
    used = q.getextrema()[1] + 1
    rgba = q.getpalette("RGBA")[:used * 4]
    if "transparency" in q.info:     # quantisers that keep alpha in a tRNS chunk
        t = q.info["transparency"]
        t = bytes(0 if i == t else 255 for i in range(used)) if isinstance(t, int) else t
        for i, a in enumerate(t[:used]):
            rgba[i * 4 + 3] = a
    pal = [v for i, v in enumerate(rgba) if i % 4 != 3] + [0, 0, 0]
    trns = bytes(rgba[3::4]) + b"\x00"
    q = q.copy()
    q.putpalette(pal, "RGB")
    q.paste(used, mask=img.getchannel("A").point(lambda v: 255 if v == 0 else 0))
    q.info["transparency"] = trns
    return q


def squeeze(img, colours):
    """Palette PNG when the picture survives it, else the plain RGBA one."""
    plain = io.BytesIO()
    img.save(plain, "PNG", optimize=True)
    if img.getextrema()[3][0] == 255:
        q = img.convert("RGB").quantize(colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        extra = {}
    else:
        q = _palette_rgba(img, colours)
        extra = {"transparency": q.info["transparency"]}
    small = io.BytesIO()
    q.save(small, "PNG", optimize=True, **extra)
    return min(plain.getvalue(), small.getvalue(), key=len)


def recompress(data):
    """The same pixels in fewer bytes: zopflipng's lossless search (it keeps
    the colours of clear pixels too, which scaling blends in at the edges)."""
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = Path(tmp) / "in.png", Path(tmp) / "out.png"
        src.write_bytes(data)
        subprocess.run(["zopflipng", "-y", str(src), str(dst)], stdout=subprocess.DEVNULL, check=True)
        out = dst.read_bytes()
    return min(data, out, key=len)


def main(argv):
    if not shutil.which("zopflipng"):
        raise SystemExit("zopflipng is missing: apt-get install zopfli")
    keep_svg = None
    if "--svg" in argv:
        i = argv.index("--svg")
        keep_svg = Path(argv[i + 1])
        keep_svg.mkdir(parents=True, exist_ok=True)
        argv = argv[:i] + argv[i + 2:]
    sprites = all_sprites()
    total = 0
    chosen = [(name, folder, svg) for name, (folder, svg) in sorted(sprites.items(), key=lambda kv: (kv[1][0], kv[0]))
              if not argv or any(a in name for a in argv)]

    def make(item):
        name, folder, svg = item
        img = rasterise(svg)
        return img.size, recompress(squeeze(img, PALETTE.get(folder, DEFAULT_COLOURS)))

    with ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        made = list(pool.map(make, chosen))
    for (name, folder, svg), ((w, h), data) in zip(chosen, made):
        if keep_svg:
            (keep_svg / f"{name}.svg").write_text(svg, encoding="utf-8")
        dest = OUT / folder / f"{name}.png"
        dest.parent.mkdir(parents=True, exist_ok=True)
        dest.write_bytes(data)
        total += len(data)
        print(f"{folder}/{name}.png {w}x{h} {len(data) // 1024} KB")
    if not argv:
        # a renamed or dropped drawing must not linger as a sprite the game still finds
        made = {OUT / folder / f"{name}.png" for name, (folder, _) in sprites.items()}
        for old in sorted(OUT.glob("**/*.png")):
            if old not in made:
                old.unlink()
                print(f"removed stale {old.relative_to(OUT)}")
    print(f"total {total / 1024:.0f} KB")


if __name__ == "__main__":
    main(sys.argv[1:])
