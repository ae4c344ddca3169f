#!/usr/bin/env python3
"""Scripted sessions of the Windows program under Wine against the native
program, on the same input:

    scripted_sessions_test.py NATIVE_PROGRAM WINE_COMMAND... PROGRAM

NATIVE_PROGRAM is the build machine's own matice; WINE_COMMAND is what runs
a Windows program (tests/wine/wine.sh and its prefix); PROGRAM is
matice.exe.

Wine gives a program a console only while one of its standard streams is a
terminal. With keys from a file or a pipe and the output to a pipe, as here
in the first tests, there is none: the program runs on the plain streams
alone, as one started without a console on Windows. The mixed cases run in
tmux, where the terminal is Wine's console: keys from a file with the screen
on the console, and keys typed on the console with the transcript to a file.
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from tmux_harness import Pane, main

NATIVE = []
WINDOWS = []  # the Wine command and matice.exe
PATIENCE_SECONDS = 60


def lines(*answers, end="\n"):
    return "".join(answer + end for answer in answers).encode("latin-1")


# 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3.
SYSTEM = ["2", "1", "-1", "8", "-3", "-1", "2", "-11", "-2", "1", "2", "-3"]
PRODUCT = ["2", "a2", "b1", "2", "3", "4", "d5", "6", "7", "8"]

# Each session's keys, as a teacher's file of answers might hold them; the
# menu keys share a line with what follows them, as any byte is a key.
SESSIONS = {
    "product": lines(*PRODUCT) + b"gz",
    "linear_system": lines("1", "0", "a3", "i" + SYSTEM[0], *SYSTEM[1:], "j", "z"),
    "crlf_line_ends": lines(*PRODUCT, end="\r\n") + b"gz",
    "cr_line_ends": lines(*PRODUCT, end="\r") + b"gz",
    "scalar_turns_zero": lines("1", "1", "a2", "b1", "2", "3", "4", "d3", "-7", "", "efgh",
                               "d4", "0", "2", "", "z"),
    "singular_systems": lines("1", "0", "a2", "i1", "2", "3", "2", "4", "6", "j", "i1", "1",
                              "1", "1", "1", "2", "j", "z"),
    "sum_of_largest": lines("2", "a20", "b1", *["-2.5e1"] * 399, "d3", *["0.125"] * 399) + b"fz",
    "editing_keys": lines("1\x08\x08\x08x\x1b\x132", "a\x7f\x7f9\x191", "b12\x08\x083",
                          "d\x1a4\x1a") + b"gz",
    "blank_lines_and_tokens": lines("", "   ", "\t 1  junk", "7", "a 2 3", "b", "  5", "",
                                    "6 7", "8", "9", "z"),
    "long_line": lines("1", "0", "a" + " " * 253 + "2" + "9" * 50) + b"z",
    "bytes_above_127": lines("1", "0", "a2\x80\xff\x08\x08", "i\xc4\x8d1"),
    "control_bytes_in_a_token": lines("2", "a\x01\x02\x7f2", "b3\x05"),
    "invalid_start": lines("5"),
    "malformed_number": lines("1", "0", "a12abc"),
    "end_inside_a_line": lines("2", "a3", "b1", "2") + b"3",
    "nothing": b"",
}
REPORT = re.compile(rb"An unhandled exception occurred at \$[0-9A-F]{16}:\r\n"
                    rb"EInOutError: Invalid input\r\n(?:  \$[0-9A-F]{16}\r\n)+\r\n")
LOCALES = {"utf8": "C.UTF-8", "ascii": "C"}


def run(argv, keys, locale, through_pipe=False):
    """The program's exit status, standard output and standard error, with
    `keys` as its standard input: a file, or a pipe that a writer fills."""
    environment = dict(os.environ, LC_ALL=locale)
    with tempfile.TemporaryFile() as keys_file:
        keys_file.write(keys)
        keys_file.seek(0)
        if not through_pipe:
            done = subprocess.run(argv, stdin=keys_file, capture_output=True, env=environment,
                                  timeout=PATIENCE_SECONDS)
            return done.returncode, done.stdout, done.stderr
        done = subprocess.run(argv, input=keys, capture_output=True, env=environment,
                              timeout=PATIENCE_SECONDS)
        return done.returncode, done.stdout, done.stderr


class PlainStreamsTest(unittest.TestCase):
    """Keys from a file or a pipe, the transcript to a pipe: no console."""

    def assert_same_session(self, name, keys, locale, through_pipe):
        native = run(NATIVE, keys, locale)
        windows = run(WINDOWS, keys, locale, through_pipe)
        self.assertEqual(windows[0], native[0], "the exit status")
        self.assertEqual(windows[1], native[1], "the transcript, byte for byte")
        if native[0] == 217:
            # The addresses differ between the builds, not the report's lines.
            self.assertRegex(native[2], REPORT)
            self.assertRegex(windows[2], REPORT)
        else:
            self.assertEqual(windows[2], native[2], "standard error")
        return native

    def test_every_session_gives_the_unix_transcript(self):
        for name, keys in SESSIONS.items():
            for stream in ("file", "pipe"):
                with self.subTest(session=name, keys_from=stream):
                    self.assert_same_session(name, keys, LOCALES["utf8"], stream == "pipe")

    # Without a UTF-8 locale the bytes that are no printable ASCII show as
    # "?", on both systems, from the same locale variables.
    def test_glyphs_follow_the_locale_as_on_unix(self):
        keys = SESSIONS["bytes_above_127"]
        shown = {}
        for locale, name in LOCALES.items():
            with self.subTest(locale=name):
                shown[locale] = self.assert_same_session("bytes", keys, name, False)[1]
        self.assertIn("\u2500".encode(), shown["utf8"])
        self.assertIn(b"??1", shown["ascii"])

    def test_the_product_ends_with_the_three_matrices(self):
        status, transcript, _ = run(WINDOWS, SESSIONS["product"], LOCALES["utf8"])
        self.assertEqual(status, 0)
        self.assertTrue(transcript.endswith(b"\n 19.00 22.00\n 43.00 50.00\n\n"), transcript[-80:])


def settled_screen(pane):
    """The screen once the program has ended and Wine has stopped drawing."""
    previous = None
    while True:
        screen = (pane.screen(), pane.cursor())
        if screen == previous:
            return screen
        previous = screen
        time.sleep(0.3)


class MixedStreamsTest(unittest.TestCase):
    """One stream the console (a terminal in tmux), the other a file."""

    def pane(self, argv, **options):
        pane = Pane(argv, patience=PATIENCE_SECONDS, **options)
        pane.start()
        self.addCleanup(pane.close)
        return pane

    # The same screen and cursor as the native program leaves on its
    # terminal: output goes to the console while the keys come from the file.
    def test_keys_from_a_file_with_the_screen_on_the_console(self):
        for name in ("product", "linear_system", "end_inside_a_line"):
            with self.subTest(session=name):
                native = self.pane(NATIVE, stdin_data=SESSIONS[name])
                windows = self.pane(WINDOWS, stdin_data=SESSIONS[name])
                self.assertEqual(windows.wait_exit(), native.wait_exit())
                self.assertEqual(settled_screen(windows), settled_screen(native))

    # Keys typed on the console, echoed into the transcript as they edit
    # the line, and the same transcript as the native program writes.
    def test_keys_from_the_console_with_the_transcript_to_a_file(self):
        transcripts = []
        for argv in (NATIVE, WINDOWS):
            pane = self.pane(argv, stdout_to_file=True)
            pane.wait_for_key_mode()
            for answer in ("2", "a2", "b1", "2", "3", "49"):
                pane.type(answer)
                if answer == "49":
                    pane.press("BSpace")
                pane.press("Enter")
            pane.type("d")
            for answer in ("5", "6", "7", "8"):
                pane.type_line(answer)
            pane.type("gz")
            self.assertEqual(pane.wait_exit(), 0)
            transcripts.append(pane.stdout())
        self.assertEqual(transcripts[1], transcripts[0])
        self.assertTrue(transcripts[1].endswith(b"\n 19.00 22.00\n 43.00 50.00\n\n"),
                        transcripts[1][-80:])


if __name__ == "__main__":
    NATIVE.append(sys.argv[1])
    WINDOWS.extend(sys.argv[2:])
    del sys.argv[1:]
    # A test stopped from outside (a CTest time-out) still closes its tmux.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    main()
