"""Takes the README's screenshots in kitty on a virtual display, saved as a
PNG (argv[1]): a linear system solved (the scene "solve", by default), or
the product of two matrices with M1, M2 and M3 named beside their blocks
("product").

    PYTHONPATH=tests/support MATICE_BINARY=build/matice \\
        python3 tests/terminals/screenshot.py docs/kitty-session.png
    PYTHONPATH=tests/support MATICE_BINARY=build/matice \\
        python3 tests/terminals/screenshot.py docs/two-matrices.png product
"""

import subprocess
import sys

import sessions
import terminal_sessions
import terminal_windows
from sessions import MENU2


def solved_system(window):
    """The typical run up to the solution on the screen; no names are added."""
    sessions.run(window, sessions.SESSIONS["typical_run"].until("j"))
    return []


def product(window):
    """The two-matrix menu after g: M1 and M2 typed in, M3 their product.
    Returns each matrix's name with the screen row of its first line."""
    sessions.run(window, sessions.SESSIONS["sum_and_product"].until("g"))
    first_rows = [len(MENU2) + 3 * index for index in range(3)]
    return list(zip(["<- M1", "<- M2", "<- M3 = M1 x M2"], first_rows))


SCENES = {"solve": solved_system, "product": product}


def write_names(path, window, names):
    """Writes each name in the picture at the middle of its two-row block,
    a few columns right of the numbers."""
    width, height = map(int, subprocess.run(["identify", "-format", "%w %h", path], check=True,
                                            capture_output=True, text=True).stdout.split())
    cell_width, cell_height = width / window.width, height / window.height
    drawing = []
    for text, row in names:
        x, y = round(15 * cell_width), round((row + 1.4) * cell_height)
        drawing += ["-annotate", f"+{x}+{y}", text]
    subprocess.run(["convert", path, "-font", "DejaVu-Sans-Mono-Bold",
                    "-pointsize", str(round(cell_height * 0.8)), "-fill", "#ffaf00", *drawing,
                    "-colors", "16", "-depth", "8", path],
                   check=True)


def main(path, scene="solve"):
    display = terminal_windows.Display()
    try:
        with terminal_sessions.matice(terminal_windows.Kitty, display) as window:
            names = SCENES[scene](window)
            subprocess.run(["import", "-window", window.window, "-colors", "16", path],
                           env=window.env, check=True)
            if names:
                write_names(path, window, names)
    finally:
        display.close()


if __name__ == "__main__":
    main(*sys.argv[1:])
