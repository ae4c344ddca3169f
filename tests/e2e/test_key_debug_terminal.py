"""End-to-end tests of matice-keydebug's start and end on a pseudo-terminal
of the test's own (pty_harness.py), which answers the start-up queries as
each test says: late, at once, or as a terminal that speaks the kitty
keyboard protocol. The debugger takes the terminal as matice does, so what
it shows for the keys is what matice reads."""

import os
import signal
import unittest

import tmux_harness
from pty_harness import (DEVICE_ATTRIBUTES, DEVICE_ATTRIBUTES_QUERY, POP_FLAGS, PUSH_FLAGS,
                         START_UP_QUERIES, FakeTerminal, PtyProgram)
from sessions import binary
# The debugger's last header line: from here on it shows keys.
READY = b"q ends.\r\n"


def key_debug(**options):
    return PtyProgram([binary("MATICE_KEYDEBUG")], 120, 40, **options)


def shown_lines(program, kinds):
    """The lines shown whose text after the bytes starts with one of
    `kinds`, each split into the bytes as shown and the rest; escape
    sequences written after the last line are not lines."""
    shown = program.output.split(READY, 1)[1].decode(errors="replace")
    lines = [line for line in shown.split("\r\n") if line[20:].startswith(kinds)]
    return [(line[:20].rstrip(), line[20:]) for line in lines]


def shown_keys(program):
    return shown_lines(program, ("down ", "up ", "unknown sequence"))


def shown_late_answers(program):
    return [line for line, _ in shown_lines(program, "late answer")]


def assert_restored(test, program):
    test.assertEqual(program.mode(), program.mode_at_start, "the terminal's mode after")


class LateCursorAnswerTest(unittest.TestCase):
    # The answer comes after the start-up has stopped waiting for it, as
    # over a slow link. ESC [ 1 ; 5 R is also what Ctrl+F3 sends.
    LATE_ANSWERS = [
        ("reads as Ctrl+F3", b"\x1b[1;5R"),
        ("reads as no key", b"\x1b[12;40R"),
    ]

    def test_a_late_answer_is_shown_as_such_not_as_keys(self):
        for name, answer in self.LATE_ANSWERS:
            with self.subTest(answer=name):
                with key_debug() as program:
                    terminal = FakeTerminal(program)
                    terminal.wait_for(START_UP_QUERIES)
                    terminal.wait_for(READY)
                    program.type(answer + DEVICE_ATTRIBUTES)
                    program.type(b"x")
                    terminal.wait_for(b"character 120")
                    program.type(b"q")
                    self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
                    program.read_all()
                    shown = shown_keys(program)
                    as_shown = answer.decode().replace("\x1b", "\\e")
                    self.assertFalse([line for line, _ in shown if as_shown in line], shown)
                    keys = [line for line, rest in shown if "character" in rest]
                    self.assertEqual(keys, ["x", "q"], shown)
                    # Each answer is shown for what it is.
                    self.assertEqual(shown_late_answers(program), [as_shown, "\\e[?62;22c"])
                    self.assertFalse([rest for _, rest in shown if "unknown" in rest], shown)
                    assert_restored(self, program)


class TypedAheadTest(unittest.TestCase):
    def test_a_line_typed_before_the_start_is_shown_as_typed(self):
        with key_debug(typed_ahead=b"7\r") as program:
            terminal = FakeTerminal(program)
            terminal.answer(START_UP_QUERIES, b"\x1b[3;1R" + DEVICE_ATTRIBUTES)
            terminal.wait_for(READY)
            program.type(b"q")
            self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
            program.read_all()
            shown = [(line, rest.split()[:3]) for line, rest in shown_keys(program)]
            self.assertEqual(shown, [
                ("7", ["down", "character", "55"]),
                ("\\x0d", ["down", "character", "13"]),  # Enter, not Ctrl+J
                ("q", ["down", "character", "113"]),
            ])
            assert_restored(self, program)


class KittyFlagsTest(unittest.TestCase):
    # Under the protocol, q pressed is CSI 113 u.
    WAYS_OUT = [
        ("q", lambda program: program.type(b"\x1b[113u"), 0),
        ("SIGTERM", lambda program: os.kill(program.pid, signal.SIGTERM), -signal.SIGTERM),
    ]

    def test_the_flags_pushed_at_the_start_are_popped_at_the_end(self):
        for name, leave, status in self.WAYS_OUT:
            with self.subTest(way_out=name):
                with key_debug() as program:
                    terminal = FakeTerminal(program)
                    terminal.answer(START_UP_QUERIES,
                                    b"\x1b[1;1R\x1b[?0u" + DEVICE_ATTRIBUTES)
                    terminal.answer(PUSH_FLAGS + b"\x1b[?u" + DEVICE_ATTRIBUTES_QUERY,
                                    b"\x1b[?31u" + DEVICE_ATTRIBUTES)
                    terminal.wait_for(b"switched on now")
                    leave(program)
                    terminal.wait_for(POP_FLAGS)
                    program.type(DEVICE_ATTRIBUTES)  # what the pop asks for, if it asks
                    self.assertEqual(os.waitstatus_to_exitcode(program.wait()), status)
                    program.read_all()
                    self.assertNotIn(PUSH_FLAGS, program.output[terminal.seen:])
                    assert_restored(self, program)


if __name__ == "__main__":
    tmux_harness.main()
