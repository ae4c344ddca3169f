"""The steps of a session with the program in a terminal window, and the
screens the tests expect, for every terminal the tests run in."""

import os
import signal
import unittest

import terminal_windows
from screen_texts import MENU1, QUESTIONS

SYSTEM = [[2, 1, -1, 8], [-3, -1, 2, -11], [-2, 1, 2, -3]]
REDUCED = ["  2.00  1.00 -1.00  8.00",
           "  0.00  0.33  0.33  0.67",
           "  0.00  0.00  0.17 -0.17"]
SOLUTION = ["x1= 2.00", "x2= 3.00", "x3=-1.00"]


def matice(window_class, display):
    return window_class(display, [terminal_windows.binary("MATICE_BINARY")])


def rows_of(*values_per_row):
    """Display rows: every value in a field of 6 with 2 decimals."""
    return ["".join(f"{v:6.2f}" for v in row) for row in values_per_row]


def answer(window, *lines):
    for line in lines:
        window.type(line)
        window.key("Return")


def wait_for_menu(window, below):
    """Waits until the window shows the menu of one matrix, `below` under it."""
    expected = (MENU1 + below + [""] * window.height)[:window.height]
    return window.wait_for_screen(lambda rows: rows == expected, "the menu with " + repr(below))


def start_one_matrix(window):
    """Answers the start-up questions: one matrix, the augmented view."""
    window.wait_for_text(QUESTIONS[1])
    answer(window, "1", "0")
    wait_for_menu(window, [""])


def ask_for_dimension(window):
    window.type("a")
    wait_for_menu(window, ["", "Zadaj rozmer matice"])


def zeros(dimension):
    """The augmented view of a zero system of `dimension` equations."""
    return rows_of(*[[0] * (dimension + 1)] * dimension) + [""]


def typical_run(test, window):
    """Solves a system of three equations, then ends with z."""
    start_one_matrix(window)
    ask_for_dimension(window)
    answer(window, "3")
    wait_for_menu(window, zeros(3))
    window.type("i")
    for row in SYSTEM:
        for value in row:
            answer(window, str(value))
    wait_for_menu(window, rows_of(*SYSTEM) + [""])
    window.type("j")
    wait_for_menu(window, rows_of(*SYSTEM) + [""] + REDUCED + [""] + SOLUTION)
    answer(window, "")
    wait_for_menu(window, ["  2.00  1.00 -1.00  4.00",
                           "  0.00  0.33  0.33  1.00",
                           "  0.00  0.00  0.17 -0.17", ""])
    end_with_z(test, window)


def editing_keys(test, window):
    """Left, Home, End, Backspace and the ignored Delete in the line editor,
    at the dimension prompt: 95 becomes 45, then 35, then 3."""
    start_one_matrix(window)
    ask_for_dimension(window)
    window.type("95")
    window.key("Delete", "Left", "Left")
    window.type("4")
    window.key("Home")
    window.type("3")
    window.key("End", "BackSpace", "Return")
    wait_for_menu(window, zeros(3))
    end_with_z(test, window)


def end_with_z(test, window):
    window.type("z")
    test.assertEqual(window.wait_exit(), 0)
    assert_keyboard_given_back(test, window)


def end_with_error(test, window):
    """A malformed number at the dimension prompt: the report, status 217."""
    start_one_matrix(window)
    ask_for_dimension(window)
    answer(window, "12abc")
    test.assertEqual(window.wait_exit(), 217)
    window.wait_for_text("EInOutError: Invalid input")
    assert_keyboard_given_back(test, window)


def end_with_sigterm(test, window):
    start_one_matrix(window)
    os.kill(window.pid(), signal.SIGTERM)
    test.assertEqual(window.wait_exit(), 128 + signal.SIGTERM)
    assert_keyboard_given_back(test, window)


def assert_keyboard_given_back(test, window):
    """A key typed once the program has ended reaches the shell as one plain
    byte, not as a sequence of the kitty keyboard protocol."""
    test.assertEqual(window.first_key_after("x"), b"x")


class SessionsInEveryTerminal(unittest.TestCase):
    """The sessions every terminal runs, each in a fresh window of
    `window_class` on one virtual display for the whole class."""

    window_class = None

    @classmethod
    def setUpClass(cls):
        cls.display = terminal_windows.Display()
        cls.addClassCleanup(cls.display.close)

    def setUp(self):
        self.window = matice(self.window_class, self.display)
        self.addCleanup(self.window.close)

    def test_typical_run(self):
        typical_run(self, self.window)

    def test_editing_keys(self):
        editing_keys(self, self.window)
