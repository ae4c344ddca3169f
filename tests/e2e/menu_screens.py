"""The program in a pane, its screens as the end-to-end tests expect them,
and the steps of a session: starting, answering, ending."""

import tmux_harness
from screen_texts import MENU1, MENU2, QUESTIONS, VIEW_QUESTION  # noqa: F401
from tmux_harness import Pane


def matice(**options):
    return Pane([tmux_harness.binary("MATICE_BINARY")], **options)


def rows_of(*values_per_row):
    """Display rows: every value in a field of 6 with 2 decimals."""
    return ["".join(f"{v:6.2f}" for v in row) for row in values_per_row]


def screen_of(lines, height=25):
    """A whole window showing `lines` from its top row."""
    return (list(lines) + [""] * height)[:height]


def answer(pane, *lines):
    """Types each line, ended by Enter."""
    for line in lines:
        pane.type(line)
        pane.press("Enter")


def start(pane, *answers):
    """Waits for the first question, then answers the start-up questions."""
    pane.wait_for_text(QUESTIONS[1])
    answer(pane, *answers)


def wait_for_menu(pane, menu, below):
    """Waits until the window shows `menu` with the lines `below` under it."""
    expected = screen_of(menu + below, pane.height)
    return pane.wait_for_screen(lambda rows: rows == expected,
                                "the menu with " + repr(below))


def end_with_z(test, pane):
    pane.type("z")
    test.assertEqual(pane.wait_exit(), 0)
    tmux_harness.assert_terminal_restored(test, pane)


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
