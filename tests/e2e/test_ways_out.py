"""Every signal whose default ends a process gives the terminal back (its
mode, the kitty keyboard flags) and then ends the program by that signal;
so do the handlers when no descriptor is left for their wake pipe; and a
job stopped or in the background is ended at once by SIGTERM, leaving the
terminal as the shell has it. On a pty of the test's own (pty_harness.py)
that answers as kitty does, so that the flags are pushed."""

import contextlib
import os
import resource
import signal
import sys
import unittest

import tmux_harness
from pty_harness import PtyProgram, FakeTerminal, open_kitty_flags
from sessions import MENU2, QUESTIONS, binary, emulator

SANITIZED = bool(os.environ.get("MATICE_SANITIZED"))
JOB_PARENT = os.path.join(os.path.dirname(os.path.abspath(tmux_harness.__file__)),
                          "job_parent.py")
# A sanitizer reports these faults itself (its handler is the one the
# program's hands the signal on to) and ends with a status of its own.
SANITIZER_FAULTS = {signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE}

DEADLY = [signal.SIGINT, signal.SIGQUIT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE,
          signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGXCPU, signal.SIGXFSZ,
          signal.SIGVTALRM, signal.SIGPROF, signal.SIGSEGV, signal.SIGABRT, signal.SIGBUS,
          signal.SIGFPE, signal.SIGILL, signal.SIGTRAP, signal.SIGSYS, signal.SIGRTMIN,
          signal.SIGRTMAX]
# qemu-user keeps a real-time signal of the host for itself and ends the
# program on the guest's SIGRTMIN without running its handler.
if emulator():
    DEADLY.remove(signal.SIGRTMIN)


@contextlib.contextmanager
def at_the_first_question(**options):
    with PtyProgram([binary("MATICE_BINARY")], 80, 25, **options) as program:
        terminal = FakeTerminal(program)
        terminal.start_as_kitty()
        terminal.wait_for(QUESTIONS[1].encode())
        yield program


class WayOutTest(unittest.TestCase):
    def assert_ended_by(self, program, number):
        status = program.wait()
        program.read_all()
        if not (SANITIZED and number in SANITIZER_FAULTS):
            self.assertEqual(os.waitstatus_to_exitcode(status), -number)
        self.assertEqual(program.mode(), program.mode_at_start)
        self.assertEqual(open_kitty_flags(program.output), 0)


class DeadlySignalTest(WayOutTest):
    def test_each_deadly_signal_gives_the_terminal_back(self):
        for number in DEADLY:
            with self.subTest(signal=signal.Signals(number).name):
                with at_the_first_question() as program:
                    os.kill(program.pid, number)
                    self.assert_ended_by(program, number)


@unittest.skipIf(SANITIZED, "the sanitizers' runtime needs descriptors of its own: it checks "
                 "memory through a pipe, and takes a failed one for a bad object")
@unittest.skipIf(emulator(), "qemu-user needs descriptors of its own to start the program")
class FewDescriptorsTest(WayOutTest):
    """Under `ulimit -n 4` the wake pipe cannot be had: the handlers that
    give the terminal back are there all the same."""

    LIMITS = [(resource.RLIMIT_NOFILE, 4)]

    def test_the_terminal_is_given_back_without_the_wake_pipe(self):
        for name, end, number in (
                ("Ctrl+C", lambda program: program.type(b"\x1b[99;5u"), signal.SIGINT),
                ("SIGTERM", lambda program: os.kill(program.pid, signal.SIGTERM), signal.SIGTERM)):
            with self.subTest(ending=name), at_the_first_question(limits=self.LIMITS) as program:
                end(program)
                self.assert_ended_by(program, number)

    def test_the_dialogue_still_works(self):
        with at_the_first_question(limits=self.LIMITS) as program:
            program.type(b"\x1b[50u\x1b[13u")
            FakeTerminal(program).wait_for(MENU2[6].encode())
            program.type(b"\x1b[122u")
            self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)


class StoppedJobTest(unittest.TestCase):
    """A job stopped, then sent SIGTERM and SIGCONT as bash's `kill %1`
    does: it ends by SIGTERM at once and leaves the terminal's mode alone."""

    def test_a_stopped_job_ends_by_sigterm(self):
        for how in ("background", "stopped"):
            with self.subTest(job=how):
                argv = [sys.executable, JOB_PARENT, how, binary("MATICE_BINARY")]
                with PtyProgram(argv, 80, 25) as parent:
                    parent.read_until(b"\n", answer_cursor_query=True)
                    wanted = f"stopped, then signal {int(signal.SIGTERM)}, mode kept".encode()
                    parent.read_until(wanted)
                    self.assertEqual(os.waitstatus_to_exitcode(parent.wait()), 0)


if __name__ == "__main__":
    tmux_harness.main()
