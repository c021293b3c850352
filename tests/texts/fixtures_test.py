#!/usr/bin/env python3
"""The checks of textcheck.py catch what they are for: each fixture must fail with its place named."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "textcheck.py")
FIXTURES = os.path.join(HERE, "fixtures")


def run(*args):
    result = subprocess.run([sys.executable, CHECK] + list(args), stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, universal_newlines=True)
    return result.returncode, result.stdout


def fixture(*parts):
    return os.path.join(FIXTURES, *parts)


# (what, arguments, expected exit code, texts the output must hold)
CASES = [
    ("a sound table passes", ["tables", "--texts", fixture("good")], 0, ["tables pass"]),
    ("a duplicate number is named with its line",
     ["tables", "--texts", fixture("bad_duplicate")], 1,
     [fixture("bad_duplicate", "15700.txt") + ":4: number 2 already given in line 3"]),
    ("a line without a tab is named", ["tables", "--texts", fixture("bad_tab")], 1,
     [fixture("bad_tab", "15700.txt") + ":3: no tab"]),
    ("invalid UTF-8 is named", ["tables", "--texts", fixture("bad_utf8")], 1,
     [fixture("bad_utf8", "15700.txt") + ":3: invalid UTF-8"]),
    ("a key label longer than seven characters fails",
     ["tables", "--texts", fixture("good"), "--keys", fixture("long_key.txt")], 1,
     ["function-key label 2 has", "at most 7"]),
    ("unknown numbers in a source are named with file and line, comments are not uses",
     ["scan", "--texts", fixture("good"), "--sources", fixture("src")], 1,
     [fixture("src", "Fixture.cpp") + ":8: getAppText: text number 9001 has no text in table 15700",
      fixture("src", "Fixture.cpp") + ":11: formatTextPair: text number 9002 has no text in table 15700",
      "2 finding(s)"]),
    ("a screen with a missing text fails", ["screens", "--dump", fixture("missing.screen")], 1,
     [fixture("missing.screen") + ":2: missing text #15700:352"]),
    ("a screen of texts passes", ["screens", "--dump", fixture("texts.screen")], 0, ["screens pass"]),
    ("no scripts pass with a message", ["screens", "--examples", fixture("no-examples")], 0,
     ["no headless scripts"]),
]


def main():
    failed = 0
    for what, args, code, expected in CASES:
        got_code, output = run(*args)
        missing = [text for text in expected if text not in output]
        if got_code != code or missing:
            failed += 1
            print("FAILED: %s\n  exit %d (expected %d), missing %s\n  output:\n%s" % (what, got_code, code, missing, output))
        else:
            print("ok: %s" % what)
    if "9003" in run("scan", "--texts", fixture("good"), "--sources", fixture("src"))[1]:
        failed += 1
        print("FAILED: a number in a comment was taken as a use")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
