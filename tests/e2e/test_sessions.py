"""The sessions of sessions.txt in a tmux pane of 80 x 25: the typical run of
a student solving a linear system, the sum and product of two matrices, the
editing keys, a malformed number and the function keys at the menu, each
checked after every step. However it ends, the terminal is restored."""

import unittest

import sessions
import tmux_harness


class SessionsTest(unittest.TestCase):
    def run_session(self, session):
        with tmux_harness.matice() as pane:
            sessions.run(pane, session.steps)
            tmux_harness.assert_terminal_restored(self, pane)


sessions.add_session_tests(SessionsTest, SessionsTest.run_session)

if __name__ == "__main__":
    tmux_harness.main()
