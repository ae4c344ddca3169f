"""Runs a program on a pseudo-terminal of our own, for the end-to-end tests
that need what tmux cannot give: any window size the terminal may report,
output that stalls because nobody reads it, and the program's resource use.

The program becomes a session leader with the pty as its controlling
terminal and as its standard input, output and error. The test reads the
terminal's output from the master side; `answer_cursor_query` makes the
reader answer the program's cursor query the way a terminal would, and a
FakeTerminal answers what and when the test says. `typed_ahead` is typed on
the terminal, in its line mode, before the program starts. The standard
descriptors in `closed` are closed when the program starts, as a shell's
`<&-` or `>&-` leaves them; `stdin_fd`, when given, is the standard input
instead of the pty, as a shell's `<` gives it. `limits` are (resource,
value) pairs set before the program starts, as `ulimit` sets them.
"""

import fcntl
import os
import resource
import select
import signal
import struct
import termios
import time

import tmux_harness

CURSOR_QUERY = b"\x1b[6n"
# What the programs ask at start-up, and what a terminal answers.
START_UP_QUERIES = b"\x1b[6n\x1b[?u\x1b[c"
DEVICE_ATTRIBUTES_QUERY = b"\x1b[c"
DEVICE_ATTRIBUTES = b"\x1b[?62;22c"
# The kitty keyboard protocol's flags pushed, the question which are in
# force after the push, and the pop.
PUSH_FLAGS = b"\x1b[>31u"
FLAGS_QUERY_AFTER_PUSH = PUSH_FLAGS + b"\x1b[?u" + DEVICE_ATTRIBUTES_QUERY
POP_FLAGS = b"\x1b[<u"
KITTY_START_UP_ANSWERS = b"\x1b[1;1R\x1b[?0u" + DEVICE_ATTRIBUTES
KITTY_FLAGS_IN_FORCE = b"\x1b[?31u" + DEVICE_ATTRIBUTES


class PtyProgram:
    def __init__(self, argv, width, height, env=None, typed_ahead=b"", closed=(),
                 stdin_fd=None, limits=()):
        self.argv = [str(a) for a in argv]
        self.width = width
        self.height = height
        self.env = dict(os.environ, LC_ALL="C.UTF-8", TERM="xterm")
        self.env.update(env or {})
        self.typed_ahead = typed_ahead
        self.closed = closed
        self.stdin_fd = stdin_fd
        self.limits = limits
        self.mode_at_start = None
        self.output = b""
        self.pid = None
        self.started_at = None
        self.status = None
        self.usage = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        if self.status is None and self.pid is not None:
            os.kill(self.pid, signal.SIGKILL)
            self.wait()
        os.close(self.master)
        os.close(self.slave)
        return False

    def start(self):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", self.height, self.width, 0, 0))
        self.mode_at_start = self.mode()
        self.type_ahead()
        self.started_at = time.monotonic()
        self.pid = os.fork()
        if self.pid == 0:
            try:
                # A SIGQUIT that a test sends leaves no core file behind.
                resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
                os.setsid()
                fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(self.slave, fd)
                if self.stdin_fd is not None:
                    os.dup2(self.stdin_fd, 0)
                if self.limits:
                    # A descriptor inherited from the test's own parent would
                    # take a place that the limit leaves the program.
                    os.closerange(3, os.sysconf("SC_OPEN_MAX"))
                for limit, value in self.limits:
                    resource.setrlimit(limit, (value, value))
                for fd in self.closed:
                    os.close(fd)
                os.execve(self.argv[0], self.argv, self.env)
            finally:
                os._exit(127)

    def type_ahead(self):
        """Types `typed_ahead`, whole lines, and waits until the terminal's
        line mode has them all ready for the program's first read."""
        if not self.typed_ahead:
            return
        self.type(self.typed_ahead)

        def lines_waiting():
            waiting = fcntl.ioctl(self.slave, termios.FIONREAD, struct.pack("i", 0))
            return struct.unpack("i", waiting)[0] == len(self.typed_ahead)

        tmux_harness.wait_until(lines_waiting, "the lines typed ahead")

    def wait_until_idle(self):
        """Waits until the program has read everything typed and has done
        with it (its processor time stands still), so that keys typed next
        are not read as one with what came before, as the last of many Esc
        bytes and a digit would be."""

        def cpu_ticks():
            with open(f"/proc/{self.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])  # utime, stime

        def idle():
            waiting = fcntl.ioctl(self.slave, termios.FIONREAD, struct.pack("i", 0))
            before = cpu_ticks()
            self.read_some(0.3)
            return struct.unpack("i", waiting)[0] == 0 and cpu_ticks() == before

        tmux_harness.wait_until(idle, "the program to do with what was typed")

    def read_until(self, wanted, answer_cursor_query=True, timeout=tmux_harness.TIMEOUT):
        """Reads the output until it contains `wanted`; the seconds since
        the start when it did."""
        deadline = time.monotonic() + timeout
        while wanted not in self.output:
            if time.monotonic() > deadline:
                raise tmux_harness.Timeout(f"no {wanted!r} in {self.output[-300:]!r}")
            self.read_some(0.05)
            if answer_cursor_query and CURSOR_QUERY in self.output:
                self.output = self.output.replace(CURSOR_QUERY, b"", 1)
                self.type(b"\x1b[1;1R")
        return time.monotonic() - self.started_at

    def read_some(self, timeout):
        """Whatever output arrives within `timeout` seconds; false if none."""
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            chunk = os.read(self.master, 65536)
        except OSError:
            return False
        self.output += chunk
        return bool(chunk)

    def read_all(self):
        """Reads until the program has ended and no output is left."""
        while self.read_some(0.2) or self.poll() is None:
            pass

    def type(self, data):
        """Types `data`, waiting while the terminal's input is full."""
        view = memoryview(data)
        while view:
            view = view[os.write(self.master, view):]

    def poll(self):
        """The exit status if the program has ended (as waitpid gives it)."""
        if self.status is None:
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
            if pid:
                self.status, self.usage = status, usage
        return self.status

    def wait(self, timeout=tmux_harness.TIMEOUT):
        tmux_harness.wait_until(lambda: self.poll() is not None, "the program to end", timeout)
        return self.status

    def mode(self):
        """The terminal's termios mode, as termios.tcgetattr gives it."""
        return termios.tcgetattr(self.slave)


class FakeTerminal:
    """The terminal's side of the pty: reads what the program writes, in
    order, and types the answers the test gives."""

    def __init__(self, program):
        self.program = program
        self.seen = 0

    def wait_for(self, wanted):
        """Reads until `wanted` comes after what was waited for before."""

        def arrived():
            index = self.program.output.find(wanted, self.seen)
            if index < 0:
                self.program.read_some(0.05)
                return False
            self.seen = index + len(wanted)
            return True

        tmux_harness.wait_until(arrived, f"{wanted!r} after {self.program.output[-200:]!r}")

    def answer(self, query, reply):
        self.wait_for(query)
        self.program.type(reply)

    def start_as_kitty(self):
        """Answers the start-up as kitty does: its flags, then the flags in
        force after the program's push."""
        self.answer(START_UP_QUERIES, KITTY_START_UP_ANSWERS)
        asked = self.seen
        self.answer(FLAGS_QUERY_AFTER_PUSH, KITTY_FLAGS_IN_FORCE)
        # The program's first output does not wait for the answers: it may
        # have come before the push.
        self.seen = asked


def open_kitty_flags(output):
    """How many pushes of the kitty keyboard flags the terminal got that no
    pop undid."""
    return output.count(PUSH_FLAGS) - output.count(POP_FLAGS)
