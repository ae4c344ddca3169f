"""The command line: --help, --version, and a wrong argument refused before
anything is drawn."""

import os
import unittest

import tmux_harness
from sessions import binary, screen_of
from tmux_harness import assert_terminal_restored

PROMPT = "$ "
WRONG = "matice: unknown argument '--bogus'; see 'matice --help'"


def matice_with(*arguments, **options):
    return tmux_harness.Pane([binary("MATICE_BINARY"), *arguments], **options)


class ArgumentTest(unittest.TestCase):
    def test_a_wrong_argument_is_one_line_and_draws_nothing(self):
        with matice_with("--bogus", preamble=PROMPT) as pane:
            self.assertEqual(pane.wait_exit(), 2)
            assert_terminal_restored(self, pane)
            self.assertEqual(pane.screen(), screen_of([PROMPT + WRONG]))
            self.assertEqual(pane.cursor(), (1, 2))

    def test_a_wrong_argument_goes_to_standard_error_only(self):
        for arguments in (["--bogus"], ["--help", "--bogus"], ["-h", "x"], ["/?"],
                          ["--version", "x"]):
            with self.subTest(arguments=arguments), matice_with(
                    *arguments, stdout_to_file=True, stderr_to_file=True) as pane:
                self.assertEqual(pane.wait_exit(), 2)
                self.assertEqual(pane.stdout(), b"")
                error = pane.stderr().decode()
                self.assertEqual(error.count("\n"), 1, error)
                self.assertIn("'matice --help'", error)
                self.assertIn(f"'{arguments[-1]}'", error)

    def test_version(self):
        with matice_with("--version", stdout_to_file=True, stderr_to_file=True) as pane:
            self.assertEqual(pane.wait_exit(), 0)
            self.assertEqual(pane.stdout(), f"matice {os.environ['MATICE_VERSION']}\n".encode())
            self.assertEqual(pane.stderr(), b"")

    def test_help_on_the_terminal(self):
        with matice_with("--help", height=60) as pane:
            self.assertEqual(pane.wait_exit(), 0)
            assert_terminal_restored(self, pane)
            rows = pane.screen()
            self.assertEqual(rows[0], "Usage: matice [-h | --help | --version]")
            for text in ("a dimension", "--version", "Exit status:", "217", "matice(1)"):
                self.assertTrue(any(text in row for row in rows), text)

    def test_help_to_a_pipe_is_plain_text(self):
        with matice_with("--help", stdout_to_file=True, stderr_to_file=True) as pane:
            self.assertEqual(pane.wait_exit(), 0)
            text = pane.stdout().decode("ascii")
            self.assertTrue(text.startswith("Usage: matice"))
            self.assertNotIn("\x1b", text)
            self.assertEqual(pane.stderr(), b"")


if __name__ == "__main__":
    tmux_harness.main()
