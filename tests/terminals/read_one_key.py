"""Reads the first key typed at the terminal, as a shell after the program
would get it, and writes its bytes in hexadecimal to the file argv[1].

The terminal is put into raw mode without flushing its input (TCSANOW), so
nothing queued is lost; "ready" in the file tells that the reading began.
"""

import os
import select
import signal
import sys
import termios
import tty


def take_foreground(fd):
    """As a shell takes the terminal back after a job (a job-control parent
    may have left its ended job's group in the foreground)."""
    previous = signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    try:
        os.tcsetpgrp(fd, os.getpgrp())
    finally:
        signal.signal(signal.SIGTTOU, previous)


def main(report):
    fd = sys.stdin.fileno()
    take_foreground(fd)
    saved = termios.tcgetattr(fd)
    tty.setraw(fd, termios.TCSANOW)
    try:
        with open(report, "w") as out:
            out.write("ready\n")
        data = os.read(fd, 64)
        # The rest of a sequence comes in the same write, or very soon after.
        while select.select([fd], [], [], 0.3)[0]:
            data += os.read(fd, 64)
    finally:
        termios.tcsetattr(fd, termios.TCSANOW, saved)
    with open(report, "a") as out:
        out.write(data.hex() + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
