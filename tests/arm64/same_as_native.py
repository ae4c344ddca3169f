"""The arm64 build, run under qemu, against the native build of the same
sources: both must print the same texts of numbers, and give the same
transcripts for the same scripted sessions.

    same_as_native.py NumbersTest | TranscriptTest

The programs come from the environment: MATICE_NUMBER_PROBE and
MATICE_BINARY of the native build, MATICE_CROSS_NUMBER_PROBE and
MATICE_CROSS_BINARY of the cross build, and MATICE_EMULATOR, the command line
that runs the cross build's programs here.

The number probe (tests/console/numbers/number_probe.cpp) prints the program's texts of
a fixed, pseudo-random set of reals and the values of real and integer
tokens: the code whose fast paths rest on the integer and floating-point
behaviour of the machine. The sessions go through pipes, so the program
writes a plain transcript (see README, "Scripted sessions"): every number
it shows, the solver's verdicts, and the exit status with the error report.
"""

import os
import random
import re
import shlex
import subprocess
import sys
import unittest

FIRST_QUESTION = b"S kolkymi maticami chces pracovat?"
# The error report names the address of the fault, which differs from one
# run to the next (address space layout randomisation).
ADDRESS = re.compile(rb"\$[0-9A-F]{16}")


def program(name):
    path = os.environ.get(name)
    if not path or not os.path.exists(path):
        raise AssertionError(f"{name} does not name a program: {path!r}")
    return path


def native(name):
    return [program(name)]


def cross(name):
    return [*shlex.split(os.environ.get("MATICE_EMULATOR", "")), program(name)]


def first_difference(expected, actual):
    """A message that shows the first line where the two outputs differ."""
    expected_lines, actual_lines = expected.split(b"\n"), actual.split(b"\n")
    for number, (want, got) in enumerate(zip(expected_lines, actual_lines), start=1):
        if want != got:
            return f"line {number} differs:\n  native: {want!r}\n  arm64:  {got!r}"
    return f"the native output has {len(expected_lines)} lines, the arm64 one {len(actual_lines)}"


class NumbersTest(unittest.TestCase):
    def test_the_arm64_build_writes_and_reads_numbers_as_the_native_one(self):
        expected = subprocess.run(native("MATICE_NUMBER_PROBE"), capture_output=True, check=True)
        actual = subprocess.run(cross("MATICE_CROSS_NUMBER_PROBE"), capture_output=True, check=True)
        self.assertGreater(expected.stdout.count(b"\n"), 1000, "the probe printed its cases")
        if actual.stdout != expected.stdout:
            self.fail(first_difference(expected.stdout, actual.stdout))
        print(f"{len(expected.stdout.splitlines())} lines alike")


def lines(*answers):
    """Answers typed on lines of their own, each ended with Enter."""
    return "".join(f"{answer}\n" for answer in answers)


def reals(count, seed):
    """`count` typed reals of many forms: fractions whose rounding is close,
    integers, exponents large and small; the same on every run."""
    rng = random.Random(seed)
    forms = [
        lambda: f"{rng.uniform(-1000, 1000):.4f}",
        lambda: str(rng.randint(-99, 99)),
        lambda: f"{rng.uniform(-1, 1):.6e}",
        lambda: f"{rng.randint(-9999, 9999)}.{rng.randint(0, 99):02d}5",
        lambda: f"{rng.uniform(0, 1):.3f}e{rng.randint(-20, 20)}",
    ]
    return [rng.choice(forms)() for _ in range(count)]


# Values at the edges of the fields and of the number grammar.
EDGE_VALUES = ["1e300", "-1e-300", "123456.789", "0.005", "0.015", "2.675", "-0", "1.005",
               "99999.995", "-99.995", "1e15", "Inf", "-Inf", "Nan", "0.125", "-2.5e3"]

# Each session: the bytes typed, and the exit status it ends with.
SESSIONS = {
    "the solver's verdicts": (
        lines(1, 0)
        + "a" + lines(3) + "i" + lines(2, 1, -1, 8, -3, -1, 2, -11, -2, 1, 2, -3) + "j\n"
        + "a" + lines(2) + "i" + lines(1, 2, 3, 2, 4, 6) + "j\n"
        + "a" + lines(2) + "i" + lines(1, 1, 1, 1, 1, 2) + "j\n"
        + "a" + lines(4) + "i" + lines(*reals(20, 1)) + "j\n"
        + "a" + lines(19) + "i" + lines(*reals(380, 2)) + "j\n"
        + "z", 0),
    "the scalar dialogue and the turns": (
        lines(1, 5)
        + "a" + lines(4) + "b" + lines(*EDGE_VALUES)
        + "d" + lines(3, -1, "") + "d" + lines(4, 3, "") + "d" + lines(4, 0, "")
        + "d" + lines(1, 2147483647, "") + "d" + lines(2, 4294967298, "") + "d" + lines(5, "")
        + "d" + lines("%11", "$ff", "") + "d" + lines("&4", "0x1F", "")
        + "efgeh"
        + "a" + lines(7) + "b" + lines(*reals(49, 3)) + "d" + lines(4, 7, "") + "efg"
        + "z", 0),
    "the sum and the product": (
        lines(2)
        + "a" + lines(3) + "b" + lines(*reals(9, 4)) + "d" + lines(*reals(9, 5)) + "fg"
        + "a" + lines(20) + "b" + lines(*reals(400, 6)) + "d" + lines(*reals(400, 7)) + "gf"
        + "h" + "z", 0),
    "the line editor, then bytes of no number": (
        lines(1, 5) + "a" + lines(2) + "b"
        + "12\b3\n" + "4\x7f5\x136\n" + "99\x19\x1b7\n"
        + "\x01\x02\x1f\x80\x9b\xe9\xff1\n", 217),
    "a number too large for the answer": (lines(4294967298) + "a" + lines(1) + "b"
                                          + lines(0.5) + "d" + lines(0.25) + "gz", 0),
    "a start-up answer of no mode": (lines(3, ""), 0),
    "a start-up answer of no number": (lines("abc"), 217),
}


class TranscriptTest(unittest.TestCase):
    def test_the_arm64_build_gives_the_native_transcripts(self):
        for name, (keys, status) in SESSIONS.items():
            for locale in ("C.UTF-8", "C"):
                with self.subTest(session=name, locale=locale):
                    expected = self.run_session(native("MATICE_BINARY"), keys, locale)
                    self.assertEqual(expected.returncode, status, expected.stderr)
                    self.assertIn(FIRST_QUESTION, expected.stdout)
                    actual = self.run_session(cross("MATICE_CROSS_BINARY"), keys, locale)
                    self.assertEqual(actual.returncode, expected.returncode, actual.stderr)
                    if actual.stdout != expected.stdout:
                        self.fail(first_difference(expected.stdout, actual.stdout))
                    self.assertEqual(ADDRESS.sub(b"$ADDRESS", actual.stderr),
                                     ADDRESS.sub(b"$ADDRESS", expected.stderr))

    def run_session(self, command, keys, locale):
        environment = dict(os.environ, LC_ALL=locale)
        return subprocess.run(command, input=keys.encode("latin-1"), capture_output=True,
                              env=environment, timeout=300)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[1:]])
