#!/usr/bin/env python3
"""Seed inputs for the fuzz targets (tests/fuzz/targets), made from the project's own content and tests at
fuzz time, so that no copy of them is committed: `python3 tools/fuzz_seeds.py OUT` writes OUT/<target>/...
and OUT/words.dict, a libFuzzer dictionary of the words the formats are made of (JSON keys, component
types and their fields, scenario commands)."""

import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def files(*patterns):
    out = []
    for p in patterns:
        out.extend(sorted(ROOT.glob(p)))
    return [f for f in out if f.is_file()]


def scene_names():
    build = json.loads((ROOT / "content/scenes/build.json").read_text(encoding="utf-8"))
    return [s["name"] for s in build["scenes"] if s.get("file")]


def write(out, target, name, data):
    d = out / target
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data if isinstance(data, bytes) else data.encode("utf-8"))


def scenarios():
    return files("tests/scenarios/**/*.scn", "tests/fixtures/**/*.scn", "content/*.scn")


def named_addresses():
    """The addresses that are a name alone, and the prefixes of those that take a key (app/address.cpp)."""
    src = (ROOT / "app/address.cpp").read_text(encoding="utf-8")
    return re.findall(r'^    \{"([a-z][a-z.:]*)",', src, re.M)


def addresses(text, named):
    """Addresses and the values set on them, as the scenarios write them."""
    prefixes = tuple(["@", "/"] + [n for n in named if n.endswith(":")])
    names = [n for n in named if not n.endswith(":")]
    out = []
    for line in text.splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "set" and len(words) >= 3:
            out.append(words[1] + "\n" + words[2])
        for w in words[1:]:
            if w.startswith(prefixes) or w in names:
                out.append(w)
    return out


def nested(depth, head, inside="0"):
    """An address whose index is an address whose index is ...: the shape that once ran off the stack."""
    return (head + "[") * depth + inside + "]" * depth


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-fuzz/fuzz-seeds")
    out.mkdir(parents=True, exist_ok=True)

    scenes = [f for f in files("content/scenes/*.json", "tests/**/*.json") if f.name != "build.json"]
    for f in scenes:
        write(out, "scene_file", f"{f.parent.name}_{f.name}", f.read_bytes())
    prefabs = files("content/prefabs/*.json")
    for f in prefabs:
        node = json.loads(f.read_text(encoding="utf-8"))
        write(out, "scene_file", f"prefab_{f.name}", json.dumps({"nodes": [node]}, ensure_ascii=False))
    # Shapes that once crashed the loader: a field's value nested far deeper than any node, a value far too
    # long to quote, and one prefab placed so often that the scene passes the node limit.
    deep = "[" * 10000 + "1" + "]" * 10000
    write(out, "scene_file", "deep_value.json", '{"nodes": [{"name": "A", "components": [{"type": "Text", "text": ' + deep + "}]}]}")
    write(out, "scene_file", "long_value.json",
          '{"nodes": [{"name": "A", "components": [{"type": "Text", "text": [' + ",".join(["1"] * 20000) + "]}]}]}")
    if prefabs:
        placed = json.dumps({"prefab": prefabs[0].stem})
        write(out, "scene_file", "many_prefabs.json",
              '{"nodes": [{"name": "R", "children": [' + ",".join([placed] * 21000) + "]}]}")

    for f in files("content/anims/*.json"):
        write(out, "anim_controller", f.name, f.read_bytes())

    for i, f in enumerate(files("content/streaming/**/*.csv", "tests/**/*.csv")):
        write(out, "question_rows", f"{i:02}_{f.name}", f.read_bytes())

    write(out, "store_file", "empty.json", '{"version":1,"ints":{}}')
    write(out, "store_file", "unlocks.json", '{"version":1,"ints":{"Game2":1,"Game4":1,"解锁":0,"k":-2147483648}}\n')
    write(out, "store_file", "indented.json", json.dumps({"version": 1, "ints": {"a": 1, "b": 2147483647}}, indent=1))

    seen = set()
    names = scene_names()
    named = named_addresses()
    for f in scenarios():
        text = f.read_text(encoding="utf-8")
        stem = f"{f.parent.name}_{f.name}"
        write(out, "scenario_text", stem, text)
        write(out, "scenario_run", stem, text)
        for a in addresses(text, named):
            for i, _ in enumerate(names):
                key = (i, a)
                if key in seen:
                    continue
                seen.add(key)
                write(out, "address", f"{len(seen):04}", bytes([i]) + a.encode("utf-8"))

    for depth in (16, 17, 5000):
        write(out, "address", f"nested_{depth}", bytes([0]) + nested(depth, "@Text.text").encode("utf-8"))

    def message(pick, arg):
        return bytes([pick, len(arg)]) + arg

    # Each pick reaches one declared handler of the scene (in hierarchy order), with the answers hosts send.
    answers = [b"Reward", b"fail", b"", b"true", b"false", b"0.5", b"1"]
    for i, _ in enumerate(names):
        for pick in range(4):
            write(out, "host_router", f"{i}_{pick}", bytes([i]) + b"".join(message(pick, a) for a in answers))
        write(out, "host_router", f"{i}_unknown", bytes([i]) + message(250, b"AdEmpty\0Unknown") + message(0, b"Reward"))

    words = set()
    for f in files("engine/**/*.cpp", "engine/**/*.h", "game/**/*.cpp", "game/**/*.h"):
        src = f.read_text(encoding="utf-8")
        words.update(re.findall(r"MQ_COMPONENT\((\w+)\)", src))
        words.update(re.findall(r'f\.(?:field|property|method|handler)\("([^"]+)"', src))
    for f in files("app/commands.cpp"):
        words.update(re.findall(r'\{"([a-z][a-z-]*)",', f.read_text(encoding="utf-8")))
    words.update(named)
    words.update(["name", "active", "tag", "rect", "components", "children", "type", "enabled", "prefab", "nodes",
                  "orientation", "onClick", "target", "method", "arg", "parameters", "states", "default",
                  "transitions", "tracks", "keys", "path", "property", "value", "from", "to", "conditions",
                  "exitTime", "length", "loop", "param", "version", "ints"])
    with open(out / "words.dict", "w", encoding="utf-8") as d:
        for w in sorted(words):
            d.write('"' + w.replace("\\", "\\\\").replace('"', '\\"') + '"\n')
    print(f"fuzz seeds in {out}")


if __name__ == "__main__":
    main()
