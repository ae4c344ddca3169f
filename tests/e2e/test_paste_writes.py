"""End-to-end test on a pty of the test's own: keys that arrive together (a
paste) are answered with one write to the terminal, counted by strace, and
the screen is still up to date when the program waits and when it ends."""

import os
import re
import shutil
import tempfile
import time
import unittest

import tmux_harness
from pty_harness import PtyProgram
from sessions import MENU2, QUESTIONS, binary

DIGITS = b"12345678901234567890"


def screen_writes(log_path):
    """The program's writes to its standard output, as strace logged them."""
    with open(log_path, encoding="utf-8", errors="replace") as log:
        return [line for line in log if re.match(r"(\d+ +)?write\(1,", line)]


@unittest.skipIf(shutil.which("strace") is None, "strace is not installed")
class PasteWritesTest(unittest.TestCase):
    def test_a_pasted_answer_is_one_write(self):
        with tempfile.TemporaryDirectory() as scratch:
            log = os.path.join(scratch, "writes")
            argv = [shutil.which("strace"), "-qq", "-e", "trace=write", "-e", "signal=none",
                    "-o", log, binary("MATICE_BINARY")]
            # LeakSanitizer cannot run under ptrace.
            env = {"ASAN_OPTIONS": "detect_leaks=0"} if os.environ.get("MATICE_SANITIZED") else {}
            with PtyProgram(argv, 80, 25, env) as program:
                program.read_until(QUESTIONS[1].encode())
                program.type(b"2\r")
                program.read_until(MENU2[-1].encode())
                program.type(b"a")
                program.read_until(b"Zadaj rozmer matice")
                time.sleep(0.3)  # the prompt's write is logged
                before = len(screen_writes(log))
                program.type(DIGITS)
                program.read_until(DIGITS)
                time.sleep(0.3)
                writes = screen_writes(log)[before:]
                self.assertEqual(len(writes), 1, writes)
                program.type(b"\x193\r")  # Ctrl+Y takes the line back
                program.read_until(b"  0.00  0.00  0.00")
                program.type(b"z")
                self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)


if __name__ == "__main__":
    tmux_harness.main()
