#!/usr/bin/env python3
"""The help of the Windows program under Wine: asked for the Windows way
(/?, -?, /h) as well as with -h and --help, it ends with status 0, in the
language of the locale. On the console it is written as Unicode, so that
the Slovak letters show whatever the console's code page; to a pipe it is
UTF-8.

    help_test.py WINE_COMMAND... PROGRAM
"""

import os
import signal
import subprocess
import sys
import unittest

from tmux_harness import Pane, main

COMMAND = []
PATIENCE_SECONDS = 60


def run(arguments, **variables):
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    environment.update(variables)
    return subprocess.run(COMMAND + arguments, capture_output=True, env=environment,
                          timeout=PATIENCE_SECONDS)


class HelpTest(unittest.TestCase):
    def test_each_way_of_asking_prints_the_help(self):
        for option in ("/?", "-?", "/h", "-h", "--help"):
            with self.subTest(option=option):
                result = run([option], LANG="C")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(result.stdout.startswith(b"Usage: matice.exe [/? | --help"))
                self.assertEqual(result.stderr, b"")

    def test_a_slovak_locale_gets_slovak(self):
        for variables in ({"LANG": "sk_SK.UTF-8"}, {"LC_ALL": "sk_SK.UTF-8"},
                          {"LC_MESSAGES": "sk_SK.UTF-8"}):
            with self.subTest(variables=variables):
                result = run(["/?"], **variables)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(result.stdout.decode().startswith("Použitie: matice.exe"))

    def test_a_latin2_locale_gets_slovak_in_ascii(self):
        result = run(["/?"], LANG="sk_SK.ISO-8859-2")
        self.assertTrue(result.stdout.startswith(b"Pouzitie: matice.exe"))
        result.stdout.decode("ascii")

    def test_a_refusal_follows_the_locale(self):
        result = run(["/x"], LANG="sk_SK.UTF-8")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        self.assertIn("neznámy argument '/x'", result.stderr.decode())

    # Wine's terminal stays UTF-8 under C.UTF-8, where LANGUAGE counts.
    def test_on_the_console_the_letters_show(self):
        pane = Pane(COMMAND + ["/?"], height=60, env={"LANGUAGE": "sk"},
                    patience=PATIENCE_SECONDS)
        pane.start()
        self.addCleanup(pane.close)
        rows = pane.wait_for_text("Možnosti:")
        self.assertTrue(any(row.startswith("Použitie: matice.exe") for row in rows), rows)
        self.assertEqual(pane.wait_exit(), 0)


if __name__ == "__main__":
    COMMAND.extend(sys.argv[1:])
    del sys.argv[1:]
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    main()
