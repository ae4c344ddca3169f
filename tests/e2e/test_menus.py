"""The start-up questions, both menus, invalid keys and the ending keys."""

import unittest

import tmux_harness
from sessions import MENU1, MENU2, QUESTIONS, VIEW_QUESTION, answer, rows_of, start, wait_for_menu
from tmux_harness import end_with_z, matice


class StartUpTest(unittest.TestCase):
    def test_one_matrix_in_either_view(self):
        for view, shown in (("0", rows_of([0, 0, 0], [0, 0, 0])), ("5", rows_of([0, 0], [0, 0]))):
            with self.subTest(view=view), matice() as pane:
                start(pane, "1")
                pane.wait_for_text(VIEW_QUESTION[1])
                answer(pane, view)
                wait_for_menu(pane, MENU1, [""])
                pane.type("a")
                pane.wait_for_text("Zadaj rozmer matice")
                answer(pane, "2")
                wait_for_menu(pane, MENU1, shown + [""])
                end_with_z(self, pane)

    def test_two_matrices_show_three_empty_lines(self):
        with matice() as pane:
            start(pane, "2")
            rows = wait_for_menu(pane, MENU2, ["", "", ""])
            self.assertEqual(pane.cursor(), (1, len(MENU2) + 4))
            end_with_z(self, pane)
            self.assertEqual(pane.screen(), rows, "z leaves the screen as it was")

    def test_another_answer_is_refused_and_ends_with_zero(self):
        with matice() as pane:
            start(pane, "3")
            rows = pane.wait_for_text("Nespravna volba")
            self.assertEqual(rows[:4], QUESTIONS + ["3", "Nespravna volba"])
            answer(pane, "")
            self.assertEqual(pane.wait_exit(), 0)

    def test_a_malformed_answer_ends_with_the_report(self):
        with matice(stderr_to_file=True) as pane:
            start(pane, "jeden")
            self.assertEqual(pane.wait_exit(), 217)
            self.assertIn(b"EInOutError: Invalid input", pane.stderr())
            tmux_harness.assert_terminal_restored(self, pane)


class InvalidKeyTest(unittest.TestCase):
    CASES = [
        # mode answers, the key (the function keys are in sessions.txt)
        (["1", "0"], "A"),
        (["1", "0"], "7"),
        (["2"], "i"),
        (["2"], "Z"),
    ]

    def test_keys_outside_the_menu_are_refused(self):
        for answers, key in self.CASES:
            with self.subTest(mode=answers, key=key), matice() as pane:
                start(pane, *answers)
                menu = MENU2 if answers == ["2"] else MENU1
                below = ["", "", ""] if menu is MENU2 else [""]
                wait_for_menu(pane, menu, below)
                pane.type(key)
                refused = below + ["Nespravna volba"]
                wait_for_menu(pane, menu, refused)
                answer(pane, "")
                wait_for_menu(pane, menu, below)
                end_with_z(self, pane)


if __name__ == "__main__":
    tmux_harness.main()
