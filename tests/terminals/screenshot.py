"""Takes the README's screenshots in kitty on a virtual display, saved as
PNG files: a linear system solved ("solve"), and the product of two
matrices ("product"), with the names M1, M2 and M3 written beside their
blocks.

    PYTHONPATH=tests/support MATICE_BINARY=build/matice \\
        python3 tests/terminals/screenshot.py docs/kitty-session.png
    PYTHONPATH=tests/support MATICE_BINARY=build/matice \\
        python3 tests/terminals/screenshot.py docs/two-matrices.png product
"""

import subprocess
import sys

import sessions
import terminal_windows
from screen_texts import MENU2, QUESTIONS
from sessions import REDUCED, SOLUTION, SYSTEM, answer, rows_of, wait_for_menu

M1 = [[1, 2], [3, 4]]
M2 = [[5, 6], [7, 8]]
M3 = [[19, 22], [43, 50]]  # M1 x M2


def solved_system(window):
    """The one-matrix menu after j; no names are added."""
    sessions.start_one_matrix(window)
    sessions.ask_for_dimension(window)
    answer(window, "3")
    window.type("i")
    for row in SYSTEM:
        for value in row:
            answer(window, str(value))
    window.type("j")
    wait_for_menu(window, rows_of(*SYSTEM) + [""] + REDUCED + [""] + SOLUTION)
    return []


def product(window):
    """The two-matrix menu after g: M1 and M2 typed in, M3 their product.
    Returns each matrix's name with the screen row of its first line."""
    window.wait_for_text(QUESTIONS[1])
    answer(window, "2")
    window.type("a")
    window.wait_for_text("Zadaj rozmer matice")
    answer(window, "2")
    for key, matrix in (("b", M1), ("d", M2)):
        window.type(key)
        for row in matrix:
            for value in row:
                answer(window, str(value))
    window.type("g")
    blocks = [rows_of(*matrix) + [""] for matrix in (M1, M2, M3)]
    expected = MENU2 + sum(blocks, [])
    window.wait_for_screen(lambda rows: rows[:len(expected)] == expected, "the product")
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
                    "-pointsize", str(round(cell_height * 0.8)), "-fill", "#ffaf00", *drawing, "-colors", "16", "-depth", "8", path],
                   check=True)


def main(path, scene="solve"):
    display = terminal_windows.Display()
    try:
        with sessions.matice(terminal_windows.Kitty, display) as window:
            names = SCENES[scene](window)
            subprocess.run(["import", "-window", window.window, "-colors", "16", path],
                           env=window.env, check=True)
            if names:
                write_names(path, window, names)
    finally:
        display.close()


if __name__ == "__main__":
    main(*sys.argv[1:])
