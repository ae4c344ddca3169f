"""Standard streams closed when the program starts, as `<&-`, `>&-` and
`2>&-` leave them: each is /dev/null to the program, so a closed input is
an input that has ended, and no descriptor the program opens later (the
signals' wake pipe) takes a closed one's place."""

import os
import termios
import unittest

import tmux_harness
from pty_harness import PtyProgram
from sessions import MENU2, QUESTIONS, binary


def matice(closed):
    return PtyProgram([binary("MATICE_BINARY")], 80, 25, closed=closed)


def exit_code(program):
    return os.waitstatus_to_exitcode(program.wait())


def descriptor(program, fd):
    return os.readlink(f"/proc/{program.pid}/fd/{fd}")


def wait_for_key_mode(program):
    tmux_harness.wait_until(lambda: not program.mode()[3] & termios.ECHO,
                            "the terminal to leave line mode")


# A closed output stream: the keys typed and what shows for them on the
# terminal, the exit status.
OUTPUTS = [
    # The transcript goes to /dev/null; the answer being typed shows.
    ("standard output", 1, [(b"2", b"2"), (b"\r", b"\r \r")], b"z", 0),
    # The screen is drawn; the error report goes to /dev/null.
    ("standard error", 2, [(b"2\r", MENU2[-1].encode()), (b"a", b"Zadaj rozmer matice")],
     b"x\r", 217),
]


class ClosedStreamTest(unittest.TestCase):
    def test_a_closed_standard_input_is_an_input_that_has_ended(self):
        with matice(closed=(0,)) as program:
            program.read_until(QUESTIONS[1].encode())
            self.assertEqual(exit_code(program), 0)

    def test_a_closed_output_stream_is_dev_null(self):
        for name, fd, steps, last, status in OUTPUTS:
            with self.subTest(stream=name), matice(closed=(fd,)) as program:
                wait_for_key_mode(program)
                self.assertEqual(descriptor(program, fd), "/dev/null")
                self.assertEqual(descriptor(program, 0), descriptor(program, 3 - fd))
                for keys, shown in steps:
                    program.type(keys)
                    program.read_until(shown)
                program.type(last)
                self.assertEqual(exit_code(program), status)
                mode = program.mode()
                self.assertTrue(mode[3] & termios.ECHO and mode[3] & termios.ICANON)


if __name__ == "__main__":
    tmux_harness.main()
