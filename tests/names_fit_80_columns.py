"""Every test's name fits the one-line progress that ctest prints in an
80-column terminal: its prefix ("123/1234 Test #1234: ") and the name, at
most 56 characters. A longer one wraps, and the wrapped part is left behind
on the screen.

Usage: names_fit_80_columns.py BUILD_DIR
"""

import json
import subprocess
import sys

LONGEST = 56


def main(build):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    names = [test["name"] for test in json.loads(listing)["tests"]]
    too_long = [name for name in names if len(name) > LONGEST]
    for name in too_long:
        print(f"{len(name)} characters, at most {LONGEST}: {name}")
    return 1 if too_long or not names else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
