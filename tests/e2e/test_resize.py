"""The screen stays true when the terminal changes size under the program."""

import re
import unittest

import tmux_harness
from sessions import MENU1, MENU2, answer, rows_of, screen_of, start, wait_for_menu
from tmux_harness import end_with_z, matice

FIELD = re.compile(r"^(?: *-?\d+\.\d\d)+$")


def values(row):
    """The numbers of a matrix row on the screen."""
    return [float(v) for v in row.split()]


def enter_one_matrix_1234(pane):
    """One matrix, shown as a square, 2 x 2, typed in as 1 2 / 3 4."""
    start(pane, "1", "5")
    pane.type("a")
    answer(pane, "2")
    pane.type("b")
    answer(pane, *"1234")
    wait_for_menu(pane, MENU1, rows_of([1, 2], [3, 4]) + [""])


class ResizeTest(unittest.TestCase):
    def test_shrunk_then_restored_the_matrices_are_shown_as_they_are(self):
        with matice(width=100, height=30) as pane:
            start(pane, "2")
            pane.type("a")
            answer(pane, "3")
            zeros = rows_of([0, 0, 0], [0, 0, 0], [0, 0, 0]) + [""]
            wait_for_menu(pane, MENU2, zeros * 3)
            pane.resize(60, 15)
            pane.type("c")
            pane.wait_for_screen(lambda rows: any(r for r in rows), "a screen")
            pane.resize(100, 30)
            pane.type("e")
            pane.type("f")
            rows = pane.wait_for_screen(
                lambda rows: rows[:len(MENU2)] == MENU2 and FIELD.match(rows[18] or "x")
                and values(rows[18]) != [0, 0, 0], "the sum in M3")
            m1, m2, m3 = (rows[first:first + 3] for first in (10, 14, 18))
            self.assertNotEqual([values(r) for r in m1], [[0, 0, 0]] * 3, rows)
            for row1, row2, row3 in zip(m1, m2, m3):
                self.assertEqual([a + b for a, b in zip(values(row1), values(row2))],
                                 values(row3), rows)
            end_with_z(self, pane)

    def test_a_tiny_terminal_and_back_leaves_no_stray_digits(self):
        with matice(width=80, height=25) as pane:
            enter_one_matrix_1234(pane)
            pane.resize(20, 8)
            pane.type("e")
            pane.wait_for_screen(lambda rows: any(r for r in rows), "a screen")
            pane.resize(80, 25)
            pane.type("e")
            wait_for_menu(pane, MENU1, rows_of([1, 2], [3, 4]) + [""])
            end_with_z(self, pane)

    def test_a_smaller_terminal_shows_the_rows_around_the_cursor_clipped(self):
        with matice(width=80, height=25) as pane:
            enter_one_matrix_1234(pane)
            pane.resize(40, 8)
            pane.type("e")
            window = screen_of(MENU1 + rows_of([1, 3], [2, 4]) + [""], 25)
            cursor_row = len(MENU1) + 3  # below the matrix and its empty line

            def shows_a_clipped_part(rows):
                for top in range(25 - 8 + 1):
                    part = [row[:40].rstrip() for row in window[top:top + 8]]
                    if rows == part and top < cursor_row <= top + 8:
                        return True
                return False

            pane.wait_for_screen(shows_a_clipped_part, "the rows around the cursor, clipped")
            pane.resize(80, 25)
            wait_for_menu(pane, MENU1, rows_of([1, 3], [2, 4]) + [""])
            end_with_z(self, pane)


if __name__ == "__main__":
    tmux_harness.main()
