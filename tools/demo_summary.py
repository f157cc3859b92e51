#!/usr/bin/env python3
"""What `make play` says once the demo has played offscreen: the scenes it went through, the host's requests
it answered, the screenshots and where they are, and how to look at them; the trace itself stays in a file.
`python3 tools/demo_summary.py TRACE SCREENSHOT_DIR STATUS`."""

import pathlib
import sys


def main():
    trace, shots, status = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), int(sys.argv[3])
    lines = trace.read_text(encoding="utf-8", errors="replace").splitlines() if trace.exists() else []
    scenes, fails, videos, cards = [], [], 0, 0
    for line in lines:
        fields = line.split("\t")
        if len(fields) < 4:
            continue
        kind, what = fields[2], fields[3]
        if kind == "scene":
            scenes.append(what)
        elif kind == "fail":
            fails.append(what)
        elif kind == "host" and what.startswith("ADShowReward"):
            videos += 1
        elif kind == "host" and what.startswith("ADShow"):
            cards += 1
    pictures = sorted(p.name for p in shots.glob("*.png"))
    games = [s for s in scenes if s != "Init"]

    print()
    print("The demo " + ("played to its end." if status == 0 else f"stopped with status {status}."))
    if scenes:
        print("  scenes:      " + " > ".join(scenes))
        print(f"  games:       {len(games)} ({', '.join(games)})" if games else "  games:       none")
    print(f"  host:        {videos} rewarded video(s) and {cards} other ad(s) asked for, answered by the stand-in")
    if pictures:
        print(f"  screenshots: {len(pictures)} in {shots}/ ({pictures[0]} ... {pictures[-1]})")
        print(f"  open them:   any picture viewer, e.g. xdg-open {shots}/{pictures[0]}; from another machine,")
        print(f"               python3 -m http.server -d {shots} 8000 and http://HOST:8000/ in a browser")
    else:
        print(f"  screenshots: none in {shots}/")
    print(f"  the trace:   {trace} ({len(lines)} lines; docs/scenario.md says how to read it)")
    for f in fails[:5]:
        print("  failed:      " + f)
    if status == 0:
        print("On a machine with a display, make play opens the game in a window.")


if __name__ == "__main__":
    main()
