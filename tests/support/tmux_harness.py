"""Runs a program in a real terminal (a tmux pane) for end-to-end tests.

Each Pane gets a tmux server of its own (a private socket in the pane's
temporary directory, no configuration file), a window of a fixed size, and a small shell script around the program
that records its process id, its exit status and the terminal's mode before
and after it (`stty -a`), then keeps the pane alive so that the screen can be
read after the program has ended.

Typing goes through `send-keys` (literal text, or tmux key names such as F1,
BTab, Left, Escape, C-s, BSpace; `press_key` takes the key names of
sessions.txt); the screen is read with `capture-pane` and the cursor with
`display`. Every wait polls until a condition holds, with a generous
timeout, so the tests are as fast as the program and never depend on
timing. A pane is a driver as sessions.py describes it.

Both the end-to-end tests of tests/e2e and the Windows program under Wine
(tests/windows) run in such panes. The programs under test come from the
environment: MATICE_BINARY (the program), MATICE_PROBE (the console probe),
MATICE_KEYDEBUG (the key debugging aid); `matice()` is the program in a
pane. `main()` runs a test module, skipping it (exit status 77) when tmux is
missing.

The programs of a cross build run under an emulator (see `sessions.binary`),
and MATICE_TIMEOUT_FACTOR makes every wait that many times longer.
"""

import fcntl
import os
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

import sessions

TIMEOUT_FACTOR = float(os.environ.get("MATICE_TIMEOUT_FACTOR", "1"))
# Seconds for any one condition; only ever reached on failure.
TIMEOUT = 15.0 * TIMEOUT_FACTOR
POLL = 0.02

_counter = 0


# tmux's names of the keys that sessions.txt names otherwise, and of the
# modifiers.
TMUX_KEYS = {"ArrowLeft": "Left", "ArrowRight": "Right", "ArrowUp": "Up", "ArrowDown": "Down",
             "Backspace": "BSpace", "Delete": "DC", "Insert": "IC", "PageUp": "PPage",
             "PageDown": "NPage"}
TMUX_MODIFIERS = {"Shift": "S-", "Control": "C-", "Alt": "M-"}


def tmux_key(name):
    """The tmux name of a key named as in sessions.txt ("Shift+F1" is S-F1)."""
    modifiers, key = sessions.split_key(name)
    return "".join(TMUX_MODIFIERS[m] for m in modifiers) + TMUX_KEYS.get(key, key)


class Timeout(AssertionError):
    pass


def wait_until(condition, what, timeout=None):
    """Polls `condition` until it returns a true value, which it returns."""
    deadline = time.monotonic() + (timeout or TIMEOUT)
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"timed out waiting for {what}")
        time.sleep(POLL)


class Pane:
    """One program running in its own tmux pane.

    stdin_data: bytes fed to the program's standard input from a file instead
    of the terminal. stdout_to_file / stderr_to_file: send that stream to a
    file instead of the terminal. stdout_through_tee: send standard output
    through `tee` into that file, so that the terminal shows it too, as
    `matice | tee FILE` does. env: extra environment variables.
    preamble: text the shell prints before the program starts.
    patience: seconds for any one wait, for programs slower to answer than
    TIMEOUT allows (Wine).
    """

    def __init__(self, argv, width=80, height=25, env=None, stdin_data=None,
                 stdout_to_file=False, stderr_to_file=False, stdout_through_tee=False,
                 preamble="", patience=TIMEOUT):
        global _counter
        _counter += 1
        self.argv = [str(a) for a in argv]
        self.width = width
        self.height = height
        self.env = {"LC_ALL": "C.UTF-8"}
        self.env.update(env or {})
        self.stdin_data = stdin_data
        self.stdout_to_file = stdout_to_file
        self.stderr_to_file = stderr_to_file
        self.stdout_through_tee = stdout_through_tee
        self.preamble = preamble
        self.patience = patience
        self.dir = tempfile.mkdtemp(prefix=f"matice-e2e-{os.getpid()}-{_counter}-")
        self.socket = os.path.join(self.dir, "tmux")
        self.started = False

    # -- the life of the pane --------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start(self):
        script = self._path("run.sh")
        with open(script, "w") as f:
            f.write(self._script())
        if self.stdin_data is not None:
            with open(self._path("stdin"), "wb") as f:
                f.write(self.stdin_data)
        # The pane starts with a placeholder so that the options are set
        # before the program asks for the window's size.
        self._tmux("new-session", "-d", "-s", "e2e", "-x", str(self.width),
                   "-y", str(self.height), "sleep 1000000")
        self._tmux("set-option", "-g", "status", "off")
        self.started = True
        environment = []
        for key, value in self.env.items():
            environment += ["-e", f"{key}={value}"]
        self._tmux("respawn-pane", "-k", "-t", "e2e", *environment,
                   f"sh {shlex.quote(script)}")

    def close(self):
        if self.started:
            subprocess.run(self._tmux_argv("kill-server"), capture_output=True)
            self.started = False
        shutil.rmtree(self.dir, ignore_errors=True)

    def _script(self):
        q = shlex.quote
        redirections = ""
        if self.stdin_data is not None:
            redirections += f" < {q(self._path('stdin'))}"
        if self.stdout_to_file:
            redirections += f" > {q(self._path('stdout'))}"
        if self.stderr_to_file:
            redirections += f" 2> {q(self._path('stderr'))}"
        program = " ".join(q(a) for a in self.argv)
        # The wrapper keeps Ctrl+C and Ctrl+\ from ending itself (a handler,
        # unlike an ignored signal, is not inherited by the program). The
        # inner shell records its pid and becomes the program.
        run = (f"sh -c 'echo $$ > \"$0\"; exec \"$@\"' {q(self._path('pid'))} "
               f"{program}{redirections}")
        if self.stdout_through_tee:
            # The status of a pipeline is tee's: the program's is kept apart.
            run = (f"{{ {run}; echo $? > {q(self._path('program-status'))}; }} | "
                   f"tee {q(self._path('stdout'))}\n"
                   f"(exit $(cat {q(self._path('program-status'))}))")
        return "\n".join([
            "trap : INT QUIT",
            "ulimit -c 0",  # no core file from SIGQUIT
            f"stty -a > {q(self._path('stty-before'))}",
            f"printf %s {q(self.preamble)}",
            run,
            "status=$?",
            f"stty -a > {q(self._path('stty-after'))}",
            f"echo $status > {q(self._path('status.tmp'))}",
            f"mv {q(self._path('status.tmp'))} {q(self._path('status'))}",
            "exec sleep 1000000",
            "",
        ])

    # -- typing ----------------------------------------------------------

    def type(self, text):
        """Types `text` literally."""
        self._tmux("send-keys", "-t", "e2e", "-l", "--", text)  # text may start with "-"

    def press(self, *keys):
        """Presses keys by their tmux names (F1, BTab, Left, Escape, C-s...)."""
        self._tmux("send-keys", "-t", "e2e", "--", *keys)

    def press_key(self, name):
        """Presses a key named as in sessions.txt."""
        self.press(tmux_key(name))

    def type_line(self, text):
        """Types `text`, then Enter."""
        self.type(text)
        self.press("Enter")

    def resize(self, width, height):
        """Changes the size of the pane's terminal, as a user resizing the
        terminal's window would."""
        self._tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height
        # tmux tells the pane's terminal a little later.
        wait_until(lambda: self.terminal_size() == (width, height), "the terminal's new size",
                   self.patience)

    def terminal_size(self):
        """The size the pane's terminal reports, as (columns, rows)."""
        descriptor = os.open(self.tty(), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            rows, columns = struct.unpack("HHHH", fcntl.ioctl(descriptor, termios.TIOCGWINSZ,
                                                              bytes(8)))[:2]
        finally:
            os.close(descriptor)
        return columns, rows

    def send_bytes(self, data):
        """Writes `data` to the terminal's input as it is (split in time by
        calling this more than once)."""
        self._tmux("send-keys", "-t", "e2e", "-H", *(f"{b:02x}" for b in data))

    # -- reading the terminal --------------------------------------------

    def screen(self):
        """The window's rows, without trailing blanks."""
        out = self._tmux("capture-pane", "-p", "-t", "e2e").stdout
        rows = out.decode("utf-8", "replace").split("\n")[: self.height]
        rows += [""] * (self.height - len(rows))
        return [row.rstrip() for row in rows]

    def rows(self):
        """The window's rows without trailing blanks, down to the last
        non-empty row."""
        rows = self.screen()
        while rows and not rows[-1]:
            rows.pop()
        return rows

    def screen_with_renditions(self):
        """The window's text with the SGR sequences that give its colours,
        each one where the rendition changes (`capture-pane -e`)."""
        out = self._tmux("capture-pane", "-e", "-p", "-t", "e2e").stdout
        return out.decode("utf-8", "replace")

    def scrolled_off(self):
        """The rows that scrolled off the top of the window, oldest first."""
        out = self._tmux("capture-pane", "-p", "-t", "e2e", "-S", "-", "-E", "-1").stdout
        text = out.decode("utf-8", "replace")
        return [row.rstrip() for row in text.split("\n")[:-1]] if text else []

    def cursor(self):
        """The cursor as (column, row), both counted from 1."""
        out = self._tmux("display-message", "-p", "-t", "e2e",
                         "#{cursor_x},#{cursor_y}").stdout.decode()
        x, y = out.strip().split(",")
        return int(x) + 1, int(y) + 1

    def wait_for_screen(self, predicate, what):
        """Waits until predicate(rows) holds; returns the rows."""
        found = []

        def check():
            rows = self.screen()
            if predicate(rows):
                found.append(rows)
                return True
            return False

        try:
            wait_until(check, what, self.patience)
        except Timeout as e:
            raise Timeout(f"{e}; the screen:\n" + "\n".join(self.screen())) from None
        return found[0]

    def wait_for_row(self, row, text):
        """Waits until row `row` (from 1) reads `text`."""
        return self.wait_for_screen(lambda rows: rows[row - 1] == text,
                                    f"row {row} to read {text!r}")

    def wait_for_text(self, text):
        """Waits until some row contains `text`."""
        return self.wait_for_screen(lambda rows: any(text in r for r in rows),
                                    f"{text!r} on the screen")

    def wait_for_rows(self, expected):
        """Waits until `rows()` is `expected`."""
        padded = (list(expected) + [""] * self.height)[:self.height]
        return self.wait_for_screen(lambda rows: rows == padded,
                                    "the rows\n" + "\n".join(expected))

    def wait_for_cursor(self, position):
        wait_until(lambda: self.cursor() == position, f"the cursor at {position}", self.patience)

    def tty(self):
        """The pane's terminal device."""
        return self._tmux("display-message", "-p", "-t", "e2e",
                          "#{pane_tty}").stdout.decode().strip()

    def echoes(self):
        """Whether the terminal echoes typed keys (it is in line mode)."""
        descriptor = os.open(self.tty(), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            return bool(termios.tcgetattr(descriptor)[3] & termios.ECHO)
        finally:
            os.close(descriptor)

    def stty(self):
        """The pane's terminal mode as `stty -a` words, read from outside."""
        out = subprocess.run(["stty", "-a", "-F", self.tty()], capture_output=True).stdout
        return stty_flags(out.decode())

    def wait_for_key_mode(self):
        """Waits until the program has taken the terminal out of line mode, so
        that keys typed from now on are not echoed by the terminal itself."""
        wait_until(lambda: not self.echoes(), "the terminal to leave line mode", self.patience)

    # -- the program's end -----------------------------------------------

    def pid(self):
        text = wait_until(lambda: self._read("pid").strip(), "the program's pid", self.patience)
        return int(text)

    def signal(self, number):
        os.kill(self.pid(), number)

    def exit_status(self):
        """The program's exit status if it has ended, else None."""
        text = self._read("status").strip()
        return int(text) if text else None

    def wait_exit(self):
        """The program's exit status as the shell saw it (128 + n for signal n)."""
        return int(wait_until(lambda: self._read("status").strip(), "the program to end",
                              self.patience))

    def stty_before(self):
        return self._read("stty-before")

    def stty_after(self):
        self.wait_exit()
        return self._read("stty-after")

    def stdout(self):
        return self._read_bytes("stdout")

    def stderr(self):
        return self._read_bytes("stderr")

    # -- helpers ---------------------------------------------------------

    def _path(self, name):
        return os.path.join(self.dir, name)

    def _read_bytes(self, name):
        try:
            with open(self._path(name), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return b""

    def _read(self, name):
        return self._read_bytes(name).decode("utf-8", "replace")

    def _tmux_argv(self, *args):
        return ["tmux", "-S", self.socket, "-f", "/dev/null", *args]

    def _tmux(self, *args):
        env = dict(os.environ, LC_ALL="C.UTF-8")
        env.pop("TMUX", None)
        result = subprocess.run(self._tmux_argv(*args), capture_output=True, env=env)
        if result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)}: {result.stderr.decode().strip()}")
        return result


def matice(**options):
    """The program under test in a pane; `options` as for Pane."""
    return Pane([sessions.binary("MATICE_BINARY")], **options)


def end_with_z(test, pane):
    """Ends the program with z: status 0, the terminal restored."""
    pane.type("z")
    test.assertEqual(pane.wait_exit(), 0)
    assert_terminal_restored(test, pane)


def stty_flags(stty_output):
    """The set of words in `stty -a` output, such as "echo" or "-icanon"."""
    return set(stty_output.replace(";", " ").split())


def assert_terminal_restored(test, pane):
    """Once the program has ended, the terminal is in the mode it was in before
    the program started, which is the shell's line mode."""
    before, after = stty_flags(pane.stty_before()), stty_flags(pane.stty_after())
    test.assertEqual(before, after, "the terminal's mode after the program")
    test.assertTrue({"echo", "icanon", "isig", "icrnl"} <= after, after)


def main():
    """Runs the calling test module; exit status 77 (skipped) without tmux."""
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        sys.exit(77)
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
    unittest.main(module="__main__", verbosity=2)
