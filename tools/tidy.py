#!/usr/bin/env python3
"""clang-tidy-14 over every file of src/ and tests/ that a build folder
compiles (its compile_commands.json), several at once, with the checks of
.clang-tidy. Prints each finding once (one in a header shows in every file that
includes it) and nothing else; fails when there is one.

    tools/tidy.py [-j JOBS] [BUILD_FOLDER]    (build/ and every core by default)
"""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CHECKED_FOLDERS = ("src", "tests")
# clang-tidy counts the warnings it hides (those of system headers) even
# with --quiet.
SAYS_NOTHING = re.compile(r"^\d+ warnings? (and \d+ errors? )?generated\.$")
# A finding starts with its place and kind; its source lines and notes
# follow it.
FINDING = re.compile(r"^\S+:\d+:\d+: (warning|error): ")


def checked_files(build):
    with open(build / "compile_commands.json", encoding="utf-8") as database:
        entries = json.load(database)
    files = set()
    for entry in entries:
        path = (Path(entry["directory"]) / entry["file"]).resolve()
        if path.is_relative_to(ROOT) and path.relative_to(ROOT).parts[0] in CHECKED_FOLDERS:
            files.add(path)
    return sorted(files)


def tidy(build, path):
    """clang-tidy's exit status for one file, and what it told, a finding
    with its notes at a time."""
    run = subprocess.run(["clang-tidy-14", "--quiet", "-p", str(build), str(path)],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    told = []
    for line in run.stdout.splitlines():
        if SAYS_NOTHING.match(line):
            continue
        if FINDING.match(line) or not told:
            told.append(line)
        else:
            told[-1] += "\n" + line
    return run.returncode, told


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("build", nargs="?", default="build")
    args = parser.parse_args()
    build = (ROOT / args.build).resolve()
    failed = False
    shown = set()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for status, told in pool.map(lambda path: tidy(build, path), checked_files(build)):
            for block in told:
                if block not in shown:
                    print(block, flush=True)
                    shown.add(block)
            failed |= status != 0
    if failed:
        findings = sum(1 for block in shown if FINDING.match(block))
        print(f"clang-tidy: {findings} finding{'' if findings == 1 else 's'}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
