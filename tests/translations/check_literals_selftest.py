#!/usr/bin/env python3
"""The check for untranslated texts finds the untranslated sentences of its fixture (a label's
text, one with placeholders, a text given to a tr() of the file's own) and nothing else there; an allow-list entry
without its reason is refused."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECK = HERE / "person_facing_literals.py"
FIXTURE = HERE / "fixture"


def run(allow):
    return subprocess.run(
        [sys.executable, str(CHECK), "--root", str(FIXTURE), "--allow", str(allow), "source"],
        capture_output=True, text=True, check=False)


class CheckSelfTest(unittest.TestCase):
    def test_finds_the_untranslated_texts_only(self):
        result = run(FIXTURE / "allowed.txt")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        flagged = [line.split(" is not translated")[0] for line in result.stdout.splitlines()]
        self.assertEqual(flagged, ['source/OwnTr.cpp:7: "Press Start to begin"',
                                   'source/StatusLabel.cpp:6: "Could not connect"',
                                   'source/StatusLabel.cpp:13: "Processing %1 (%2 of %3 days)"'],
                         result.stdout)

    def test_allowed_key_is_flagged_without_its_entry(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as empty:
            result = run(empty.name)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(sorted(line.split(":", 2)[:2] for line in result.stdout.splitlines()),
                         [["source/OwnTr.cpp", "7"], ["source/StatusLabel.cpp", "10"],
                          ["source/StatusLabel.cpp", "13"], ["source/StatusLabel.cpp", "6"]],
                         result.stdout)

    def test_entry_without_reason_is_refused(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as allow:
            allow.write("source/StatusLabel.cpp | Could not connect\n")
            allow.flush()
            result = run(allow.name)
        self.assertEqual(result.returncode, 2, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
