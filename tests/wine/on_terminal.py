#!/usr/bin/env python3
"""Runs a command with a terminal of its own as standard input, and passes
its exit status on:

    on_terminal.py COMMAND [ARGUMENT...]

Wine gives a Windows program a console only while one of its standard
streams is a terminal. Here that is a new pseudo-terminal of 80 x 25 on which
nothing is ever typed, so the program's console input holds only what the
program puts there itself. Standard output and error stay this script's, so
the program's own report is readable; what Wine's console draws on the
terminal is read and dropped.
"""

import fcntl
import os
import pty
import struct
import subprocess
import sys
import termios
import threading

WIDTH, HEIGHT = 80, 25


def drain(fd):
    """Reads the terminal's output until it closes, so that it never fills."""
    try:
        while os.read(fd, 4096):
            pass
    except OSError:
        pass


def main():
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", HEIGHT, WIDTH, 0, 0))
    threading.Thread(target=drain, args=(master,), daemon=True).start()
    status = subprocess.call(sys.argv[1:], stdin=slave)
    os.close(slave)
    return status


if __name__ == "__main__":
    sys.exit(main())
