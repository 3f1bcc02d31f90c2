#!/usr/bin/env python3
"""Every text of the program has its German and Spanish translation: lupdate brings copies of
the .ts files up to date with the sources, and no entry of them may be unfinished, empty or
missing.

    translations_complete.py LUPDATE ROOT TS_FILE... -- FOLDER...
"""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def unfinished(ts_file):
    problems = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            forms = [translation] if translation is not None else []
            if translation is not None and message.get("numerus") == "yes":
                forms = translation.findall("numerusform")
            empty = not forms or any(not (form.text or "").strip() for form in forms)
            if translation is None or translation.get("type") == "unfinished" or empty:
                problems.append(f"{name}: {message.findtext('source')!r}")
    return problems


def main():
    separator = sys.argv.index("--")
    lupdate, root, ts_files = sys.argv[1], Path(sys.argv[2]), sys.argv[3:separator]
    folders = sys.argv[separator + 1:]
    failed = False
    with tempfile.TemporaryDirectory() as work:
        copies = []
        for ts_file in ts_files:
            copy = Path(work) / Path(ts_file).name
            shutil.copy(ts_file, copy)
            copies.append(str(copy))
        subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete",
                        "-extensions", "cpp,h", *folders, "-ts", *copies],
                       cwd=root, check=True)
        for copy in copies:
            problems = unfinished(copy)
            for problem in problems:
                print(f"{Path(copy).name}: not translated: {problem}")
            failed |= bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
