#!/usr/bin/env python3
"""Fails when a document names a path, a file or a symbol that the tree no longer has.

The documents (README.md, docs/*.md, bench/README.md, tests/**/README.md) name code in backticks. Each
backticked name is read as one of:
  - a path inside the repository (it starts with one of the tree's top folders, e.g. `engine/ui/canvas.h`,
    `tools/scenes/`): the file or folder must exist; `<name>`, `*` and `...` parts match anything;
  - a file name with a source ending (`player.cpp`, `init.py`): some tracked file must have that name;
  - a code symbol (`Engine::tick`, `ShowChestPanel()`, `kChestDelay`, `AdEmpty`): its last part must occur as
    a whole word in some tracked source, build or content file.
Anything else in backticks (a command line, a text, a number, a key) is left alone. Prints every stale name
with its document and line; exits 1 when there is one.

    tools/check_docs.py [REPO]
"""
from __future__ import annotations

import fnmatch
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)

# Folders whose names begin a repository path.
TOP = ("app/", "bench/", "content/", "docs/", "engine/", "game/", "platform/", "tests/", "tools/", ".ci/")
# Endings of files the tree keeps; a bare name with one of them must be some tracked file's name.
ENDINGS = (".cpp", ".h", ".py", ".sh", ".mjs", ".js", ".java", ".cmake", ".scn", ".md", ".html", ".map", ".txt",
           ".json", ".csv", ".kts", ".gradle")
# Sources searched for symbols: code, build files, scene and content files (a registered name lives there).
SEARCHED = (".cpp", ".h", ".py", ".sh", ".mjs", ".js", ".java", ".cmake", ".scn", ".html", ".json", ".csv",
            ".txt", ".kts", ".gradle", ".map")
# Names a document may use that live in a library or a tool outside the tree, not in our code.
OUTSIDE = re.compile(r"^(SDL_|Mix_|TTF_|IMG_|GL_|gl[A-Z]|EGL|JNI|Java_|emscripten_|EM_|std::|espeak|ctest|cmake|"
                     r"gtest|benchmark::|RegisterNatives|FindClass|GetMethodID|Call\w*Method|ANDROID_|AAsset|"
                     r"android\.|org\.|java\.|window\.|navigator\.|document\.|screen\.|speechSynthesis|"
                     r"localStorage|requestAnimationFrame|caches\.|self\.|Module\.|FS\.|IDBFS)")
# Files that are made at build or run time, or come with a toolkit, and so are never in the tree.
MADE_ELSEWHERE = {"jni.h", "files.txt", "prefs.json", "mythquiz.js", "mythquiz.wasm", "mythquiz.data",
                  "externalNativeBuild.cmake", "trace.txt", "local.properties", "sw.js"}
# Android's own classes and callbacks that the Android notes name.
ANDROID = re.compile(r"^(GLSurfaceView|AImageDecoder|onSurface\w+|onDrawFrame|configChanges|Activity|onCreate|onPause|"
                     r"onResume|onDestroy|onStart|onStop|onBackPressed|onKeyDown|onWindowFocusChanged|"
                     r"TextToSpeech\w*|setRequestedOrientation|SDLActivity|AssetManager)$")
SYMBOL = re.compile(r"^~?[A-Za-z_][A-Za-z0-9_]*(::~?[A-Za-z_][A-Za-z0-9_]*)*(\(\))?$")


def tracked() -> list[str]:
    try:
        out = subprocess.run(["git", "-C", str(ROOT), "ls-files", "--cached", "--others", "--exclude-standard"],
                             check=True, capture_output=True, text=True).stdout
        return [line for line in out.splitlines() if (ROOT / line).exists()]
    except (OSError, subprocess.CalledProcessError):
        return [str(p.relative_to(ROOT)) for p in ROOT.rglob("*") if p.is_file() and ".git" not in p.parts]


def documents(files: list[str]) -> list[str]:
    return sorted(f for f in files if f.endswith(".md") and (
        f == "README.md" or f.startswith("docs/") or f == "bench/README.md" or
        (f.startswith("tests/") and f.endswith("README.md"))))


def path_pattern(name: str) -> str:
    name = name.rstrip("/").split("#", 1)[0].split(":", 1)[0]
    name = re.sub(r"<[^>]*>", "*", name)
    name = name.replace("...", "*").replace("…", "*")
    return name


def path_exists(name: str, files: list[str], folders: set[str]) -> bool:
    pattern = path_pattern(name)
    if not any(ch in pattern for ch in "*?["):
        # A module may be named without its ending: `game/quiz/character_quiz` is its .h and .cpp.
        return pattern in folders or (ROOT / pattern).exists() or any(f.startswith(pattern + ".") for f in files)
    return any(fnmatch.fnmatchcase(f, pattern) for f in files) or any(
        fnmatch.fnmatchcase(d, pattern) for d in folders)


def main() -> int:
    files = tracked()
    folders = {str(Path(f).parent) for f in files}
    folders |= {str(p) for f in files for p in Path(f).parents if str(p) != "."}
    basenames = {Path(f).name for f in files}
    words: set[str] = set()
    for f in files:
        if f.endswith(SEARCHED) or Path(f).name in ("Makefile", "CMakeLists.txt", "run"):
            try:
                words.update(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", (ROOT / f).read_text(encoding="utf-8",
                                                                                       errors="replace")))
            except OSError:
                pass

    # A test's name (`content/privacy-lists`) reads like a path; the suite's registrations say which are tests.
    tests: set[str] = set()
    for f in files:
        if Path(f).name == "CMakeLists.txt":
            tests.update(re.findall(r"add_test\(NAME\s+([^\s)]+)", (ROOT / f).read_text("utf-8", errors="replace")))
    # So does a benchmark's (`engine/scroll_frame/10485760`): the names the bench programs give, and what
    # Google Benchmark appends to them.
    for f in files:
        if f.startswith("bench/") and f.endswith(".cpp"):
            tests.update(re.findall(r'"([\w.-]+/[\w./-]*)"', (ROOT / f).read_text("utf-8", errors="replace")))
    stale: list[str] = []
    for doc in documents(files):
        in_fence = False
        for number, line in enumerate((ROOT / doc).read_text(encoding="utf-8").splitlines(), 1):
            if line.lstrip().startswith("```"):
                in_fence = not in_fence
                continue
            if in_fence:
                continue
            for name in re.findall(r"`([^`\n]+)`", line):
                name = name.strip()
                known = name in tests or any(name.startswith(t + "/") for t in tests)
                problem = None if known else judge(name, files, folders, basenames, words)
                if problem:
                    stale.append(f"{doc}:{number}: `{name}` {problem}")
    for line in stale:
        print(line)
    if stale:
        print(f"{len(stale)} stale name(s) in the documents", file=sys.stderr)
        return 1
    return 0


def judge(name: str, files: list[str], folders: set[str], basenames: set[str], words: set[str]) -> str | None:
    if " " in name or not name:
        return None
    if name.startswith(TOP):
        return None if path_exists(name, files, folders) else "names a path that does not exist"
    bare = name.split(":", 1)[0]
    if "/" not in bare and bare.endswith(ENDINGS) and re.match(r"^[\w.+-]+$", bare):
        if bare.startswith(".") or bare in MADE_ELSEWHERE:
            return None
        return None if bare in basenames or any(f.endswith("/" + bare) for f in files) else \
            "names a file that no tracked file is called"
    if OUTSIDE.match(name) or ANDROID.match(name) or not SYMBOL.match(name):
        return None
    parts = name.removesuffix("()").split("::")
    # Only names that look like code: a scope, a call, a k-constant, camelCase or snake_case. A plain word
    # ("true", "Init") is usually a value or a scene.
    last = parts[-1].lstrip("~")
    looks_like_code = (len(parts) > 1 or name.endswith("()") or re.match(r"^k[A-Z]", last) or
                       re.search(r"[a-z][A-Z]", last) or ("_" in last.strip("_")))
    # ALL_CAPS names are a platform's constants (ACTION_CANCEL, FULL_USER), an ABI is x86_64, and `HeartK`
    # stands for Heart0, Heart1 ...
    if re.match(r"^[A-Z0-9_]+$", last) or re.match(r"^(x86|arm|armeabi)", last) or re.search(r"[a-z][KN]$", last):
        return None
    if not looks_like_code:
        return None
    # A program or test named after its source file (`bench_player` is bench/bench_player.cpp).
    stems = {Path(f).stem for f in files}
    return None if last in words or name in stems else "names a symbol the code no longer has"


if __name__ == "__main__":
    sys.exit(main())
