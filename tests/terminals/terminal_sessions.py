"""The sessions of sessions.txt in every terminal the tests run in, and the
steps and endings that the terminals' own tests share."""

import os
import signal
import unittest

import sessions
import terminal_windows
from sessions import MENU1, rows_of, wait_for_menu


def matice(window_class, display):
    return window_class(display, [sessions.binary("MATICE_BINARY")])


def start_one_matrix(window):
    """Answers the start-up questions: one matrix, the augmented view."""
    sessions.start(window, "1", "0")
    wait_for_menu(window, MENU1, [""])


def ask_for_dimension(window):
    window.type("a")
    wait_for_menu(window, MENU1, ["", "Zadaj rozmer matice"])


def zeros(dimension):
    """The augmented view of a zero system of `dimension` equations."""
    return rows_of(*[[0] * (dimension + 1)] * dimension) + [""]


def end_with_z(test, window):
    window.type("z")
    test.assertEqual(window.wait_exit(), 0)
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
    """The sessions of sessions.txt, each in a fresh window of `window_class`
    on one virtual display for the whole class; however a session ends, the
    keyboard is given back."""

    window_class = None

    @classmethod
    def setUpClass(cls):
        cls.display = terminal_windows.Display()
        cls.addClassCleanup(cls.display.close)

    def setUp(self):
        self.window = matice(self.window_class, self.display)
        self.addCleanup(self.window.close)

    def run_session(self, session):
        sessions.run(self.window, session.steps)
        assert_keyboard_given_back(self, self.window)


sessions.add_session_tests(SessionsInEveryTerminal, SessionsInEveryTerminal.run_session)
