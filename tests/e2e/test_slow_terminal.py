"""End-to-end tests of matice on a fake terminal over a pty of the test's
own (pty_harness.py) that answers the start-up queries late, or in pieces
as a slow link cuts them, or with far more than any terminal sends, or
not at all. The program does not wait for the answers: its first question
is drawn at once, the answers are taken out of the keys whenever they
come, the cursor's answer tells the output where it began, and the answer
to the keyboard flags query switches the kitty keyboard protocol on. An answer still owed when
the program ends is waited for, so that it never reaches the shell."""

import fcntl
import os
import struct
import termios
import threading
import tty
import time
import unittest

import tmux_harness
from pty_harness import (DEVICE_ATTRIBUTES, FLAGS_QUERY_AFTER_PUSH, KITTY_FLAGS_IN_FORCE,
                         START_UP_QUERIES, FakeTerminal, PtyProgram, open_kitty_flags)
from sessions import MENU2, QUESTIONS, binary

CURSOR = b"\x1b[3;7R"
# A line only the menu of two matrices has: the answer 2 was taken.
TWO_MATRICES = MENU2[6].encode()
MIB = 1024 * 1024


def kitty_key(character):
    """A key pressed, as the kitty keyboard protocol sends it."""
    return f"\x1b[{ord(character)}u".encode()


def matice():
    return PtyProgram([binary("MATICE_BINARY")], 80, 25)


def send_at(program, start, events):
    """Types each (milliseconds after `start`, bytes) when its time comes."""
    for at_ms, data in events:
        time.sleep(max(0.0, start + at_ms / 1000 - time.monotonic()))
        program.type(data)


class LateAnswerTest(unittest.TestCase):
    # When each piece of the answers, and each key, comes: milliseconds
    # after the program asked. The user types 2 and Enter for two matrices.
    CLASSIC_ROWS = [
        ("the cursor answer cut at 150 ms and 260 ms",
         [(150, b"\x1b[3;"), (260, b"7R" + DEVICE_ATTRIBUTES), (400, b"2\r")]),
        ("the cursor answer a second late, cut 60 ms apart",
         [(1000, b"\x1b[3;"), (1060, b"7R" + DEVICE_ATTRIBUTES), (1200, b"2\r")]),
        ("the attributes cut at 250 ms and 300 ms",
         [(0, CURSOR), (250, b"\x1b[?62;"), (300, b"22c"), (400, b"2\r")]),
        ("Esc typed just before a late answer",
         [(250, b"7"), (300, b"\x1b"), (310, CURSOR + DEVICE_ATTRIBUTES), (500, b"2\r")]),
        ("keys typed around the pieces",
         [(250, b"2"), (300, b"\x1b[3;"), (360, b"7R" + DEVICE_ATTRIBUTES), (400, b"\r")]),
    ]

    def test_a_late_answer_never_reaches_the_line(self):
        for name, events in self.CLASSIC_ROWS:
            with self.subTest(timing=name):
                with matice() as program:
                    terminal = FakeTerminal(program)
                    terminal.wait_for(START_UP_QUERIES)
                    send_at(program, time.monotonic(), events)
                    terminal.wait_for(TWO_MATRICES)
                    program.type(b"z")
                    self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)

    # kitty behind a relay that delays everything by 300 ms.
    KITTY_ROWS = [
        ("kitty's answers 300 ms late", [(300, b"\x1b[1;1R\x1b[?0u" + DEVICE_ATTRIBUTES)]),
        ("kitty's answers cut at 150 ms and 300 ms",
         [(150, b"\x1b[1;1R\x1b[?"), (300, b"0u" + DEVICE_ATTRIBUTES)]),
    ]

    def test_a_late_flags_answer_switches_the_kitty_protocol_on(self):
        for name, events in self.KITTY_ROWS:
            with self.subTest(timing=name):
                with matice() as program:
                    terminal = FakeTerminal(program)
                    terminal.wait_for(START_UP_QUERIES)
                    send_at(program, time.monotonic(), events)
                    terminal.answer(FLAGS_QUERY_AFTER_PUSH, KITTY_FLAGS_IN_FORCE)
                    # Under the protocol Esc and a digit at once are two
                    # keys: Esc clears the 7, and 2 is the answer.
                    program.type(kitty_key("7"))
                    program.type(b"\x1b[27u" + kitty_key("2"))
                    program.type(kitty_key("\r"))
                    terminal.wait_for(TWO_MATRICES)
                    program.type(kitty_key("z"))
                    self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
                    program.read_all()
                    self.assertEqual(open_kitty_flags(program.output), 0)

    # Far above the few milliseconds it takes, far below the 200 ms it took
    # when the program waited for the answers.
    FIRST_QUESTION_S = 0.1 * tmux_harness.TIMEOUT_FACTOR

    def test_a_terminal_that_answers_nothing_is_not_waited_for(self):
        with matice() as program:
            terminal = FakeTerminal(program)
            terminal.wait_for(START_UP_QUERIES)
            asked = time.monotonic()
            # The first question comes, and takes keys, with no answer.
            terminal.wait_for(QUESTIONS[1].encode())
            self.assertLess(time.monotonic() - asked, self.FIRST_QUESTION_S)
            program.type(b"2\r")
            terminal.wait_for(TWO_MATRICES)
            program.type(b"z")
            self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)


class LateCursorTest(unittest.TestCase):
    """The cursor's answer 300 ms late, while the first question is shown:
    the menu after the answer is drawn as on a terminal that answered at
    once."""

    CLEAR = b"\x1b[H\x1b[J"

    def menu_drawn(self, late_ms):
        with matice() as program:
            terminal = FakeTerminal(program)
            terminal.wait_for(START_UP_QUERIES)
            send_at(program, time.monotonic(), [(late_ms, CURSOR + DEVICE_ATTRIBUTES)])
            terminal.wait_for(QUESTIONS[1].encode())
            time.sleep(0.1)  # the answer has been taken
            program.type(b"2\r")
            terminal.wait_for(TWO_MATRICES)
            program.wait_until_idle()
            program.read_some(0.1)
            program.type(b"z")
            self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
            program.read_all()
            return program.output[program.output.find(self.CLEAR):]

    def test_the_menu_after_a_late_answer_is_drawn_right(self):
        self.assertEqual(self.menu_drawn(300), self.menu_drawn(0))


def left_for_the_shell(program):
    """How many bytes the program left in its terminal's input, for the
    shell to read next (in line mode only whole lines would be counted)."""
    tty.setraw(program.slave, termios.TCSANOW)
    waiting = fcntl.ioctl(program.slave, termios.FIONREAD, struct.pack("i", 0))
    return struct.unpack("i", waiting)[0]


class OwedAnswerTest(unittest.TestCase):
    """A session that ends before the answers to its queries come, over a
    link that brings them 0.4 s late: they are taken before the terminal
    is given back."""

    LATE_MS = 400
    KITTY_ANSWERS = b"\x1b[1;1R\x1b[?0u" + DEVICE_ATTRIBUTES
    CLASSIC_ANSWERS = CURSOR + DEVICE_ATTRIBUTES
    PIPED_KEYS = b"2\na2\nb1\n2\n3\n4\nz"

    def test_late_answers_never_reach_the_shell(self):
        for name, answers in (("classic", self.CLASSIC_ANSWERS), ("kitty", self.KITTY_ANSWERS)):
            with self.subTest(terminal=name), matice() as program:
                terminal = FakeTerminal(program)
                terminal.wait_for(START_UP_QUERIES)
                send_at(program, time.monotonic(), [(0, b"2\rz"), (self.LATE_MS, answers)])
                self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
                self.assertEqual(left_for_the_shell(program), 0)

    def test_late_answers_to_piped_keys_never_reach_the_shell(self):
        read_end, write_end = os.pipe()
        os.write(write_end, self.PIPED_KEYS)
        os.close(write_end)
        try:
            with PtyProgram([binary("MATICE_BINARY")], 80, 25, stdin_fd=read_end) as program:
                terminal = FakeTerminal(program)
                terminal.wait_for(START_UP_QUERIES)
                send_at(program, time.monotonic(), [(self.LATE_MS, self.CLASSIC_ANSWERS)])
                self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
                self.assertEqual(left_for_the_shell(program), 0)
        finally:
            os.close(read_end)


class LongAnswerTest(unittest.TestCase):
    """A megabyte where an answer should be, as a broken link could bring:
    the first prompt still comes at once, and the keys after it work. The
    bound is far above what it takes (tens of milliseconds beyond reading
    it) and far below the seconds it took when each read parsed everything
    again."""

    JUNK = b"1;" * (MIB // 2)
    ROWS = [
        ("attributes a megabyte long", b"\x1b[?" + JUNK + b"c", b"2\r"),
        ("attributes a megabyte long, never ended", b"\x1b[?" + JUNK, b"\r2\r"),
        ("a cursor answer a megabyte long", b"\x1b[" + JUNK + b"R" + DEVICE_ATTRIBUTES, b"2\r"),
    ]
    # Under an emulator every step takes longer.
    FIRST_PROMPT_S = 2.0 * tmux_harness.TIMEOUT_FACTOR

    def test_the_first_prompt_comes_at_once(self):
        for name, answer, keys in self.ROWS:
            with self.subTest(answer=name):
                with matice() as program:
                    terminal = FakeTerminal(program)
                    terminal.wait_for(START_UP_QUERIES)
                    asked = time.monotonic()
                    # Typed while the program reads its output, as a terminal would.
                    typing = threading.Thread(target=program.type, args=(CURSOR + answer,))
                    typing.start()
                    terminal.wait_for(QUESTIONS[1].encode())
                    seconds = time.monotonic() - asked
                    print(f"{name}: first prompt after {seconds * 1000:.0f} ms")
                    self.assertLess(seconds, self.FIRST_PROMPT_S)
                    typing.join()
                    program.wait_until_idle()
                    program.type(keys)
                    terminal.wait_for(TWO_MATRICES)
                    program.type(b"z")
                    self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)


class JunkKeysTest(unittest.TestCase):
    """A megabyte of one sequence typed at the first question, as a paste or
    a broken link could bring: it is passed over, in a time far below the
    seconds of processor time it took when each byte cost a look at all the
    bytes before it."""

    ROWS = [
        ("an unended control sequence", b"\x1b[" + b";" * MIB, b"\r2\r"),
        ("a control sequence a megabyte long", b"\x1b[" + b"1;" * (MIB // 2) + b"~", b"2\r"),
        ("Esc ten thousand times", b"\x1b" * 10000, b"2\r"),
    ]
    PROCESSOR_S = 2.0 * tmux_harness.TIMEOUT_FACTOR

    def test_a_megabyte_of_junk_costs_little(self):
        for name, junk, keys in self.ROWS:
            with self.subTest(keys=name):
                with matice() as program:
                    terminal = FakeTerminal(program)
                    terminal.answer(START_UP_QUERIES, CURSOR + DEVICE_ATTRIBUTES)
                    terminal.wait_for(QUESTIONS[1].encode())
                    typing = threading.Thread(target=program.type, args=(junk,))
                    typing.start()
                    while typing.is_alive():
                        program.read_some(0.05)
                    program.wait_until_idle()
                    program.type(keys)
                    terminal.wait_for(TWO_MATRICES)
                    program.type(b"z")
                    self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
                    used = program.usage.ru_utime + program.usage.ru_stime
                    print(f"{name}: {used * 1000:.0f} ms of processor time")
                    self.assertLess(used, self.PROCESSOR_S)


if __name__ == "__main__":
    tmux_harness.main()
