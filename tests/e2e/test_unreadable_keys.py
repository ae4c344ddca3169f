"""Keys that cannot be read end the program with a message and status 1,
never as a success: a directory as the standard input, or one open for
writing only. The end of input is still a success."""

import os
import subprocess
import tempfile
import unittest

import tmux_harness
from pty_harness import PtyProgram
from sessions import QUESTIONS, binary


def run(stdin):
    return subprocess.run([binary("MATICE_BINARY")], stdin=stdin, capture_output=True,
                          timeout=tmux_harness.TIMEOUT)


class UnreadableKeysTest(unittest.TestCase):
    def test_a_directory_as_input_is_told(self):
        directory = os.open("/", os.O_RDONLY)
        try:
            done = run(directory)
        finally:
            os.close(directory)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr, b"matice: cannot read the keys: Is a directory\n")
        # The transcript holds what came before the read.
        self.assertIn(QUESTIONS[1].encode(), done.stdout)

    def test_an_input_open_for_writing_only_is_told(self):
        with tempfile.NamedTemporaryFile() as file, open(file.name, "wb") as write_only:
            done = run(write_only)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr, b"matice: cannot read the keys: Bad file descriptor\n")

    def test_the_end_of_input_is_still_a_success(self):
        done = run(subprocess.DEVNULL)
        self.assertEqual((done.returncode, done.stderr), (0, b""))

    def test_the_terminal_is_restored_after_the_message(self):
        # The screen is a terminal, the keys a directory.
        directory = os.open("/", os.O_RDONLY)
        try:
            with PtyProgram([binary("MATICE_BINARY")], 80, 25, stdin_fd=directory) as program:
                program.read_until(b"Is a directory")
                self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 1)
                self.assertEqual(program.mode(), program.mode_at_start)
        finally:
            os.close(directory)


if __name__ == "__main__":
    tmux_harness.main()
