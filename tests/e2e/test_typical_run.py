"""The typical run of a student solving a linear system, checked at each step."""

import unittest

import tmux_harness
from menu_screens import MENU1, answer, end_with_z, matice, rows_of, start, wait_for_menu

SYSTEM = [[2, 1, -1, 8], [-3, -1, 2, -11], [-2, 1, 2, -3]]


class TypicalRunTest(unittest.TestCase):
    def test_solving_a_system_of_three_equations(self):
        with matice() as pane:
            start(pane, "1", "0")
            wait_for_menu(pane, MENU1, [""])

            pane.type("a")
            wait_for_menu(pane, MENU1, ["", "Zadaj rozmer matice"])
            answer(pane, "3")
            wait_for_menu(pane, MENU1, rows_of([0] * 4, [0] * 4, [0] * 4) + [""])

            pane.type("i")
            for I, row in enumerate(SYSTEM, start=1):
                for J, value in enumerate(row, start=1):
                    pane.wait_for_screen(
                        lambda rows, p=f"Zadaj prvok na pozicii: {I},{J}": rows[-1] == "" and p in rows,
                        f"the prompt for {I},{J}")
                    answer(pane, str(value))
            wait_for_menu(pane, MENU1, rows_of(*SYSTEM) + [""])

            pane.type("j")
            reduced = ["  2.00  1.00 -1.00  8.00",
                       "  0.00  0.33  0.33  0.67",
                       "  0.00  0.00  0.17 -0.17"]
            below = rows_of(*SYSTEM) + [""] + reduced + ["", "x1= 2.00", "x2= 3.00", "x3=-1.00"]
            rows = wait_for_menu(pane, MENU1, below)
            self.assertEqual(pane.cursor(), (1, len(MENU1) + len(below) + 1))

            answer(pane, "")
            # The augmented view now shows the triangular coefficients and the
            # reduced right-hand sides: 8 - 3 + (-1) = 4, 0.67 - 0.33 * -1 = 1, -0.17.
            reduced_view = ["  2.00  1.00 -1.00  4.00",
                            "  0.00  0.33  0.33  1.00",
                            "  0.00  0.00  0.17 -0.17"]
            wait_for_menu(pane, MENU1, reduced_view + [""])
            end_with_z(self, pane)
            self.assertEqual(pane.screen()[:len(MENU1)], MENU1)


if __name__ == "__main__":
    tmux_harness.main()
