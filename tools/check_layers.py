#!/usr/bin/env python3
"""Checks that the layers of src/ point one way.

Each folder of src/ may include headers of its own folder and of the layers
below it, never of a layer above it or beside it. From the bottom up: the
program's messages in the user's language; the backends' core; the VT/xterm
code; the plain streams; the three platforms' backends, none of which sees
another; the text of numbers; the console layer; the workspace; matrix
entry and display; the operations and the solver; the program and the key
debugger.

Usage: check_layers.py SRC_DIR [STAMP]. Prints each include that points the
wrong way and exits 1; touches STAMP when there is none.
"""

import pathlib
import re
import sys

LAYERS = [
    ["messages"],
    ["backend/core"],
    ["backend/vt"],
    ["backend/plain"],
    ["backend/posix", "backend/windows", "backend/web"],
    ["console/numbers"],
    ["console"],
    ["workspace"],
    ["io"],
    ["operations", "solver"],
    ["main", "keydebug"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)/[^/"]+"', re.MULTILINE)


def wrong_includes(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.parent.relative_to(src).as_posix()
        if folder not in RANK:
            yield f"{path}: the folder {folder} is in no layer (tools/check_layers.py)"
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            below = RANK.get(included, len(LAYERS)) < RANK[folder]
            if included != folder and not below:
                yield f'{path}: includes "{included}/...", which is not below {folder}'


def main():
    src = pathlib.Path(sys.argv[1])
    faults = list(wrong_includes(src))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    if len(sys.argv) > 2:
        pathlib.Path(sys.argv[2]).touch()
    return 0


if __name__ == "__main__":
    sys.exit(main())
