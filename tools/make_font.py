#!/usr/bin/env python3
"""Build content/fonts/mythquiz.ttf: the glyphs the game can show, nothing more.

    python3 tools/make_font.py           # rebuild the font from the texts in the tree
    python3 tools/make_font.py --check   # exit 1 and list characters the font lacks

The source is font 0 of /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
(WenQuanYi Micro Hei, Debian package fonts-wqy-microhei). The full font is
about 5 MB; the game needs a few hundred characters of it. Re-run the build
whenever texts change; the test suite runs --check so that a new character
never shows up as an empty box.

The check uses only the standard library, so it runs in a fraction of a
second under any Python 3.
"""

import os
import struct
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FONT = ROOT / "content" / "fonts" / "mythquiz.ttf"

ASCII = "".join(chr(c) for c in range(0x20, 0x7F))
PUNCTUATION = "，。！？：；“”‘’、（）《》…—·【】～「」"

# Where player-visible text can come from: (folder, glob patterns).
TEXT_SOURCES = (
    ("content", ("**/*.json", "**/*.csv", "**/*.txt", "**/*.scn")),
    ("game", ("**/*.cpp", "**/*.h")),
    ("app", ("**/*.cpp", "**/*.h")),
    ("engine", ("**/*.cpp", "**/*.h")),
    ("platform", ("**/*.cpp", "**/*.h")),
    ("tests", ("**/*.scn", "**/*.json")),
    # The privacy lists that the Android packaging writes from the publisher's file.
    ("tools", ("make_privacy.py", "privacy/*.json")),
)

# Characters that draw nothing and need no glyph.
INVISIBLE = {"\ufeff", "\u200b", "\u200c", "\u200d", "\u2060"} | {chr(c) for c in range(0xFE00, 0xFE10)}


def used_characters(root=ROOT):
    """Every character the game may have to draw -> the first file it was seen in.

    C++ sources are scanned whole rather than parsed for string literals:
    a comment's character costs a glyph, a missed literal costs a box on
    screen.
    """
    found = {ch: "(built-in set)" for ch in ASCII + PUNCTUATION}
    for folder, patterns in TEXT_SOURCES:
        base = root / folder
        if not base.is_dir():
            continue
        files = sorted({p for pat in patterns for p in base.glob(pat) if p.is_file()})
        for p in files:
            text = p.read_bytes().decode("utf-8", errors="replace")
            for ch in set(text):
                if ord(ch) > 0x7E and ch not in INVISIBLE and ch not in found and ch.isprintable():
                    found[ch] = str(p.relative_to(root))
    return found


def _font_offset(data, index=0):
    if data[:4] == b"ttcf":
        return struct.unpack_from(">I", data, 12 + 4 * index)[0]
    return 0


def font_codepoints(path, index=0):
    """Code points mapped by a font's cmap (formats 4 and 12), without fontTools."""
    data = Path(path).read_bytes()
    off = _font_offset(data, index)
    num_tables = struct.unpack_from(">H", data, off + 4)[0]
    cmap = None
    for i in range(num_tables):
        tag, _, toff, _ = struct.unpack_from(">4sIII", data, off + 12 + 16 * i)
        if tag == b"cmap":
            cmap = toff
    if cmap is None:
        return set()
    n = struct.unpack_from(">H", data, cmap + 2)[0]
    points = set()
    for i in range(n):
        _, _, sub = struct.unpack_from(">HHI", data, cmap + 4 + 8 * i)
        s = cmap + sub
        fmt = struct.unpack_from(">H", data, s)[0]
        if fmt == 4:
            segx2 = struct.unpack_from(">H", data, s + 6)[0]
            ends = struct.unpack_from(f">{segx2 // 2}H", data, s + 14)
            starts = struct.unpack_from(f">{segx2 // 2}H", data, s + 16 + segx2)
            deltas = struct.unpack_from(f">{segx2 // 2}h", data, s + 16 + 2 * segx2)
            ro_pos = s + 16 + 3 * segx2
            ranges = struct.unpack_from(f">{segx2 // 2}H", data, ro_pos)
            for k, (a, b) in enumerate(zip(starts, ends)):
                for c in range(a, b + 1):
                    if c == 0xFFFF:
                        continue
                    if ranges[k] == 0:
                        gid = (c + deltas[k]) & 0xFFFF
                    else:
                        at = ro_pos + 2 * k + ranges[k] + 2 * (c - a)
                        gid = struct.unpack_from(">H", data, at)[0]
                        gid = (gid + deltas[k]) & 0xFFFF if gid else 0
                    if gid:
                        points.add(c)
        elif fmt == 12:
            groups = struct.unpack_from(">I", data, s + 12)[0]
            for k in range(groups):
                a, b, gid = struct.unpack_from(">III", data, s + 16 + 12 * k)
                for c in range(a, b + 1):
                    if gid + (c - a):
                        points.add(c)
    return points


def missing(font_path=FONT, root=ROOT):
    used = used_characters(root)
    have = font_codepoints(font_path) if Path(font_path).exists() else set()
    return {ch: where for ch, where in used.items() if ord(ch) not in have}


def check():
    lost = missing()
    if not lost:
        return 0
    source = font_codepoints(SOURCE_FONT) if Path(SOURCE_FONT).exists() else set()
    print(f"{FONT.relative_to(ROOT)} lacks {len(lost)} character(s): "
          + "".join(sorted(lost)), file=sys.stderr)
    for ch, where in sorted(lost.items()):
        fix = "run python3 tools/make_font.py" if ord(ch) in source else "not in WenQuanYi Micro Hei: change the text"
        print(f"  U+{ord(ch):04X} {ch}  first in {where}  ({fix})", file=sys.stderr)
    return 1


def build():
    try:
        from fontTools import subset
    except ImportError:
        # Debian's python3-fonttools lives in the system interpreter.
        if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") and \
                os.path.exists("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        raise
    used = used_characters()
    source = font_codepoints(SOURCE_FONT)
    unknown = sorted(ch for ch in used if ord(ch) not in source)
    if unknown:
        print("warning: WenQuanYi Micro Hei has no glyph for: " + "".join(unknown), file=sys.stderr)
    opts = subset.Options()
    opts.font_number = 0
    opts.name_IDs = ["*"]            # keep copyright and licence records
    opts.name_languages = ["*"]
    opts.notdef_outline = True
    opts.layout_features = ["*"]
    opts.glyph_names = False
    font = subset.load_font(SOURCE_FONT, opts)
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=[ord(ch) for ch in used if ord(ch) in source])
    sub.subset(font)
    FONT.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(FONT), opts)
    print(f"{FONT.relative_to(ROOT)}: {len(used) - len(unknown)} characters, {FONT.stat().st_size // 1024} KB")
    return 0


if __name__ == "__main__":
    sys.exit(check() if "--check" in sys.argv[1:] else build())
