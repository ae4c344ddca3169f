"""What the end-to-end drivers share: the program's fixed texts
(screen_texts.txt), the sessions every driver types and the window after
each of their steps (sessions.txt), the steps of a session as helpers
(answering, waiting for a menu), and the programs under test.

A driver is an object that runs the program in some terminal: a tmux pane
(tmux_harness.Pane), a terminal emulator's window
(tests/terminals/terminal_windows.py), a Wine console in a tmux pane. It
offers:

    type(text)              types the characters of `text`
    press_key(name)         presses a key named as in sessions.txt (Enter,
                            ArrowLeft, Shift+F1...)
    screen()                the window's rows, without trailing blanks
    cursor()                the cursor as (column, row) from 1, or None if
                            the driver cannot read it
    wait_for_screen(predicate, what)
                            waits until predicate(rows) holds; returns rows
    wait_exit()             the program's exit status, once it has ended
    height                  the window's number of rows
"""

import atexit
import os
import re
import shlex
import shutil
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def read_sections(path):
    """The sections of a file of sections: each [name] and the lines below it,
    without the comment lines (#)."""
    sections, current = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("#"):
                continue
            heading = re.fullmatch(r"\[(.+)\]", line)
            if heading:
                current = sections.setdefault(heading.group(1), [])
            elif current is not None:
                current.append(line)
    return sections


# The program's fixed texts.
_TEXTS = read_sections(os.path.join(HERE, "screen_texts.txt"))
QUESTIONS = _TEXTS["questions"]
VIEW_QUESTION = _TEXTS["view_question"]
MENU1 = _TEXTS["menu1"]
MENU2 = _TEXTS["menu2"]
PRESS_ANY_KEY = _TEXTS["press_any_key"]


def emulator():
    """The emulator's command line as a list of words (MATICE_EMULATOR, for
    the programs of a cross build); empty for a program that runs on this
    machine as it is."""
    return shlex.split(os.environ.get("MATICE_EMULATOR", ""))


def binary(name):
    """The path of a program under test, from the environment variable `name`.
    Under an emulator, the path of a script of the same name that runs the
    program under it, so that the program is still one process, started
    from one path, whose pid and signals are the program's."""
    path = os.environ.get(name)
    if not path or not os.path.exists(path):
        raise unittest.SkipTest(f"{name} does not name a program")
    if not emulator():
        return path
    return _emulated(path)


_emulated_scripts = {}


def _emulated(path):
    if path not in _emulated_scripts:
        directory = tempfile.mkdtemp(prefix=f"matice-emulated-{os.getpid()}-")
        atexit.register(shutil.rmtree, directory, True)
        script = os.path.join(directory, os.path.basename(path))
        with open(script, "w") as f:
            f.write(f"#!/bin/sh\nexec {shlex.join([*emulator(), path])} \"$@\"\n")
        os.chmod(script, 0o755)
        _emulated_scripts[path] = script
    return _emulated_scripts[path]


# -- screens --------------------------------------------------------------

def rows_of(*values_per_row):
    """Display rows: every value in a field of 6 with 2 decimals."""
    return ["".join(f"{v:6.2f}" for v in row) for row in values_per_row]


def screen_of(lines, height=25):
    """A whole window showing `lines` from its top row."""
    return (list(lines) + [""] * height)[:height]


def window_after(lines, width, height):
    """The window's rows after writing `lines` (each ended by CR LF) into a
    cleared window: wrapped at once after the last column, scrolled as needed."""
    rows = [[]]
    for line in lines:
        for character in line:
            rows[-1].append(character)
            if len(rows[-1]) == width:
                rows.append([])
        rows.append([])  # CR LF
    rows = ["".join(row).rstrip() for row in rows]
    return (rows[-height:] + [""] * height)[:height] if len(rows) >= height else \
        (rows + [""] * height)[:height]


# -- the steps of a session -----------------------------------------------

def answer(driver, *lines):
    """Types each line, ended by Enter."""
    for line in lines:
        driver.type(line)
        driver.press_key("Enter")


def start(driver, *answers):
    """Waits for the first question, then answers the start-up questions."""
    driver.wait_for_screen(lambda rows: QUESTIONS[1] in rows, "the first question")
    answer(driver, *answers)


def wait_for_menu(driver, menu, below):
    """Waits until the window shows `menu` with the lines `below` under it."""
    expected = screen_of(menu + below, driver.height)
    return driver.wait_for_screen(lambda rows: rows == expected, "the menu with " + repr(below))


def keys_of(text):
    """The keys of a step, as ("text", characters) and ("key", name) pairs."""
    return [("text", typed) if typed else ("key", name)
            for typed, name in re.findall(r"([^<]+)|<([^>]+)>", text)]


def send(driver, text):
    """Types the keys of a step, written as in sessions.txt."""
    for kind, value in keys_of(text):
        if kind == "text":
            driver.type(value)
        else:
            driver.press_key(value)


def split_key(name):
    """A key's name as its modifiers and the key: "Shift+F1" gives
    (["Shift"], "F1")."""
    *modifiers, key = name.split("+") if len(name) > 1 else [name]
    return modifiers, key


# -- the corpus -----------------------------------------------------------

class Step:
    """One step of a session: the keys, then what the window shows."""

    def __init__(self, keys):
        self.keys = keys
        self.rows = []  # one (kind, text) per row: "text" or "pattern"
        self.last = None
        self.cursor = None
        self.exit = None

    def matches(self, rows, cursor):
        """Whether the window's rows and cursor (None: unknown) are what the
        step expects."""
        if self.last is not None:
            shown = [index for index, row in enumerate(rows) if row]
            if not shown or rows[shown[-1]] != self.last:
                return False
            expected_cursor = (1, shown[-1] + 2)
        else:
            if len(self.rows) > len(rows):
                return False
            for (kind, text), row in zip(self.rows + [("text", "")] * len(rows), rows):
                if row != text if kind == "text" else not re.fullmatch(text, row):
                    return False
            expected_cursor = self.cursor
        return cursor is None or expected_cursor is None or cursor == expected_cursor

    def describe(self):
        if self.last is not None:
            return f"the last row {self.last!r} after {self.keys!r}"
        shown = "\n".join(("~" if kind == "pattern" else "|") + text for kind, text in self.rows)
        cursor = f", the cursor at {self.cursor}" if self.cursor else ""
        return f"the window after {self.keys!r}{cursor}:\n{shown}"


class Session:
    def __init__(self, name, steps):
        self.name = name
        self.steps = steps

    def until(self, keys):
        """The steps up to the first one that types `keys`, that one included."""
        at = [step.keys for step in self.steps].index(keys)
        return self.steps[:at + 1]


def _read_corpus():
    sections = read_sections(os.path.join(HERE, "sessions.txt"))

    def rows_of_section(name):
        if name in sections:
            rows = []
            for line in sections[name]:
                if line:
                    rows += row_lines(line, name)
            return rows
        if name in _TEXTS:
            return [("text", text) for text in _TEXTS[name]]
        raise ValueError(f"sessions.txt: no section {name}")

    def row_lines(line, where):
        if line.startswith("|"):
            return [("text", line[1:].rstrip())]
        if line.startswith("~"):
            return [("pattern", line[1:])]
        if line.startswith("@"):
            return rows_of_section(line[1:])
        raise ValueError(f"sessions.txt, {where}: not a row: {line!r}")

    sessions = {}
    for heading, lines in sections.items():
        if not heading.startswith("session "):
            continue
        name = heading[len("session "):]
        steps = []
        for line in lines:
            if not line:
                continue
            word, _, rest = line.partition(" ")
            if line.startswith(">"):
                steps.append(Step(line[2:]))
            elif not steps:
                raise ValueError(f"sessions.txt, {name}: {line!r} before the first step")
            elif word == "last":
                steps[-1].last = rest
            elif word == "cursor":
                column, row = rest.split()
                steps[-1].cursor = (int(column), int(row))
            elif word == "exit":
                steps[-1].exit = int(rest)
            else:
                steps[-1].rows += row_lines(line, name)
        sessions[name] = Session(name, steps)
    return sessions


SESSIONS = _read_corpus()


def run(driver, steps):
    """Types each step's keys into `driver` and waits until the window shows
    what the step expects; an AssertionError tells what it shows instead."""
    for step in steps:
        send(driver, step.keys)
        if step.exit is not None:
            status = driver.wait_exit()
            if status != step.exit:
                raise AssertionError(f"exit status {status}, not {step.exit}, after {step.keys!r}")
        try:
            driver.wait_for_screen(lambda rows, step=step: step.matches(rows, driver.cursor()),
                                   step.describe())
        except AssertionError as failure:
            raise AssertionError(f"{failure}\nThe cursor: {driver.cursor()}") from None


def add_session_tests(test_class, run_session):
    """Adds to `test_class` one test_NAME per session of the corpus, each
    calling run_session(test, session)."""
    for session in SESSIONS.values():
        def test(self, session=session):
            run_session(self, session)
        test.__name__ = "test_" + session.name
        test.__doc__ = f"The session {session.name} of sessions.txt."
        setattr(test_class, test.__name__, test)
    return test_class
