#!/usr/bin/env python3
"""Check the two duel question banks before they ship.

Usage: check_banks.py [QUESTION_DIR]
       check_banks.py --tf FILE --mc FILE

QUESTION_DIR defaults to content/streaming/Question next to this tools folder
and must hold Ques1.csv (true/false duel) and Ques2.csv (four-option duel).

Errors make the game misread a row, so they fail the run (exit 1). Warnings
are for text that will wrap badly or a bank that leans to one answer; they
are printed but do not fail the run.
"""

import argparse
import collections
import sys
from pathlib import Path

TF_MIN_ROWS = 90
MC_MIN_ROWS = 80
# A statement or question longer than this needs more than two lines on the
# duel screen (about 14 characters a line), which crowds the buttons.
MAX_QUESTION_CHARS = 20
MAX_OPTION_CHARS = 6
# Share of one answer on one side above which a child who always presses the
# same button would do suspiciously well.
MAX_SHARE = 0.6

# Characters that the game's line splitter or the font would mangle.
FORBIDDEN = {
    "\t": "tab",
    "\r": "carriage return",
    "\u3000": "ideographic space",
    "\ufeff": "byte order mark",
    "\u200b": "zero-width space",
}


class Report:
    def __init__(self):
        self.errors = 0
        self.warnings = 0

    def error(self, where, why):
        self.errors += 1
        print(f"{where}: {why}")

    def warn(self, where, why):
        self.warnings += 1
        print(f"{where}: warning: {why}")


def read_lines(path, rep):
    """Return the file's rows as (line number, text), or None if unreadable."""
    try:
        raw = path.read_bytes()
    except OSError as exc:
        rep.error(f"{path}:0", f"cannot read: {exc.strerror}")
        return None
    if raw.startswith(b"\xef\xbb\xbf"):
        rep.error(f"{path}:1", "starts with a UTF-8 byte order mark")
        raw = raw[3:]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as exc:
        line = raw[: exc.start].count(b"\n") + 1
        rep.error(f"{path}:{line}", "not valid UTF-8")
        return None
    if not text:
        rep.error(f"{path}:0", "file is empty")
        return []
    if not text.endswith("\n"):
        rep.warn(f"{path}:{text.count(chr(10)) + 1}", "last line has no line end")
    else:
        text = text[:-1]
    rows = []
    for number, line in enumerate(text.split("\n"), start=1):
        if line.endswith("\r"):
            rep.error(f"{path}:{number}", "CRLF line end (use LF only)")
            line = line[:-1]
        if not line.strip():
            # The game would read an empty line as a row with no question.
            rep.error(f"{path}:{number}", "empty line")
            continue
        rows.append((number, line))
    return rows


def check_field(where, index, field, rep):
    if not field:
        rep.error(where, f"field {index} is empty")
        return
    if field != field.strip(" "):
        rep.error(where, f"field {index} has a space at its start or end")
    for ch, name in FORBIDDEN.items():
        if ch in field:
            rep.error(where, f"field {index} contains a {name}")


def side_balance(path, rep, label, counts):
    total = sum(counts.values())
    for answer, n in sorted(counts.items()):
        if total and n / total > MAX_SHARE:
            rep.warn(f"{path}:0", f"{label}: {n} of {total} answers are {answer}")


def check_tf(path, rep):
    rows = read_lines(path, rep)
    if rows is None:
        return
    seen = {}
    left = collections.Counter()
    right = collections.Counter()
    for number, line in rows:
        where = f"{path}:{number}"
        fields = line.split(",")
        if len(fields) != 4:
            rep.error(where, f"{len(fields)} fields, expected 4 "
                             "(left,T|F,right,T|F; no ASCII comma inside a field)")
            continue
        for i, field in enumerate(fields, start=1):
            check_field(where, i, field, rep)
        for i, side in ((0, left), (2, right)):
            statement, answer = fields[i], fields[i + 1]
            if answer not in ("T", "F"):
                rep.error(where, f"field {i + 2} is {answer!r}, expected T or F")
            else:
                side[answer] += 1
            if len(statement) > MAX_QUESTION_CHARS:
                rep.warn(where, f"field {i + 1} has {len(statement)} characters "
                                f"(at most {MAX_QUESTION_CHARS})")
            if statement in seen:
                rep.warn(where, f"field {i + 1} repeats line {seen[statement]}")
            else:
                seen[statement] = number
    if len(rows) < TF_MIN_ROWS:
        rep.error(f"{path}:0", f"{len(rows)} rows, at least {TF_MIN_ROWS} needed")
    side_balance(path, rep, "left side", left)
    side_balance(path, rep, "right side", right)
    print(f"{path}: {len(rows)} rows; left T {left['T']} F {left['F']}; "
          f"right T {right['T']} F {right['F']}")


def check_mc(path, rep):
    rows = read_lines(path, rep)
    if rows is None:
        return
    seen = {}
    letters = collections.Counter()
    for number, line in rows:
        where = f"{path}:{number}"
        fields = line.split(",")
        if len(fields) != 6:
            rep.error(where, f"{len(fields)} fields, expected 6 "
                             "(question,A,B,C,D,letter; no ASCII comma inside a field)")
            continue
        for i, field in enumerate(fields, start=1):
            check_field(where, i, field, rep)
        question, options, letter = fields[0], fields[1:5], fields[5]
        if letter not in ("A", "B", "C", "D"):
            rep.error(where, f"field 6 is {letter!r}, expected one of A B C D")
        else:
            letters[letter] += 1
        if len(set(options)) != 4:
            rep.error(where, "two options are the same, so more than one is right")
        if len(question) > MAX_QUESTION_CHARS:
            rep.warn(where, f"question has {len(question)} characters "
                            f"(at most {MAX_QUESTION_CHARS})")
        for i, option in enumerate(options, start=2):
            if len(option) > MAX_OPTION_CHARS:
                rep.warn(where, f"field {i} has {len(option)} characters "
                                f"(at most {MAX_OPTION_CHARS})")
        if question in seen:
            rep.warn(where, f"question repeats line {seen[question]}")
        else:
            seen[question] = number
    if len(rows) < MC_MIN_ROWS:
        rep.error(f"{path}:0", f"{len(rows)} rows, at least {MC_MIN_ROWS} needed")
    total = sum(letters.values())
    # An even spread is a quarter each; allow some slack before warning.
    for letter in "ABCD":
        if total and abs(letters[letter] - total / 4) > max(2, total * 0.05):
            rep.warn(f"{path}:0", f"{letters[letter]} of {total} answers are {letter}")
    spread = " ".join(f"{k} {letters[k]}" for k in "ABCD")
    print(f"{path}: {len(rows)} rows; right letters {spread}")


def main(argv):
    default_dir = Path(__file__).resolve().parent.parent / "content" / "streaming" / "Question"
    parser = argparse.ArgumentParser(description="Check the duel question banks.")
    parser.add_argument("dir", nargs="?", type=Path, default=default_dir,
                        help="folder holding Ques1.csv and Ques2.csv")
    parser.add_argument("--tf", type=Path, help="true/false bank (instead of DIR/Ques1.csv)")
    parser.add_argument("--mc", type=Path, help="four-option bank (instead of DIR/Ques2.csv)")
    args = parser.parse_args(argv)

    rep = Report()
    if args.tf or args.mc:
        if args.tf:
            check_tf(args.tf, rep)
        if args.mc:
            check_mc(args.mc, rep)
    else:
        check_tf(args.dir / "Ques1.csv", rep)
        check_mc(args.dir / "Ques2.csv", rep)
    print(f"{rep.errors} errors, {rep.warnings} warnings")
    return 1 if rep.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
