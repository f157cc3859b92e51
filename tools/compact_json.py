#!/usr/bin/env python3
"""Write every .json file under a content folder compactly into another.

    python3 tools/compact_json.py SOURCE DEST

cmake --install runs it: the scenes, prefabs and animations are kept indented
in the repository, where they are read and compared, and ship without their
white space (a third of their size). What they say is unchanged.
"""

import json
import sys
from pathlib import Path


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    source, dest = Path(argv[0]), Path(argv[1])
    for path in sorted(source.rglob("*.json")):
        out = dest / path.relative_to(source)
        out.parent.mkdir(parents=True, exist_ok=True)
        data = json.loads(path.read_text(encoding="utf-8"))
        out.write_text(json.dumps(data, ensure_ascii=False, separators=(",", ":")), encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1:])
