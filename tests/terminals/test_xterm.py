"""The program in xterm, a classic terminal without the kitty keyboard
protocol: keys are typed with real X key events and the screen is read with
xterm's print-immediate action."""

import sessions
import terminal_windows


class XtermTest(sessions.SessionsInEveryTerminal):
    window_class = terminal_windows.Xterm

    def test_keyboard_given_back_after_error_report(self):
        sessions.end_with_error(self, self.window)


if __name__ == "__main__":
    terminal_windows.main()
