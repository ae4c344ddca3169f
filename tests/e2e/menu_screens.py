"""The program's fixed texts, as the end-to-end tests expect them on the screen."""

import tmux_harness
from tmux_harness import Pane

QUESTIONS = ["S kolkymi maticami chces pracovat?", "S 1 alebo 2?"]
VIEW_QUESTION = ["Ak chces pracovat s Gaussovoou maticou, stlac 0.",
                 "Ak nie, stlac lubovolne ine cislo."]

MENU1 = [
    "menu",
    "a) Zadanie rozmeru matice",
    "b) Nacitanie matice",
    "c) Generovanie matice",
    "d) Operacie (sucet, rozdiel, sucim, podiel) s maticou",
    "e) Transponacia",
    "f) Otocenie v smere hodinovych ruciciek",
    "g) Otocenie proti smeru hodinovych ruciciek",
    "h) Vynulovanie matice",
    "i) Nacitanie Gauss matice",
    "j) Gauss",
    "z) Koniec programu",
]

MENU2 = [
    "menu",
    "a) Zadanie rozmeru matice",
    "b) Nacitanie matice",
    "c) Generovanie matice",
    "d) Nacitanie druhej matice",
    "e) Generovanie druhej matice",
    "f) Sucet dvoch matic",
    "g) Sucin dvoch matic",
    "h) Vynulovanie matic",
    "z) Koniec programu",
]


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
    flags = tmux_harness.stty_flags(pane.stty_after())
    test.assertTrue({"echo", "icanon"} <= flags, flags)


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
