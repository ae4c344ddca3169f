"""Takes the README's screenshot: a typical session, a linear system solved,
in kitty on a virtual display, saved as a PNG (argv[1]).

    PYTHONPATH=tests/support MATICE_BINARY=build/matice \\
        python3 tests/terminals/screenshot.py docs/kitty-session.png
"""

import subprocess
import sys

import sessions
import terminal_windows
from sessions import REDUCED, SOLUTION, SYSTEM, answer, rows_of, wait_for_menu


def solved_system(window):
    sessions.start_one_matrix(window)
    sessions.ask_for_dimension(window)
    answer(window, "3")
    window.type("i")
    for row in SYSTEM:
        for value in row:
            answer(window, str(value))
    window.type("j")
    wait_for_menu(window, rows_of(*SYSTEM) + [""] + REDUCED + [""] + SOLUTION)


def main(path):
    display = terminal_windows.Display()
    try:
        with sessions.matice(terminal_windows.Kitty, display) as window:
            solved_system(window)
            subprocess.run(["import", "-window", window.window, "-colors", "16", path],
                           env=window.env, check=True)
    finally:
        display.close()


if __name__ == "__main__":
    main(sys.argv[1])
