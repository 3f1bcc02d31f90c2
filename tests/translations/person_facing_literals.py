#!/usr/bin/env python3
"""Finds texts for a person that bypass the translation step.

Scans C++ sources for string literals that read like words for a person (two words of
letters with a space between, or words ending a sentence) and that are not an argument of
tr(), QCoreApplication::translate() or QT_TRANSLATE_NOOP(). Literals that are meant to stay
as written (keys, file names, SQL, protocol texts, machine-read log formats) are listed in an
allow-list, each under the reason it is allowed.

Allow-list format: a line "[reason]" opens a group; each following line is
"GLOB | TEXT" (the literal's exact text) or "GLOB | re:REGEX" (a regular expression that must
match the whole text); GLOB is a path below the root, with * and ?. "#" starts a comment line.

Usage: person_facing_literals.py --root DIR --allow FILE FOLDER...
Exit status 1 when a literal is found that is neither translated nor allowed, 2 on a malformed
allow-list.
"""

import argparse
import fnmatch
import pathlib
import re
import sys

TRANSLATING_CALLS = {
    "tr",
    "translate",
    "QT_TR_NOOP",
    "QT_TRANSLATE_NOOP",
    "QT_TRANSLATE_NOOP3",
    "QT_TR_N_NOOP",
    "QT_TRANSLATE_N_NOOP",
}

# Two words of at least two letters with blanks between, or letters ending a sentence.
WORDS = re.compile(r"[A-Za-z]{2,}[ \t]+[A-Za-z%]{2,}|[A-Za-z]{2,}[.!?]$")
PLACEHOLDER = re.compile(r"%(\d+|n)")
# Qt style sheets ("QLabel { color: grey; }") are code.
STYLE_SHEET = re.compile(r"\{[^{}]*:[^{}]*;\s*\}")
# A function named tr of a file's own, which lupdate does not take for Qt's.
OWN_TR = re.compile(r"^\s*(static\s+)?QString\s+tr\s*\(\s*const\s+char", re.MULTILINE)
# Date and time formats ("M-d-yyyy h:mm AP") read like words but are patterns.
DATE_FORMAT = re.compile(r"[dMyhHmszAPap:\-./ ,]+")


class Literal:
    def __init__(self, line, text, call):
        self.line = line
        self.text = text
        self.call = call


def unescape(body):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            n = body[i + 1]
            out.append({"n": "\n", "t": "\t", '"': '"', "'": "'", "\\": "\\"}.get(n, "\\" + n))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def literals(source):
    """The string literals of a C++ source (adjacent ones joined), each with its line and the
    name of the innermost call it is an argument of."""
    found = []
    calls = []  # names of the open parentheses (None for brackets and braces)
    i = 0
    line = 1
    n = len(source)
    last_literal = None  # the literal just ended, for joining adjacent literals
    while i < n:
        c = source[i]
        if c == "\n":
            line += 1
            i += 1
            continue
        if c.isspace():
            i += 1
            continue
        if source.startswith("//", i):
            end = source.find("\n", i)
            i = n if end < 0 else end
            continue
        if source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += source.count("\n", i, end)
            i = end
            continue
        if c == "#" and (i == 0 or source[source.rfind("\n", 0, i) + 1 : i].strip() == ""):
            # A preprocessor line: include names and the like are not texts for a person.
            end = i
            while True:
                end = source.find("\n", end)
                if end < 0 or source[end - 1] != "\\":
                    break
                end += 1
            end = n if end < 0 else end
            line += source.count("\n", i, end)
            i = end
            last_literal = None
            continue
        prefix = re.match(r'(u8|u|U|L)?(R)?"', source[i:])
        if prefix and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == "_")):
            start_line = line
            j = i + len(prefix.group(0))
            if prefix.group(2):
                delimiter = source[j : source.index("(", j)]
                close = ")" + delimiter + '"'
                end = source.index(close, j)
                text = source[source.index("(", j) + 1 : end]
                end += len(close)
            else:
                k = j
                while source[k] != '"':
                    k += 2 if source[k] == "\\" else 1
                text = unescape(source[j:k])
                end = k + 1
            line += source.count("\n", i, end)
            i = end
            if last_literal is not None:
                last_literal.text += text
            else:
                last_literal = Literal(start_line, text, calls[-1] if calls else None)
                found.append(last_literal)
            continue
        last_literal = None
        if c == "'":
            # A character literal, unless it separates digits (1'000).
            if i > 0 and source[i - 1].isalnum() and i + 1 < n and source[i + 1].isalnum():
                i += 1
                continue
            k = i + 1
            while k < n and source[k] != "'":
                k += 2 if source[k] == "\\" else 1
            i = k + 1
            continue
        if c == "(":
            name = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*$", source[max(0, i - 80) : i])
            calls.append(name.group(1) if name else None)
        elif c in "[{":
            calls.append(None)
        elif c in ")]}":
            if calls:
                calls.pop()
        elif c == ";":
            calls.clear()
        i += 1
    return found


def reads_like_words(text):
    if DATE_FORMAT.fullmatch(text) or STYLE_SHEET.search(text):
        return False
    return WORDS.search(PLACEHOLDER.sub("xx", text).strip()) is not None


class AllowList:
    def __init__(self, path):
        self.entries = []  # (glob, exact text or compiled regex, reason)
        reason = None
        for number, raw in enumerate(pathlib.Path(path).read_text(encoding="utf-8").splitlines(), 1):
            entry = raw.strip()
            if not entry or entry.startswith("#"):
                continue
            if entry.startswith("[") and entry.endswith("]"):
                reason = entry[1:-1].strip()
                continue
            if reason is None or " | " not in raw:
                raise ValueError(f"{path}:{number}: an entry needs a [reason] above it and the "
                                 "form 'GLOB | TEXT'")
            glob, text = raw.split(" | ", 1)
            pattern = re.compile(text[3:]) if text.startswith("re:") else text
            self.entries.append((glob.strip(), pattern, reason))
        self.used = set()

    def allows(self, relative, text):
        for index, (glob, pattern, _) in enumerate(self.entries):
            if not fnmatch.fnmatch(relative, glob):
                continue
            if isinstance(pattern, str) and pattern == text or (
                not isinstance(pattern, str) and pattern.fullmatch(text)
            ):
                self.used.add(index)
                return True
        return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--allow", required=True)
    parser.add_argument("folders", nargs="+")
    arguments = parser.parse_args()

    root = pathlib.Path(arguments.root)
    try:
        allow = AllowList(arguments.allow)
    except ValueError as error:
        print(error, file=sys.stderr)
        return 2

    offending = []
    for folder in arguments.folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            source = path.read_text(encoding="utf-8")
            # A tr() of the file's own hides its texts from lupdate: they are not translated.
            translating = TRANSLATING_CALLS - ({"tr"} if OWN_TR.search(source) else set())
            for literal in literals(source):
                if literal.call in translating or not reads_like_words(literal.text):
                    continue
                if not allow.allows(relative, literal.text):
                    offending.append((relative, literal))

    for relative, literal in offending:
        print(f'{relative}:{literal.line}: "{literal.text}" is not translated '
              "(wrap it in tr() or QCoreApplication::translate(), or allow it with its reason "
              f"in {arguments.allow})")
    if offending:
        print(f"{len(offending)} text(s) for a person outside the translation step",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
