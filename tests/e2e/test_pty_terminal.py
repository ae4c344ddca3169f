"""End-to-end tests on a pseudo-terminal of the test's own (pty_harness.py):
a terminal that reports a huge window, and output that stalls because the
terminal reads nothing while a signal comes."""

import os
import signal
import termios
import time
import unittest

import tmux_harness
from pty_harness import PtyProgram
from sessions import QUESTIONS, binary, emulator

BEGIN_UPDATE = b"\x1b[?2026h"
END_UPDATE = b"\x1b[?2026l"
MIB = 1024 * 1024


def emulator_peak():
    """Under an emulator, the peak memory of the same program asked only for
    its version: the emulator's own share of what the process holds, which
    is not the program's. Zero for a program that runs as it is."""
    if not emulator():
        return 0
    with PtyProgram([binary("MATICE_BINARY"), "--version"], 80, 25) as program:
        program.read_all()
        return program.usage.ru_maxrss * 1024


class HugeWindowTest(unittest.TestCase):
    def test_the_first_prompt_comes_at_once_and_memory_stays_small(self):
        for size in (10000, 65535):
            with self.subTest(size=size):
                program = PtyProgram([binary("MATICE_BINARY")], size, size)
                with program:
                    seconds = program.read_until(QUESTIONS[1].encode())
                    print(f"{size} x {size}: first prompt after {seconds * 1000:.0f} ms")
                    program.type(b"3\r")  # no such answer
                    program.read_until(b"Nespravna volba")
                    program.type(b"\r")  # and the program ends
                    self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
                    peak = program.usage.ru_maxrss * 1024  # kilobytes on Linux
                    print(f"{size} x {size}: peak memory {peak / MIB:.1f} MiB")
                    if not os.environ.get("MATICE_SANITIZED"):
                        self.assertLess(peak - emulator_peak(), 32 * MIB)


class StalledOutputTest(unittest.TestCase):
    def test_a_signal_in_a_stalled_update_closes_it(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=signal.Signals(number).name):
                # A row of 300000 bytes fills 300 rows of a 1000-column
                # window: far more than the terminal's buffer holds.
                argv = [binary("MATICE_PROBE"), "row", "300000"]
                with PtyProgram(argv, 1000, 400) as program:
                    program.read_until(BEGIN_UPDATE)
                    time.sleep(0.3)  # the program is blocked in its write
                    os.kill(program.pid, number)
                    program.read_all()
                    self.assertTrue(os.WIFSIGNALED(program.status))
                    self.assertEqual(os.WTERMSIG(program.status), number)
                    out = program.output
                    self.assertGreater(out.rfind(END_UPDATE), out.rfind(BEGIN_UPDATE))
                    mode = program.mode()
                    self.assertTrue(mode[1] & termios.OPOST)
                    self.assertTrue(mode[3] & termios.ECHO and mode[3] & termios.ICANON)

    def test_a_signal_ends_the_program_even_if_the_output_never_drains(self):
        argv = [binary("MATICE_PROBE"), "row", "300000"]
        with PtyProgram(argv, 1000, 400) as program:
            program.read_until(BEGIN_UPDATE)
            time.sleep(0.3)
            os.kill(program.pid, signal.SIGTERM)
            status = program.wait(timeout=10)  # nothing is read meanwhile
            self.assertEqual(os.WTERMSIG(status), signal.SIGTERM)
            mode = program.mode()
            self.assertTrue(mode[3] & termios.ECHO and mode[3] & termios.ICANON)


if __name__ == "__main__":
    tmux_harness.main()
