"""Takes the README's screenshot: a typical session, a linear system solved,
in kitty on a virtual display, saved as a PNG (argv[1]).

    PYTHONPATH=tests/support MATICE_BINARY=build/matice \\
        python3 tests/terminals/screenshot.py docs/kitty-session.png
"""

import subprocess
import sys

import sessions
import terminal_sessions
import terminal_windows


def main(path):
    display = terminal_windows.Display()
    try:
        with terminal_sessions.matice(terminal_windows.Kitty, display) as window:
            # The typical run up to the solution on the screen.
            sessions.run(window, sessions.SESSIONS["typical_run"].until("j"))
            subprocess.run(["import", "-window", window.window, "-colors", "16", path],
                           env=window.env, check=True)
    finally:
        display.close()


if __name__ == "__main__":
    main(sys.argv[1])
