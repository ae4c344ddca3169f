"""The program in xterm, a classic terminal without the kitty keyboard
protocol: keys are typed with real X key events and the screen is read with
xterm's print-immediate action."""

import terminal_sessions
import terminal_windows


class XtermTest(terminal_sessions.SessionsInEveryTerminal):
    window_class = terminal_windows.Xterm


if __name__ == "__main__":
    terminal_windows.main()
