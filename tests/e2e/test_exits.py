"""Every way the program ends restores the terminal and leaves the screen."""

import signal
import unittest

import tmux_harness
from sessions import MENU2, answer, start, wait_for_menu, window_after
from tmux_harness import assert_terminal_restored, matice


class ExitTest(unittest.TestCase):
    def at_the_two_matrix_menu(self, pane):
        start(pane, "2")
        return wait_for_menu(pane, MENU2, ["", "", ""])

    def test_z_ends_with_zero_and_keeps_the_menu(self):
        with matice() as pane:
            shown = self.at_the_two_matrix_menu(pane)
            pane.type("z")
            self.assertEqual(pane.wait_exit(), 0)
            assert_terminal_restored(self, pane)
            self.assertEqual(pane.screen()[:len(MENU2)], shown[:len(MENU2)])

    def test_a_malformed_number_ends_with_217(self):
        with matice() as pane:
            self.at_the_two_matrix_menu(pane)
            pane.type("a")
            answer(pane, "99999999999999999999")
            rows = pane.wait_for_text("EInOutError: Invalid input")
            self.assertEqual(pane.wait_exit(), 217)
            assert_terminal_restored(self, pane)
            at = rows.index("99999999999999999999")
            self.assertTrue(rows[at + 1].startswith("An unhandled exception occurred at $"))

    def test_the_end_of_piped_input_ends_with_zero(self):
        with matice(stdin_data=b"2\na") as pane:
            self.assertEqual(pane.wait_exit(), 0)
            assert_terminal_restored(self, pane)
            pane.wait_for_text("Zadaj rozmer matice")

    def test_signals_end_it_as_usual(self):
        for name, send, status in (
                ("Ctrl+C", lambda pane: pane.press("C-c"), 128 + signal.SIGINT),
                ("SIGTERM", lambda pane: pane.signal(signal.SIGTERM), 128 + signal.SIGTERM),
                ("SIGHUP", lambda pane: pane.signal(signal.SIGHUP), 128 + signal.SIGHUP)):
            for waiting_for in ("a key", "a line"):
                with self.subTest(signal=name, waiting_for=waiting_for), matice() as pane:
                    shown = self.at_the_two_matrix_menu(pane)
                    if waiting_for == "a line":
                        pane.type("a")
                        pane.wait_for_text("Zadaj rozmer matice")
                        pane.type("1")
                    send(pane)
                    self.assertEqual(pane.wait_exit(), status)
                    assert_terminal_restored(self, pane)
                    self.assertEqual(pane.screen()[0], shown[0])


class SmallWindowTest(unittest.TestCase):
    def test_a_40_by_10_window_wraps_and_scrolls(self):
        with matice(width=40, height=10) as pane:
            start(pane, "2")
            pane.type("a")
            answer(pane, "2")
            pane.type("b")
            answer(pane, *"1234")
            pane.type("d")
            answer(pane, *"5678")
            pane.type("g")
            lines = MENU2 + ["  1.00  2.00", "  3.00  4.00", "", "  5.00  6.00", "  7.00  8.00",
                             "", " 19.00 22.00", " 43.00 50.00", ""]
            expected = window_after(lines, 40, 10)
            pane.wait_for_screen(lambda rows: rows == expected, "the product at the bottom")
            self.assertEqual(pane.cursor(), (1, 10))
            pane.type("z")
            self.assertEqual(pane.wait_exit(), 0)

    def test_long_lines_wrap_after_column_40(self):
        with matice(width=40, height=10) as pane:
            start(pane, "1", "0")
            pane.type("a")
            answer(pane, "7")
            pane.wait_for_text("00  0.00")
            shown = window_after(
                ["menu", "a) Zadanie rozmeru matice", "b) Nacitanie matice", "c) Generovanie matice",
                 "d) Operacie (sucet, rozdiel, sucim, podiel) s maticou", "e) Transponacia",
                 "f) Otocenie v smere hodinovych ruciciek",
                 "g) Otocenie proti smeru hodinovych ruciciek", "h) Vynulovanie matice",
                 "i) Nacitanie Gauss matice", "j) Gauss", "z) Koniec programu"]
                + ["  0.00" * 8] * 7 + [""], 40, 10)
            pane.wait_for_screen(lambda rows: rows == shown, "the augmented 7 x 8 view")
            pane.type("z")
            self.assertEqual(pane.wait_exit(), 0)

    def test_the_longest_menu_line_wraps_in_a_narrow_window(self):
        with matice(width=40, height=25) as pane:
            start(pane, "1", "5")
            rows = pane.wait_for_text("z) Koniec programu")
            self.assertEqual(rows[4:6], ["d) Operacie (sucet, rozdiel, sucim, podi", "el) s maticou"])
            pane.type("z")
            self.assertEqual(pane.wait_exit(), 0)


if __name__ == "__main__":
    tmux_harness.main()
