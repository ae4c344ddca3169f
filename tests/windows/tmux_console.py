"""A Windows program under Wine in a tmux window of its own, as a person at
a terminal would run it: keys are typed with send-keys, the screen is read
with capture-pane.

Wine's console reads the terminal only once the program waits for a key;
until then the terminal is still in line mode and would echo typed keys
itself. So a test waits for the program's first screen and for the terminal
to stop echoing before it types anything.
"""

import os
import shlex
import subprocess
import tempfile
import termios
import time

WIDTH, HEIGHT = 80, 25
# Only a guard against a program that hangs; each wait ends as soon as the
# screen shows what it waits for.
PATIENCE_SECONDS = 60


class TmuxConsole:
    def __init__(self, command):
        self._folder = tempfile.TemporaryDirectory(prefix="matice-tmux-")
        self._socket = os.path.join(self._folder.name, "socket")
        self._status = os.path.join(self._folder.name, "status")
        config = os.path.join(self._folder.name, "tmux.conf")
        with open(config, "w") as file:
            file.write("set -g status off\n")
        # The shell keeps the window open after the program ends, so that its
        # last screen can still be read.
        shell = f"{shlex.join(command)}; echo $? > {shlex.quote(self._status)}; exec sleep 3600"
        self._tmux("-f", config, "new-session", "-d", "-x", str(WIDTH), "-y", str(HEIGHT), shell)

    def close(self):
        subprocess.run(["tmux", "-S", self._socket, "kill-server"], capture_output=True)
        self._folder.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _tmux(self, *arguments):
        result = subprocess.run(["tmux", "-S", self._socket, *arguments], capture_output=True,
                                text=True, check=True)
        return result.stdout

    def rows(self):
        """The window's rows without trailing blanks, down to the last non-empty one."""
        rows = [row.rstrip() for row in self._tmux("capture-pane", "-p").split("\n")[:HEIGHT]]
        while rows and not rows[-1]:
            rows.pop()
        return rows

    def type(self, text):
        self._tmux("send-keys", "-l", "--", text)

    def enter(self):
        self._tmux("send-keys", "Enter")

    def type_line(self, text):
        self.type(text)
        self.enter()

    def wait_for(self, condition, what):
        """Waits until condition(rows) holds; fails showing the last screen."""
        deadline = time.monotonic() + PATIENCE_SECONDS
        while True:
            rows = self.rows()
            if condition(rows):
                return rows
            if time.monotonic() > deadline:
                raise AssertionError(f"the screen never showed {what}:\n" + "\n".join(rows))
            time.sleep(0.05)

    def wait_for_rows(self, expected):
        return self.wait_for(lambda rows: rows == expected, "\n" + "\n".join(expected))

    def wait_for_text(self, text):
        return self.wait_for(lambda rows: any(text in row for row in rows), repr(text))

    def wait_until_reading_keys(self):
        """Waits until Wine's console has taken the terminal out of line mode."""
        tty = self._tmux("display-message", "-p", "#{pane_tty}").strip()
        deadline = time.monotonic() + PATIENCE_SECONDS
        while self._terminal_echoes(tty):
            if time.monotonic() > deadline:
                raise AssertionError("the program never started reading keys")
            time.sleep(0.05)

    @staticmethod
    def _terminal_echoes(tty):
        descriptor = os.open(tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            local_modes = termios.tcgetattr(descriptor)[3]
        finally:
            os.close(descriptor)
        return bool(local_modes & termios.ECHO)

    def exit_status(self):
        """Waits for the program to end; its exit status."""
        deadline = time.monotonic() + PATIENCE_SECONDS
        while not (status := self._written_status()):
            if time.monotonic() > deadline:
                raise AssertionError("the program never ended:\n" + "\n".join(self.rows()))
            time.sleep(0.05)
        return int(status)

    def _written_status(self):
        try:
            with open(self._status) as file:
                return file.read().strip()
        except FileNotFoundError:
            return ""
