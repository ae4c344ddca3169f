#!/usr/bin/env python3
"""The Windows program under Wine, in a Wine console on a tmux terminal of
80 x 25:

    end_to_end_test.py WINE_COMMAND... PROGRAM

WINE_COMMAND is what runs a Windows program (tests/wine/wine.sh and its
prefix); PROGRAM is matice.exe. The sessions of tests/support/sessions.txt,
and what is Wine's own: its Esc, and a terminal resized under its console.
"""

import re
import signal
import sys
import time
import unittest

import sessions
from sessions import MENU2, PRESS_ANY_KEY, QUESTIONS
from tmux_harness import Pane, main

COMMAND = []
# Wine starts its server and console first; a guard against a program that
# hangs, each wait ends as soon as the screen shows what it waits for.
PATIENCE_SECONDS = 60


class WineConsole(Pane):
    """The program in a Wine console in a tmux pane. Wine's console knows Home
    and End only in their xterm forms, which tmux does not send for them."""

    XTERM_KEYS = {"Home": b"\x1b[H", "End": b"\x1b[F"}

    def press_key(self, name):
        if name in self.XTERM_KEYS:
            self.send_bytes(self.XTERM_KEYS[name])
        else:
            super().press_key(name)

    def wait_exit(self):
        """Wine's console is the program's alone, as after a double click, so
        after an error report the program waits for a key below it before it
        ends; the driver presses one, unless a test has."""
        self.wait_for_screen(
            lambda _: (self.exit_status() is not None
                       or PRESS_ANY_KEY[0] in self.screen_with_closing_wait()),
            "the end, or the wait for a key below the report")
        if self.exit_status() is None and not self.pressed_below_report:
            self.press_below_report()
        return super().wait_exit()

    pressed_below_report = False

    def press_below_report(self):
        self.pressed_below_report = True
        self.type("x")

    def screen(self):
        """The window as on any other console: the line of the wait for a
        key, which only a console window of the program's own shows, left
        out."""
        return ["" if row == PRESS_ANY_KEY[0] else row for row in self.screen_with_closing_wait()]

    def screen_with_closing_wait(self):
        return super().screen()

    def cursor(self):
        """The cursor while the program runs. Once it has ended, Wine puts the
        terminal's cursor back where its console's cursor was, which does
        not count what the program wrote to the standard error stream (the
        terminal itself here): that cursor is Wine's, not the program's."""
        return super().cursor() if self.exit_status() is None else None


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
        self.console = WineConsole(COMMAND, patience=PATIENCE_SECONDS)
        self.console.start()
        self.addCleanup(self.console.close)
        self.console.wait_for_rows(QUESTIONS)
        # Wine's console reads the terminal only once the program waits for
        # a key; until then the terminal would echo typed keys itself.
        self.console.wait_for_key_mode()

    def run_session(self, session):
        sessions.run(self.console, session.steps)

    # Wine's console gives the Esc key no character; the key still clears
    # the line, on the screen and in what the program reads.
    def test_esc_clears_the_typed_line(self):
        console = self.console
        console.type("12")
        console.wait_for_rows(QUESTIONS + ["12"])
        console.press("Escape")
        console.wait_for_rows(QUESTIONS)
        console.wait_for_cursor((1, len(QUESTIONS) + 1))
        console.type_line("1")
        console.wait_for_rows(QUESTIONS + ["1"] + sessions.VIEW_QUESTION)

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
    def test_malformed_number_waits_below_the_report(self):
        console = self.console
        console.type_line("12abc")
        console.wait_for_screen(lambda rows: PRESS_ANY_KEY[0] in console.screen_with_closing_wait(),
                                "the wait for a key below the report")
        console.press_below_report()
        self.assertEqual(console.wait_exit(), 217)
        rows = console.screen_with_closing_wait()
        while rows and not rows[-1]:
            rows.pop()
        self.assertEqual(rows[:3], QUESTIONS + ["12abc"])
        self.assertRegex(rows[3], r"^An unhandled exception occurred at \$[0-9A-F]{16}:$")
        self.assertEqual(rows[4], "EInOutError: Invalid input")
        self.assertEqual(rows[-2:], [""] + PRESS_ANY_KEY)
        self.assertGreater(len(rows), 7, "the call chain")
        for row in rows[5:-2]:
            self.assertRegex(row, r"^  \$[0-9A-F]{16}$")

sessions.add_session_tests(WineConsoleTest, WineConsoleTest.run_session)

if __name__ == "__main__":
    COMMAND.extend(sys.argv[1:])
    del sys.argv[1:]
    # A test stopped from outside (a CTest time-out) still closes its tmux.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    main()
