"""The program in kitty, which speaks the kitty keyboard protocol: keys are
typed with real X key events and the screen is read with kitty's remote
control."""

import os
import signal
import sys
import tempfile
import unittest

import sessions
import terminal_sessions
import terminal_windows
from sessions import MENU1, wait_for_menu
from terminal_sessions import ask_for_dimension, start_one_matrix, zeros


def answer_5_by_alt_composition(window):
    """Answers the dimension prompt with 5, typed as Left Alt held with keypad
    0 5 3 (the byte 53), and waits for the 5 x 5 zeros."""
    ask_for_dimension(window)
    window.key_down("Alt_L")
    window.key("KP_0", "KP_5", "KP_3")
    window.key_up("Alt_L")
    window.key("Return")
    wait_for_menu(window, MENU1, zeros(5))


class KittyTest(terminal_sessions.SessionsInEveryTerminal):
    window_class = terminal_windows.Kitty

    def test_esc_then_a_digit_at_once_clears_the_line(self):
        start_one_matrix(self.window)
        ask_for_dimension(self.window)
        self.window.type("7")
        # Both keys in one go: a classic terminal would read Alt+2.
        self.window.key_at_once("Escape", "2")
        self.window.key("Return")
        wait_for_menu(self.window, MENU1, zeros(2))
        terminal_sessions.end_with_z(self, self.window)

    def test_alt_with_keypad_0_5_3_types_5(self):
        start_one_matrix(self.window)
        answer_5_by_alt_composition(self.window)
        terminal_sessions.end_with_z(self, self.window)

    def test_ctrl_c_interrupts_as_in_a_classic_terminal(self):
        start_one_matrix(self.window)
        self.window.key("ctrl+c")
        self.assertEqual(self.window.wait_exit(), 128 + signal.SIGINT)
        terminal_sessions.assert_keyboard_given_back(self, self.window)

    def test_keyboard_given_back_after_sigterm(self):
        terminal_sessions.end_with_sigterm(self, self.window)


class KittyStopTest(unittest.TestCase):
    """A stop gives the keyboard back and a continue takes it again: under a
    job-control parent (tests/support/job_control.py), as under a shell."""

    @classmethod
    def setUpClass(cls):
        cls.display = terminal_windows.Display()
        cls.addClassCleanup(cls.display.close)

    def setUp(self):
        self.state = tempfile.NamedTemporaryFile(prefix="matice-job-", delete=False).name
        self.addCleanup(os.remove, self.state)
        job_control = os.path.join(os.path.dirname(sessions.__file__), "job_control.py")
        self.window = terminal_windows.Kitty(
            self.display, [sys.executable, job_control, self.state,
                           sessions.binary("MATICE_BINARY")])
        self.addCleanup(self.window.close)

    def job(self, state):
        line = terminal_windows.wait_until(
            lambda: (lambda text: text.startswith(state) and text)(open(self.state).read()),
            "the job " + state)
        return int(line.split()[1])

    def test_alt_composition_after_stop_and_continue(self):
        start_one_matrix(self.window)
        os.kill(self.job("running"), signal.SIGTSTP)
        os.kill(self.window.pid(), signal.SIGUSR1)  # fg
        self.job("running")
        wait_for_menu(self.window, MENU1, [""])
        answer_5_by_alt_composition(self.window)
        terminal_sessions.end_with_z(self, self.window)


class KittyLateAnswerTest(unittest.TestCase):
    """kitty stopped for half a second as the program starts, as a terminal
    starting cold or behind a slow link answers: the answers come after the
    program's start-up wait, and the protocol is switched on when they do."""

    # Run inside kitty: stops kitty, has it continued half a second later,
    # and starts the program meanwhile.
    LATE_START = ('(sleep 0.5; kill -CONT "$KITTY_PID") & '
                  'kill -STOP "$KITTY_PID"; exec "$0"')

    @classmethod
    def setUpClass(cls):
        cls.display = terminal_windows.Display()
        cls.addClassCleanup(cls.display.close)

    def setUp(self):
        self.window = terminal_windows.Kitty(
            self.display, ["sh", "-c", self.LATE_START, sessions.binary("MATICE_BINARY")])
        self.addCleanup(self.window.close)

    def test_alt_composition_after_a_late_answer(self):
        start_one_matrix(self.window)
        answer_5_by_alt_composition(self.window)
        terminal_sessions.end_with_z(self, self.window)


if __name__ == "__main__":
    terminal_windows.main()
