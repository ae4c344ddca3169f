"""End-to-end tests of what happens around the program in a real terminal:
signals, stops and continues, the error report's place, keys typed before
the start, keys split by a slow link, and keys from a pipe."""

import os
import signal
import sys
import time
import unittest

import tmux_harness
from sessions import binary
from tmux_harness import Pane, assert_terminal_restored

JOB_CONTROL = os.path.join(os.path.dirname(tmux_harness.__file__), "job_control.py")


def probe_binary():
    return binary("MATICE_PROBE")


class ErrorReportTest(unittest.TestCase):
    # The report has four lines: the address, the error, one call, a blank.
    REPORT_LINES = 4

    def test_the_cursor_stays_below_the_report(self):
        for height in (25, 7, 4):
            for to_file in (False, True):
                with self.subTest(height=height, stderr_to_file=to_file):
                    with Pane([probe_binary(), "integers"], height=height,
                              stderr_to_file=to_file) as pane:
                        pane.wait_for_row(1, "ready")
                        pane.type("1.5")
                        pane.press("Enter")
                        self.assertEqual(pane.wait_exit(), 217)
                        report_rows = 0 if to_file else self.REPORT_LINES
                        expected_row = min(height, 3 + report_rows)
                        self.assertEqual(pane.cursor(), (1, expected_row), pane.screen())
                        assert_terminal_restored(self, pane)


class StopAndContinueTest(unittest.TestCase):
    def test_a_stop_gives_the_terminal_back_and_fg_takes_it_again(self):
        for number in (signal.SIGTSTP, signal.SIGTTIN, signal.SIGTTOU):
            with self.subTest(signal=signal.Signals(number).name):
                self.stop_and_continue(number)

    def stop_and_continue(self, number):
        pane = Pane([sys.executable, JOB_CONTROL, "STATE", probe_binary(), "integers"])
        state = pane.argv[2] = pane._path("state")
        with pane:
            pane.wait_for_row(1, "ready")
            pane.type("12")
            pane.wait_for_row(2, "12")
            job = int(self.state(state).split()[1])
            os.kill(job, number)
            tmux_harness.wait_until(lambda: self.state(state).startswith("stopped"), "the stop")
            modes = pane.stty()
            self.assertTrue({"echo", "icanon", "opost", "icrnl"} <= modes, modes)
            pane.wait_for_rows([])
            os.kill(pane.pid(), signal.SIGUSR1)
            pane.wait_for_rows(["ready", "12"])
            pane.wait_for_key_mode()
            self.assertIn("-opost", pane.stty())
            pane.type("3")
            pane.press("Enter")
            pane.wait_for_rows(["ready", "123", "= 123"])
            pane.type("0")
            pane.press("Enter")
            self.assertEqual(pane.wait_exit(), 0)
            assert_terminal_restored(self, pane)

    def test_a_line_typed_during_a_stop_is_taken_as_typed(self):
        pane = Pane([sys.executable, JOB_CONTROL, "STATE", probe_binary(), "integers"])
        state = pane.argv[2] = pane._path("state")
        with pane:
            pane.wait_for_row(1, "ready")
            os.kill(int(self.state(state).split()[1]), signal.SIGTSTP)
            tmux_harness.wait_until(lambda: self.state(state).startswith("stopped"), "the stop")
            pane.wait_for_rows([])
            # The terminal is the shell's: its line mode echoes, and turns
            # Enter into LF.
            pane.type("5")
            pane.press("Enter")
            pane.wait_for_row(1, "5")
            os.kill(pane.pid(), signal.SIGUSR1)
            pane.wait_for_rows(["ready", "5", "= 5"])
            pane.type("0")
            pane.press("Enter")
            self.assertEqual(pane.wait_exit(), 0)
            assert_terminal_restored(self, pane)

    @staticmethod
    def state(path):
        try:
            with open(path) as f:
                return f.read()
        except FileNotFoundError:
            return ""


class TypedAheadTest(unittest.TestCase):
    def test_enter_typed_before_the_start_is_enter(self):
        script = 'sleep 1; exec "$0" integers'
        with Pane(["sh", "-c", script, probe_binary()]) as pane:
            tmux_harness.wait_until(pane.stty_before, "the shell")
            pane.type("7")
            pane.press("Enter")
            pane.wait_for_text("= 7")
            # Ctrl+J typed later is a byte of the line, not Enter.
            pane.type("8")
            pane.press("C-j")
            pane.wait_for_text("8")
            time.sleep(0.2)
            self.assertNotIn("= 8", pane.screen())
            pane.press("Enter")
            pane.wait_for_text("= 8")
            pane.type("0")
            pane.press("Enter")
            self.assertEqual(pane.wait_exit(), 0)
            assert_terminal_restored(self, pane)


class SlowLinkTest(unittest.TestCase):
    def test_escdelay_waits_for_the_rest_of_a_split_sequence(self):
        with Pane([probe_binary(), "keys"], env={"ESCDELAY": "500"}) as pane:
            pane.wait_for_row(1, "ready")
            pane.wait_for_key_mode()
            pane.send_bytes(b"\x1b")
            time.sleep(0.1)
            pane.send_bytes(b"[D")
            rows = pane.wait_for_screen(lambda r: r[2] != "", "the key")
            self.assertEqual(rows[1:4], ["0", "75", ""])
            pane.type("q")
            self.assertEqual(pane.wait_exit(), 0)


class KeysFromAPipeTest(unittest.TestCase):
    def test_the_cursor_answer_is_read_from_the_screens_terminal(self):
        # Whatever the terminal still holds for its next reader is shown
        # by cat -v once the program has ended.
        script = ('printf "5\\n0\\n" | "$0" integers > /dev/tty; '
                  'stty -icanon min 0 time 5; printf "left:"; cat -v; echo')
        with Pane(["sh", "-c", script, probe_binary()]) as pane:
            self.assertEqual(pane.wait_exit(), 0)
            self.assertEqual(pane.screen()[:6], ["ready", "5", "= 5", "0", "= 0", "left:"])

    def test_the_screens_terminal_sends_its_bytes_as_they_are(self):
        script = '(sleep 5; echo) | "$0" enter'
        with Pane(["sh", "-c", script, probe_binary()]) as pane:
            pane.wait_for_row(1, "ready")
            self.assertIn("-opost", pane.stty())
            self.assertEqual(pane.wait_exit(), 0)
            assert_terminal_restored(self, pane)


if __name__ == "__main__":
    tmux_harness.main()
