"""End-to-end test: while the program runs, the terminal's output
processing is off, so a line feed only moves down (the renderer counts on
it); when the program ends, the terminal's mode is as it was."""

import os
import termios
import unittest

import tmux_harness
from sessions import binary
from tmux_harness import Pane, assert_terminal_restored


def output_processing_on(pane):
    descriptor = os.open(pane.tty(), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        return bool(termios.tcgetattr(descriptor)[1] & termios.OPOST)
    finally:
        os.close(descriptor)


class OutputProcessingTest(unittest.TestCase):
    def test_off_while_running_and_restored_after(self):
        with Pane([binary("MATICE_BINARY")]) as pane:
            pane.wait_for_text("S 1 alebo 2?")
            pane.wait_for_key_mode()
            self.assertFalse(output_processing_on(pane))
            pane.type_line("2")
            pane.wait_for_text("z) Koniec programu")
            pane.type("z")
            self.assertEqual(pane.wait_exit(), 0)
            self.assertIn("opost", tmux_harness.stty_flags(pane.stty_after()))
            assert_terminal_restored(self, pane)


if __name__ == "__main__":
    tmux_harness.main()
