"""The program's own messages follow the locale, its dialogue never does.

Under each locale variable (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) a Slovak
locale gets the help, a usage error and a write error in Slovak: with
diacritics in UTF-8, without them in another charset; C and POSIX get
English. The dialogue's bytes, the error report's and the exit statuses are
the same under any locale."""

import os
import re
import subprocess
import tempfile
import unittest

import tmux_harness
from sessions import binary

TIMEOUT = 20
LOCALE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG")

# (name, variables, first line of the help, usage error, write error)
SLOVAK_UTF8 = ("Použitie: matice [-h | --help | --version]",
               "matice: neznámy argument '--bogus'; pozri 'matice --help'\n",
               "matice: nemožno zapísať pomocníka: Na zariadení nie je voľné miesto\n")
SLOVAK_ASCII = ("Pouzitie: matice [-h | --help | --version]",
                "matice: neznamy argument '--bogus'; pozri 'matice --help'\n",
                "matice: nemozno zapisat pomocnika: Na zariadeni nie je volne miesto\n")
ENGLISH = ("Usage: matice [-h | --help | --version]",
           "matice: unknown argument '--bogus'; see 'matice --help'\n",
           "matice: cannot write the help: No space left on device\n")
LOCALES = [
    ("LANG", {"LANG": "sk_SK.UTF-8"}, SLOVAK_UTF8),
    ("LANG utf8", {"LANG": "sk_SK.utf8"}, SLOVAK_UTF8),
    ("LANG Latin-2", {"LANG": "sk_SK.ISO-8859-2"}, SLOVAK_ASCII),
    ("LC_ALL", {"LC_ALL": "sk_SK.UTF-8", "LANG": "C"}, SLOVAK_UTF8),
    ("LC_ALL C over LANG", {"LC_ALL": "C", "LANG": "sk_SK.UTF-8"}, ENGLISH),
    ("LC_ALL POSIX", {"LC_ALL": "POSIX"}, ENGLISH),
    ("LC_MESSAGES", {"LC_MESSAGES": "sk_SK.UTF-8", "LANG": "en_US.UTF-8"}, SLOVAK_UTF8),
    ("LC_MESSAGES C", {"LC_MESSAGES": "C", "LANG": "sk_SK.UTF-8"}, ENGLISH),
    ("LANGUAGE", {"LANGUAGE": "de:sk", "LANG": "C.UTF-8"}, SLOVAK_UTF8),
    ("LANGUAGE under C", {"LANGUAGE": "sk", "LC_ALL": "C"}, ENGLISH),
    ("LANGUAGE English", {"LANGUAGE": "en:sk", "LANG": "sk_SK.UTF-8"}, ENGLISH),
    ("none", {}, ENGLISH),
]

# A session of the dialogue: one matrix, typed in, transposed, then a
# malformed number ends it with the error report.
KEYS = b"1\n1\na2\nb1\n2\n3\n4\neb1x\n"
ADDRESS = re.compile(rb"\$[0-9A-F]{16}")


def environment(variables):
    clean = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
    return dict(clean, **variables)


def matice(arguments, variables, **options):
    return subprocess.run([binary("MATICE_BINARY"), *arguments], capture_output=True,
                          env=environment(variables), timeout=TIMEOUT, **options)


class LocaleTest(unittest.TestCase):
    def test_the_help_follows_the_locale(self):
        for name, variables, (first_line, _, _) in LOCALES:
            with self.subTest(locale=name):
                result = matice(["--help"], variables)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stdout.decode().split("\n")[0], first_line)
                self.assertEqual(result.stderr, b"")

    def test_a_usage_error_follows_the_locale(self):
        for name, variables, (_, usage_error, _) in LOCALES:
            with self.subTest(locale=name):
                result = matice(["--bogus"], variables)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(), usage_error)

    def test_a_write_error_follows_the_locale(self):
        for name, variables, (_, _, write_error) in LOCALES:
            with self.subTest(locale=name), open("/dev/full", "wb") as full:
                result = subprocess.run([binary("MATICE_BINARY"), "--help"], stdout=full,
                                        stderr=subprocess.PIPE, env=environment(variables),
                                        timeout=TIMEOUT)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.decode(), write_error)

    def test_a_lost_transcript_follows_the_locale(self):
        with open("/dev/full", "wb") as full, tempfile.TemporaryFile() as keys:
            keys.write(b"2\nz")
            keys.seek(0)
            result = subprocess.run([binary("MATICE_BINARY")], stdin=keys, stdout=full,
                                    stderr=subprocess.PIPE,
                                    env=environment({"LANG": "sk_SK.UTF-8"}), timeout=TIMEOUT)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(),
                         "matice: nemožno zapísať prepis: Na zariadení nie je voľné miesto\n")

    def test_the_dialogue_is_the_same_bytes_under_any_locale(self):
        def session(variables):
            result = matice([], variables, input=KEYS)
            # The report's addresses move with each run's address space.
            return result.returncode, result.stdout, ADDRESS.sub(b"$ADDRESS", result.stderr)

        english = session({"LC_ALL": "C"})
        self.assertEqual(english[0], 217)
        self.assertIn(b"Zadaj rozmer matice", english[1])
        for name, variables, _ in LOCALES:
            with self.subTest(locale=name):
                self.assertEqual(session(variables), english)

    def test_the_dialogue_on_a_terminal_is_the_same_under_a_slovak_locale(self):
        def screen(variables):
            with tmux_harness.Pane([binary("MATICE_BINARY")], env=variables) as pane:
                pane.wait_for_text("S kolkymi maticami chces pracovat?")
                pane.type_line("2")
                rows = pane.wait_for_text("Koniec programu")
                pane.type("z")
                self.assertEqual(pane.wait_exit(), 0)
                return rows

        self.assertEqual(screen({"LC_ALL": "", "LANG": "sk_SK.UTF-8"}),
                         screen({"LC_ALL": "C.UTF-8"}))


if __name__ == "__main__":
    tmux_harness.main()
