"""Runs a program in a real terminal emulator, kitty or xterm, on a virtual
X display (Xvfb), and types at it with real X key events (xdotool, XTEST).

Each window gets a shell script around the program that records its exit
status and then reads the first key typed after it, as the shell would get
it (read_one_key.py), so that a test can see the keyboard given back.

The screen is read back by each terminal's own means: kitty's remote
control (get-text, as `kitty @` sends it, which tells the cursor too), and
xterm's print-immediate action, bound to a chord the program never sees,
which writes the screen's text to a file. A window is a driver as
sessions.py describes it.

Every wait polls until a condition holds, with a generous timeout. `main()`
runs a test module, skipping it (exit status 77) when a tool is missing.
"""

import glob
import json
import os
import re
import shlex
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

import sessions
import tmux_harness

TIMEOUT = 20.0  # seconds for any one condition; only ever reached on failure
WINDOW_TIMEOUT = 30.0  # a terminal's start, longer on a loaded machine
TOOLS = ["Xvfb", "xdotool", "kitty", "xterm"]
HERE = os.path.dirname(os.path.abspath(__file__))


def wait_until(condition, what, timeout=TIMEOUT):
    """Polls `condition` until it returns a true value, which it returns; a
    terminal emulator is given longer than a tmux pane."""
    return tmux_harness.wait_until(condition, what, timeout)


class Display:
    """An Xvfb server on a display number it picks itself."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as answer:
            self.name = ":" + answer.readline().strip()

    def close(self):
        self.server.terminate()
        self.server.wait()


class Window:
    """A terminal emulator running `argv`, then a shell's first key read."""

    def __init__(self, display, argv, width=80, height=25):
        self.display = display
        self.width, self.height = width, height
        self.directory = tempfile.mkdtemp(prefix="matice-terminal-")
        self.title = "matice-test-" + os.path.basename(self.directory)
        self.env = dict(os.environ, DISPLAY=display.name, TERM=self.term)
        script = self._path("run.sh")
        with open(script, "w") as out:
            # The script outlives a Ctrl+C sent to the whole process group, as an
            # interactive shell does. The inner shell records its process id,
            # which the program takes over.
            out.write("trap : INT\n"
                      f"sh -c 'echo $$ > \"$0\"; exec \"$@\"' {shlex.quote(self._path('pid'))} "
                      f"{shlex.join(argv)}\n"
                      f"echo $? > {shlex.quote(self._path('status'))}\n"
                      f"{shlex.join([sys.executable, os.path.join(HERE, 'read_one_key.py'), self._path('key')])}\n"
                      "exec sleep 600\n")
        self.window = self._start(script)
        self._xdotool("windowfocus", "--sync", self.window)
        self._xdotool("mousemove", "--window", self.window, "20", "20")

    def _start(self, script):
        """Starts the terminal and returns its window. On a loaded machine a
        terminal now and then dies before it maps its window; it gets one more
        try, so that only a terminal that never comes up fails the test."""
        for attempt in range(2):
            self.process = subprocess.Popen(self.command(["sh", script]), env=self.env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                return wait_until(lambda: self.process.poll() is None and self._find_window(),
                                  "the terminal's window", WINDOW_TIMEOUT)
            except AssertionError:
                if attempt == 1:
                    raise
                self.process.kill()
                self.process.wait()
        return None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.directory, ignore_errors=True)

    # Typing, with real key events through XTEST.
    def key(self, *names):
        """Presses and releases each X key name (a, Escape, KP_5, shift+Tab)."""
        if names:
            self._xdotool("key", "--delay", "30", *names)

    def key_at_once(self, *names):
        """The keys with no delay between them, as fast as XTEST takes them."""
        self._xdotool("key", "--delay", "0", *names)

    def type(self, text):
        self.key(*(KEY_NAMES.get(c, c) for c in text))

    def press_key(self, name):
        """Presses a key named as in sessions.txt."""
        modifiers, key = sessions.split_key(name)
        self.key("+".join([X_MODIFIERS[m] for m in modifiers] + [X_KEYS.get(key, key)]))

    def key_down(self, name):
        self._xdotool("keydown", name)

    def key_up(self, name):
        self._xdotool("keyup", name)

    # The screen, as rows of text without trailing blanks.
    def screen(self):
        rows = [row.rstrip() for row in self.screen_text().split("\n")]
        return (rows + [""] * self.height)[:self.height]

    def wait_for_screen(self, predicate, what):
        try:
            return wait_until(lambda: (lambda rows: predicate(rows) and rows)(self.screen()), what)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; the screen:\n" + "\n".join(self.screen())) from None

    def wait_for_text(self, text):
        return self.wait_for_screen(lambda rows: any(text in row for row in rows), repr(text))

    # What the script recorded.
    def wait_exit(self):
        """The program's exit status, once it has ended."""
        return int(wait_until(lambda: self._read("status"), "the program's end"))

    def pid(self):
        return int(wait_until(lambda: self._read("pid"), "the program's process id"))

    def first_key_after(self, *names):
        """The bytes the shell gets for the keys typed after the program ended."""
        wait_until(lambda: self._read("key").startswith("ready"), "the shell's read")
        self.key(*names)
        lines = wait_until(lambda: self._read("key").split()[1:], "the key's bytes")
        return bytes.fromhex(lines[0])

    def _read(self, name):
        try:
            with open(self._path(name)) as report:
                return report.read()
        except FileNotFoundError:
            return ""

    def _path(self, name):
        return os.path.join(self.directory, name)

    def _find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", self.title], env=self.env,
                               capture_output=True, text=True).stdout.split()
        return found[-1] if found else None

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)


KEY_NAMES = {" ": "space", "-": "minus", ".": "period", ",": "comma", "+": "plus", "/": "slash",
             "\n": "Return"}
# The X names of the keys that sessions.txt names otherwise, and of the modifiers.
X_KEYS = {"Enter": "Return", "Backspace": "BackSpace", "ArrowLeft": "Left", "ArrowRight": "Right",
          "ArrowUp": "Up", "ArrowDown": "Down", "PageUp": "Prior", "PageDown": "Next"}
X_MODIFIERS = {"Shift": "shift", "Control": "ctrl", "Alt": "alt"}


# The frame of a remote control command and of kitty's answer, around JSON
# (escaped as ASCII, so the answer holds no other ESC).
KITTY_COMMAND, KITTY_COMMAND_END = b"\x1bP@kitty-cmd", b"\x1b\\"


class Kitty(Window):
    term = "xterm-kitty"
    read_cursor = None

    def command(self, argv):
        self.socket_path = self._path("kitty.socket")
        self.env["LIBGL_ALWAYS_SOFTWARE"] = "1"  # Xvfb has no GPU
        return ["kitty", "--config", "NONE", "--title", self.title,
                "-o", "allow_remote_control=yes", "--listen-on", "unix:" + self.socket_path,
                "-o", "remember_window_size=no",
                "-o", f"initial_window_width={self.width}c",
                "-o", f"initial_window_height={self.height}c",
                "-o", "window_padding_width=0", "-o", "placement_strategy=top-left",
                *argv]

    def screen_text(self):
        # The cursor follows the text as escape sequences.
        try:
            text = self.remote_control("get-text", {"extent": "screen", "cursor": True})
        except OSError:  # kitty does not listen yet
            text = ""
        text, _, state = text.partition("\x1b[?25")
        move = re.search(r"\x1b\[(\d+);(\d+)H", state)
        self.read_cursor = (int(move.group(2)), int(move.group(1))) if move else None
        return text

    def cursor(self):
        """The cursor as (column, row) from 1, as the last read of the screen
        found it."""
        return self.read_cursor

    def remote_control(self, command, payload):
        """What kitty answers to a remote control command, sent to its socket
        as `kitty @` sends it, without the start of kitty's own Python that
        `kitty @` costs for each read of the screen."""
        message = {"cmd": command, "version": [0, 20, 0], "no_response": False, "payload": payload}
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
            connection.connect(self.socket_path)
            connection.sendall(KITTY_COMMAND + json.dumps(message).encode() + KITTY_COMMAND_END)
            answer = b""
            while not answer.endswith(KITTY_COMMAND_END):
                received = connection.recv(65536)
                if not received:
                    break
                answer += received
        response = json.loads(answer[len(KITTY_COMMAND):-len(KITTY_COMMAND_END)])
        if not response.get("ok"):
            raise RuntimeError(f"kitty @ {command}: {response.get('error')}")
        return response.get("data")


# The chord that makes xterm write its screen to a file; the program never
# sees it.
XTERM_PRINT_CHORD = "ctrl+shift+F12"


class Xterm(Window):
    term = "xterm"

    def command(self, argv):
        prefix = self._path("screen-")
        resources = [f"XTerm*printFileImmediate: {prefix}", "XTerm*printOptsImmediate: 1",
                     "XTerm*printModeImmediate: 0",
                     "XTerm*VT100.translations: #override Ctrl Shift <Key>F12: print-immediate()"]
        options = [arg for resource in resources for arg in ("-xrm", resource)]
        return ["xterm", "-geometry", f"{self.width}x{self.height}", "-title", self.title,
                *options, "-e", *argv]

    def cursor(self):
        """xterm's screen file tells no cursor."""
        return None

    def screen_text(self):
        for old in glob.glob(self._path("screen-*")):
            os.remove(old)
        self.key(XTERM_PRINT_CHORD)
        files = wait_until(lambda: glob.glob(self._path("screen-*")), "xterm's screen file")
        # xterm writes the file at once, but another read could see it half written.
        time.sleep(0.1)
        with open(files[0], errors="replace") as screen:
            return screen.read()


def main():
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(77)
    unittest.main(verbosity=2)
