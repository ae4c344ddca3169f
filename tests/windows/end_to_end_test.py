#!/usr/bin/env python3
"""The Windows program under Wine, in a Wine console on a tmux terminal of
80 x 25:

    end_to_end_test.py WINE_COMMAND... PROGRAM

WINE_COMMAND is what runs a Windows program (tests/windows/wine.sh and its
prefix); PROGRAM is matice.exe.
"""

import os
import re
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from screen_texts import MENU1 as MENU  # noqa: E402
from screen_texts import MENU2  # noqa: E402
from screen_texts import PRESS_ANY_KEY  # noqa: E402
from screen_texts import QUESTIONS as STARTUP  # noqa: E402
from screen_texts import VIEW_QUESTION as ONE_MATRIX_QUESTION  # noqa: E402
from tmux_harness import Pane, main  # noqa: E402

COMMAND = []
# Wine starts its server and console first; a guard against a program that
# hangs, each wait ends as soon as the screen shows what it waits for.
PATIENCE_SECONDS = 60

# 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3: x = 2, y = 3, z = -1.
SYSTEM = [["2", "1", "-1", "8"], ["-3", "-1", "2", "-11"], ["-2", "1", "2", "-3"]]
TYPED_SYSTEM = ["  2.00  1.00 -1.00  8.00", " -3.00 -1.00  2.00-11.00", " -2.00  1.00  2.00 -3.00"]
REDUCED_SYSTEM = ["  2.00  1.00 -1.00  8.00", "  0.00  0.33  0.33  0.67", "  0.00  0.00  0.17 -0.17"]
SOLUTION = ["x1= 2.00", "x2= 3.00", "x3=-1.00"]
# Back substitution leaves the reduced right-hand sides in the last column.
SOLVED_SYSTEM = ["  2.00  1.00 -1.00  4.00", "  0.00  0.33  0.33  1.00", "  0.00  0.00  0.17 -0.17"]


MATRIX_ROW = re.compile(r"^(?: *-?\d+\.\d\d){3}$")
ZERO_ROW = "  0.00  0.00  0.00"


def matrices(rows):
    """The three 3 x 3 matrices below the two-matrix menu, as lists of rows of
    numbers; None unless all of them are drawn in full."""
    blocks = rows[len(MENU2):len(MENU2) + 11]
    if len(blocks) < 11 or blocks[3] or blocks[7]:
        return None
    found = []
    for first in (0, 4, 8):
        block = blocks[first:first + 3]
        if not all(MATRIX_ROW.match(row) for row in block):
            return None
        found.append([[float(value) for value in row.split()] for row in block])
    return found


class WineConsoleTest(unittest.TestCase):
    def setUp(self):
        self.console = Pane(COMMAND, patience=PATIENCE_SECONDS)
        self.console.start()
        self.addCleanup(self.console.close)
        self.console.wait_for_rows(STARTUP)
        # Wine's console reads the terminal only once the program waits for
        # a key; until then the terminal would echo typed keys itself.
        self.console.wait_for_key_mode()

    def test_typical_run_solves_a_linear_system(self):
        console = self.console
        console.type_line("1")
        console.wait_for_rows(STARTUP + ["1"] + ONE_MATRIX_QUESTION)
        console.type_line("0")
        console.wait_for_rows(MENU)

        console.type("a")
        console.wait_for_rows(MENU + ["", "Zadaj rozmer matice"])
        console.type_line("3")
        console.wait_for_rows(MENU + ["  0.00  0.00  0.00  0.00"] * 3)

        console.type("i")
        for row, values in enumerate(SYSTEM, start=1):
            for column, value in enumerate(values, start=1):
                prompt = f"Zadaj prvok na pozicii: {row},{column}"
                console.wait_for_screen(
                    lambda rows, prompt=prompt: [r for r in rows if r][-1:] == [prompt],
                    repr(prompt))
                console.type_line(value)
        console.wait_for_rows(MENU + TYPED_SYSTEM)

        console.type("j")
        console.wait_for_rows(MENU + TYPED_SYSTEM + [""] + REDUCED_SYSTEM + [""] + SOLUTION)
        console.press("Enter")
        console.wait_for_rows(MENU + SOLVED_SYSTEM)

        console.type("z")
        self.assertEqual(console.wait_exit(), 0)
        self.assertEqual(console.rows(), MENU + SOLVED_SYSTEM, "the window keeps its content")

    # Wine's console gives the Esc key no character; the key still clears
    # the line, on the screen and in what the program reads.
    def test_esc_clears_the_typed_line(self):
        console = self.console
        console.type("12")
        console.wait_for_rows(STARTUP + ["12"])
        console.press("Escape")
        console.wait_for_rows(STARTUP)
        console.wait_for_cursor((1, len(STARTUP) + 1))
        console.type_line("1")
        console.wait_for_rows(STARTUP + ["1"] + ONE_MATRIX_QUESTION)

    # Wine's console keeps its buffer and window whatever size the terminal
    # takes; what the program shows afterwards is what it holds.
    def test_resizing_the_terminal_breaks_nothing(self):
        console = self.console
        console.type_line("2")
        console.wait_for_rows(MENU2)
        console.type("a")
        console.wait_for_text("Zadaj rozmer matice")
        console.type_line("3")
        zero_matrix = [ZERO_ROW] * 3
        console.wait_for_rows(MENU2 + zero_matrix + [""] + zero_matrix + [""] + zero_matrix)
        console.resize(60, 15)
        console.type("c")
        console.wait_for_screen(lambda rows: rows[len(MENU2)] not in ("", ZERO_ROW),
                                "the first matrix generated")
        console.resize(20, 8)
        console.resize(80, 25)
        console.type("e")
        first, second, _ = self.settled_matrices(lambda m: m[1] != [[0.0] * 3] * 3)
        console.type("f")
        _, _, total = self.settled_matrices(lambda m: m[2] != [[0.0] * 3] * 3)
        expected = [[a + b for a, b in zip(*rows)] for rows in zip(first, second)]
        self.assertEqual(total, expected, "the sum of the matrices on the screen")
        console.type("z")
        self.assertEqual(console.wait_exit(), 0)

    def settled_matrices(self, condition):
        """The matrices on the screen once they meet `condition` and Wine has
        stopped drawing them."""
        previous = None
        while True:
            rows = self.console.wait_for_screen(
                lambda rows: (found := matrices(rows)) is not None and condition(found),
                "the three matrices")
            if rows == previous:
                self.assertEqual(rows[:len(MENU2)], MENU2)
                return matrices(rows)
            previous = rows
            time.sleep(0.3)

    # The console is the program's alone here, as after a double click, so
    # it waits for a key below the report (error_report_test.py).
    def test_malformed_number_ends_with_the_report_below_the_line(self):
        console = self.console
        console.type_line("12abc")
        console.wait_for_text(PRESS_ANY_KEY[0])
        console.type("x")
        self.assertEqual(console.wait_exit(), 217)
        rows = console.rows()
        self.assertEqual(rows[:3], STARTUP + ["12abc"])
        self.assertRegex(rows[3], r"^An unhandled exception occurred at \$[0-9A-F]{16}:$")
        self.assertEqual(rows[4], "EInOutError: Invalid input")
        self.assertEqual(rows[-2:], [""] + PRESS_ANY_KEY)
        self.assertGreater(len(rows), 7, "the call chain")
        for row in rows[5:-2]:
            self.assertRegex(row, r"^  \$[0-9A-F]{16}$")


if __name__ == "__main__":
    COMMAND.extend(sys.argv[1:])
    del sys.argv[1:]
    # A test stopped from outside (a CTest time-out) still closes its tmux.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    main()
