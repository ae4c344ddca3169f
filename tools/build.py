#!/usr/bin/env python3
"""cmake --build with the given arguments, without the lines that tell
nothing: the check of the globbed test folders, which ninja runs on every
build, and ninja's "no work to do". A build with nothing to do prints
nothing. On a terminal the progress stays on one line, as ninja keeps it;
compiler messages and failures show in full.

    tools/build.py --preset default [--target matice]
"""

import os
import re
import shutil
import subprocess
import sys

PROGRESS = re.compile(rb"^\[\d+/\d+\] ")
SAYS_NOTHING = [re.compile(rb"^\[\d+/\d+\] Re-checking globbed directories\.\.\.$"),
                re.compile(rb"^ninja: no work to do\.$")]


def main(args):
    out = sys.stdout.buffer
    one_line = out.isatty() and os.environ.get("TERM", "dumb") != "dumb"
    width = shutil.get_terminal_size().columns
    build = subprocess.Popen(["cmake", "--build", *args],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    progress_shown = False
    try:
        for line in build.stdout:
            line = line.rstrip(b"\r\n")
            if any(pattern.match(line) for pattern in SAYS_NOTHING):
                continue
            if one_line and PROGRESS.match(line):
                out.write(b"\r" + line[:width - 1] + b"\x1b[K")
                progress_shown = True
            else:
                if progress_shown:
                    out.write(b"\n")
                    progress_shown = False
                out.write(line + b"\n")
            out.flush()
        status = build.wait()
    except KeyboardInterrupt:
        # The build got the same Ctrl+C and stops on its own.
        status = build.wait()
    if progress_shown:
        out.write(b"\n")
        out.flush()
    return 128 - status if status < 0 else status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
