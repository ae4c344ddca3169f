#!/usr/bin/env python3
"""The error report of the Windows program under Wine, in a Wine console on
a tmux terminal of 80 x 25: it stays readable, and whatever runs next goes
on below it.

    error_report_test.py WINE_COMMAND... PROGRAM

Under Wine on a terminal the console is the program's alone, as a console
that Windows opens for a program started by a double click: the program
then waits for a key after the report. Started by cmd.exe, or with its keys
from a file, it ends at once.
"""

import os
import signal
import sys
import time
import unittest

from sessions import PRESS_ANY_KEY
from sessions import QUESTIONS as STARTUP
from tmux_harness import Pane, main

COMMAND = []
PATIENCE_SECONDS = 60
NEXT = "the shell goes on"
# What runs after the program, as the shell's next prompt would.
THEN_THE_SHELL = ["sh", "-c", f'"$@"; status=$?; echo "{NEXT}"; exit $status', "sh"]
REPORT = [r"^An unhandled exception occurred at \$[0-9A-F]{16}:$", r"^EInOutError: Invalid input$",
          r"^  \$[0-9A-F]{16}$", r"^$"]


class ErrorReportTest(unittest.TestCase):
    def start(self, before=(), stdin_data=None):
        pane = Pane(THEN_THE_SHELL + COMMAND[:-1] + list(before) + COMMAND[-1:],
                    stdin_data=stdin_data, patience=PATIENCE_SECONDS)
        pane.start()
        self.addCleanup(pane.close)
        return pane

    def type_malformed_number(self, pane):
        pane.wait_for_rows(STARTUP)
        pane.wait_for_key_mode()  # Wine's console reads the terminal from now on
        pane.type_line("12abc")

    def assert_report_below_the_line(self, rows):
        self.assertEqual(rows[:3], STARTUP + ["12abc"])
        report = rows[3:3 + len(REPORT)]
        for row, pattern in zip(report, REPORT):
            self.assertRegex(row, pattern)
        return rows[3 + len(REPORT):]

    def test_started_by_cmd_it_ends_with_the_shell_below_the_report(self):
        pane = self.start(before=["cmd", "/c"])
        self.type_malformed_number(pane)
        self.assertEqual(pane.wait_exit(), 217)
        rows = pane.wait_for_text(NEXT)
        self.assertEqual(self.assert_report_below_the_line(rows)[0], NEXT)

    def test_with_keys_from_a_file_it_ends_without_waiting(self):
        pane = self.start(stdin_data=b"12abc\r\n")
        self.assertEqual(pane.wait_exit(), 217)
        rows = pane.wait_for_text(NEXT)
        self.assertEqual(self.assert_report_below_the_line(rows)[0], NEXT)

    def test_alone_on_its_console_it_waits_for_a_key_below_the_report(self):
        pane = self.start()
        self.type_malformed_number(pane)
        rows = pane.wait_for_text(PRESS_ANY_KEY[0])
        self.assertEqual(self.assert_report_below_the_line(rows)[0], PRESS_ANY_KEY[0])
        pane.wait_for_cursor((len(PRESS_ANY_KEY[0]) + 1, 3 + len(REPORT) + 1))
        time.sleep(1)
        self.assertIsNone(pane.exit_status(), "the program waits for the key")
        pane.press("Enter")
        self.assertEqual(pane.wait_exit(), 217)
        rows = pane.wait_for_text(NEXT)
        self.assertEqual(self.assert_report_below_the_line(rows)[:2], PRESS_ANY_KEY + [NEXT])


if __name__ == "__main__":
    COMMAND.extend(sys.argv[1:])
    del sys.argv[1:]
    # A test stopped from outside (a CTest time-out) still closes its tmux.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    main()
