#!/usr/bin/env python3
"""Check that every header names the standard header of the fixed-width integers it uses.

Usage: check_headers.py [ROOT]

A header that uses uint32_t and friends but leaves <cstdint> to whatever it
happens to include first builds with one standard library and breaks with
another (the browser's and Android's toolchains ship a different one from the
desktop's). Every such header under engine/, game/, app/ and platform/ is
listed and the run fails (exit 1).
"""

import re
import sys
from pathlib import Path

FOLDERS = ("engine", "game", "app", "platform")
USES = re.compile(r"\b(?:std::)?u?int(?:8|16|32|64|_least\d+|_fast\d+|max|ptr)_t\b")
INCLUDES = re.compile(r"^\s*#\s*include\s*<(?:cstdint|stdint\.h)>", re.M)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def offenders(root):
    for folder in FOLDERS:
        for header in sorted((root / folder).rglob("*.h")):
            text = header.read_text(encoding="utf-8")
            code = STRING.sub('""', COMMENT.sub("", text))
            if USES.search(code) and not INCLUDES.search(text):
                yield header.relative_to(root), USES.search(code).group(0)


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    bad = list(offenders(root))
    for header, name in bad:
        print(f"{header}: uses {name} without including <cstdint>")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
