"""Each operation from its menu key, on a matrix typed in at the terminal."""

import unittest

import tmux_harness
from sessions import MENU1, MENU2, answer, rows_of, start, wait_for_menu
from tmux_harness import end_with_z, matice

ONE_TO_FOUR = rows_of([1, 2], [3, 4])


def one_matrix_with_one_to_four(pane):
    start(pane, "1", "5")
    wait_for_menu(pane, MENU1, [""])
    pane.type("a")
    answer(pane, "2")
    wait_for_menu(pane, MENU1, rows_of([0, 0], [0, 0]) + [""])
    pane.type("b")
    answer(pane, *"1234")
    wait_for_menu(pane, MENU1, ONE_TO_FOUR + [""])


class OneMatrixTest(unittest.TestCase):
    TURNS = [
        ("e", rows_of([1, 3], [2, 4])),
        ("f", rows_of([3, 1], [4, 2])),
        ("g", rows_of([2, 4], [1, 3])),
        ("h", rows_of([0, 0], [0, 0])),
    ]

    def test_turns_and_zeroing(self):
        with matice() as pane:
            one_matrix_with_one_to_four(pane)
            for key, shown in self.TURNS:
                with self.subTest(key=key):
                    pane.type(key)
                    wait_for_menu(pane, MENU1, shown + [""])
                    if key != "h":
                        pane.type({"e": "e", "f": "g", "g": "f"}[key])  # undo
                        wait_for_menu(pane, MENU1, ONE_TO_FOUR + [""])
            end_with_z(self, pane)

    def test_scalar_dialogue_shows_a_changed_copy(self):
        with matice(height=30) as pane:
            one_matrix_with_one_to_four(pane)
            pane.type("d")
            answer(pane, "3")
            pane.wait_for_text("Napis koeficient")
            answer(pane, "-2")
            dialogue = (ONE_TO_FOUR + ["", "Aky typ operacie chces uskutocnit:", "1) Sucet",
                        "2) Rozdiel", "3) Sucin", "4) Podiel", "3", "Napis koeficient", "-2",
                        "Povodne hodnoty boli vynasobene cislom -2"] + rows_of([-2, -4], [-6, -8]))
            wait_for_menu(pane, MENU1, dialogue)
            answer(pane, "")
            # After the wait: the stored M1 and M2 below it, then the menu's redraw.
            wait_for_menu(pane, MENU1, ONE_TO_FOUR + [""])
            end_with_z(self, pane)

    def test_a_random_matrix_has_integers_from_0_to_19(self):
        with matice(height=60) as pane:
            start(pane, "1", "5")
            pane.type("a")
            answer(pane, "19")
            pane.type("c")
            rows = pane.wait_for_screen(lambda rows: rows[0] == "menu" and
                                        len(rows[12]) >= 78 and rows[12][:78] != "  0.00" * 13,
                                        "a generated matrix")
            fields = [rows[12][i:i + 6] for i in range(0, 78, 6)]
            self.assertEqual(len(fields), 13)
            for field in fields:
                self.assertRegex(field, r"^ [ 1]\d\.00$")
                self.assertLessEqual(float(field), 19)
            end_with_z(self, pane)


class TwoMatrixTest(unittest.TestCase):
    def test_a_twenty_by_twenty_matrix_wraps_after_column_80(self):
        with matice(height=140) as pane:
            start(pane, "2")
            pane.type("a")
            answer(pane, "21")
            pane.wait_for_text("Rozmer musi byt od 1 do 20")
            answer(pane, "20")
            pane.type("c")
            rows = pane.wait_for_screen(lambda rows: rows[0] == "menu" and rows[11] and
                                        rows[10] + rows[11] != "  0.00" * 20, "a generated matrix")
            # Each 120-character row shows as 80 characters and a row of 40.
            for I in range(20):
                first, second = rows[10 + 2 * I], rows[11 + 2 * I]
                self.assertEqual(len(second), 40, second)
                self.assertRegex(first.ljust(80) + second, r"^( [ 1]\d\.00){20}$")
            self.assertEqual(rows[50], "", "the empty line after the matrix")
            # M2 follows, still zero: its first row also wraps after column 80.
            self.assertEqual(rows[51:53], ["  0.00" * 13, "0.00" + "  0.00" * 6])
            end_with_z(self, pane)


if __name__ == "__main__":
    tmux_harness.main()
