"""The program in xterm, a classic terminal without the kitty keyboard
protocol: keys are typed with real X key events and the screen is read with
xterm's print-immediate action."""

import unittest

import sessions
import terminal_windows

display = None


def setUpModule():
    global display
    display = terminal_windows.Display()


def tearDownModule():
    display.close()


class XtermTest(unittest.TestCase):
    def setUp(self):
        self.window = sessions.matice(terminal_windows.Xterm, display)
        self.addCleanup(self.window.close)

    def test_typical_run(self):
        sessions.typical_run(self, self.window)

    def test_editing_keys(self):
        sessions.editing_keys(self, self.window)

    def test_keyboard_given_back_after_error_report(self):
        sessions.end_with_error(self, self.window)


if __name__ == "__main__":
    terminal_windows.main()
