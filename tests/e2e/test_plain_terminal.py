"""The plain transcript at a terminal: standard output through `tee`, and
TERM=dumb. The screen reads as the transcript does, each line from the left
edge, with the answer being typed shown as it is typed and each answer
once; the file tee writes is exactly the transcript of the same keys from a
pipe."""

import os
import subprocess
import unittest

import tmux_harness
from sessions import binary
from tmux_harness import assert_terminal_restored, matice

WIDTH, HEIGHT = 80, 25

# The keys in the order typed, each step with what a pipe carries for it.
# tmux sends Backspace as DEL, which a pipe's keys take as Backspace too.
STEPS = [
    ("the start-up answer", "2", b"2"),
    ("its Enter", ("Enter",), b"\r"),
    ("the dimension key", "a", b"a"),
    ("two digits", "34", b"34"),
    ("Backspace", ("BSpace",), b"\x7f"),
    ("Esc", ("Escape",), b"\x1b"),
    ("the answer", "1", b"1"),
    ("its Enter", ("Enter",), b"\r"),
    ("a matrix typed in", "b", b"b"),
    ("its number", "7", b"7"),
    ("its Enter", ("Enter",), b"\r"),
]
END = ("the end", "z", b"z")

# The ways a terminal comes to show the transcript, and whether a file gets
# it too.
WAYS = [
    ("matice | tee FILE", {"stdout_through_tee": True}, True),
    ("TERM=dumb matice", {"env": {"TERM": "dumb"}}, False),
]


def piped_transcript(keys):
    """What the program writes to a pipe for `keys` from a pipe."""
    result = subprocess.run([binary("MATICE_BINARY")], input=keys,
                            capture_output=True, env=dict(os.environ, LC_ALL="C.UTF-8"),
                            timeout=tmux_harness.TIMEOUT)
    return result.stdout.decode("utf-8")


def screen_showing(transcript):
    """A terminal's rows and cursor once `transcript` was written to it with
    output processing on: each line from the left edge, a form feed moving
    down a row, the unfinished line (the answer being typed) last."""
    *lines, unfinished = transcript.replace("\f", "\n").split("\n")
    rows = lines + [unfinished]
    assert all(len(row) < WIDTH for row in rows), "a line that wraps"
    shown = rows[-HEIGHT:]
    cursor = (len(unfinished) + 1, len(shown))
    return (shown + [""] * HEIGHT)[:HEIGHT], cursor


def press(pane, key):
    if isinstance(key, tuple):
        pane.press(*key)
    else:
        pane.type(key)


class PlainTerminalTest(unittest.TestCase):
    def run_session(self, pane):
        """Types every step, checking the screen after each, then ends."""
        keys = b""
        for name, key, piped in STEPS:
            with self.subTest(after=name):
                press(pane, key)
                keys += piped
                rows, cursor = screen_showing(piped_transcript(keys))
                pane.wait_for_rows(rows)
                self.assertEqual(pane.cursor(), cursor)
        press(pane, END[1])
        self.assertEqual(pane.wait_exit(), 0)
        assert_terminal_restored(self, pane)
        return piped_transcript(keys + END[2])

    def start(self, pane):
        rows, _ = screen_showing(piped_transcript(b""))
        pane.wait_for_rows(rows)
        pane.wait_for_key_mode()

    def test_the_screen_reads_as_the_transcript(self):
        for way, options, file_too in WAYS:
            with self.subTest(way=way), matice(**options) as pane:
                self.start(pane)
                transcript = self.run_session(pane)
                rows, _ = screen_showing(transcript)
                self.assertEqual(pane.screen(), rows)
                if file_too:
                    self.assertEqual(pane.stdout().decode("utf-8"), transcript)

if __name__ == "__main__":
    tmux_harness.main()
