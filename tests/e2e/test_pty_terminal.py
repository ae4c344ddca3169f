"""End-to-end tests on a pseudo-terminal of the test's own (pty_harness.py):
a terminal that reports a huge window, and output that stalls because the
terminal reads nothing while a signal comes."""

import os
import select
import signal
import sys
import tempfile
import termios
import time
import unittest

import tmux_harness
from pty_harness import DEVICE_ATTRIBUTES, POP_FLAGS, FakeTerminal, PtyProgram, open_kitty_flags
from sessions import QUESTIONS, binary, emulator

JOB_CONTROL = os.path.join(os.path.dirname(tmux_harness.__file__), "job_control.py")
CANCEL = b"\x18"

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


class StalledKittyTest(unittest.TestCase):
    """The kitty keyboard flags pushed, then a signal in the middle of a long
    flush while the terminal reads nothing at all: once it reads again, what
    it gets closes every mode the program opened (the flags popped as often
    as they were pushed, the synchronized update ended, the sequence cut in
    half cancelled)."""

    def start(self, program):
        terminal = FakeTerminal(program)
        terminal.start_as_kitty()
        program.type(b"\x1b[97u")  # a, under the protocol
        terminal.wait_for(BEGIN_UPDATE)
        # Nothing is read from now on, and the program's write blocks once
        # the terminal's queue is full.
        tmux_harness.wait_until(lambda: not select.select([], [program.slave], [], 0)[1],
                                "the terminal's queue to fill")
        time.sleep(0.1)
        return terminal

    def assert_modes_closed(self, output):
        self.assertEqual(open_kitty_flags(output), 0)
        self.assertGreater(output.rfind(END_UPDATE), output.rfind(BEGIN_UPDATE))

    def test_a_signal_that_ends_the_program(self):
        for number in (signal.SIGINT, signal.SIGQUIT, signal.SIGTERM, signal.SIGHUP,
                       signal.SIGPIPE):
            with self.subTest(signal=signal.Signals(number).name):
                argv = [binary("MATICE_PROBE"), "key-row", "300000"]
                with PtyProgram(argv, 1000, 400) as program:
                    self.start(program)
                    os.kill(program.pid, number)
                    status = program.wait(timeout=10)  # nothing is read meanwhile
                    program.read_all()
                    self.assertEqual(os.WTERMSIG(status), number)
                    out = program.output
                    self.assert_modes_closed(out)
                    self.assertGreater(out.rfind(CANCEL), out.rfind(BEGIN_UPDATE))
                    mode = program.mode()
                    self.assertTrue(mode[3] & termios.ECHO and mode[3] & termios.ICANON)

    def test_a_stop_then_fg_then_the_end(self):
        state = tempfile.NamedTemporaryFile(prefix="matice-job-", delete=False).name
        self.addCleanup(os.remove, state)
        argv = [sys.executable, JOB_CONTROL, state, binary("MATICE_PROBE"), "key-row",
                "300000"]
        with PtyProgram(argv, 1000, 400) as program:
            terminal = self.start(program)
            os.kill(int(self.state(state).split()[1]), signal.SIGTSTP)
            # The stop comes at once, the terminal still reading nothing.
            stopped_unread = self.wait_for_stop(state, program, read=False)
            if not stopped_unread:
                self.wait_for_stop(state, program, read=True)
            os.kill(program.pid, signal.SIGUSR1)  # fg
            terminal.wait_for(b"next")
            program.type(b"\x1b[122u")  # z, which ends the probe's wait
            terminal.answer(POP_FLAGS, DEVICE_ATTRIBUTES)
            self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
            program.read_all()
            self.assert_modes_closed(program.output)
            self.assertTrue(stopped_unread, "the stop waited for the terminal to read")

    def wait_for_stop(self, state, program, read):
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            if self.state(state).startswith("stopped"):
                return True
            if read:
                program.read_some(0.05)
            else:
                time.sleep(0.05)
        return False

    @staticmethod
    def state(path):
        with open(path) as f:
            return f.read()


if __name__ == "__main__":
    tmux_harness.main()
