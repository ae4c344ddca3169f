"""End-to-end tests of the console on a real terminal, through the probe.

Each test runs console_probe (console_probe.cpp) in a tmux pane, types at
it, and checks the screen, the cursor, the exit status and the terminal's
mode afterwards.
"""

import contextlib
import signal
import unittest

import tmux_harness
from sessions import binary
from tmux_harness import Pane, assert_terminal_restored


def probe(*args, **options):
    return Pane([binary("MATICE_PROBE"), *args], **options)


@contextlib.contextmanager
def started(pane):
    """Runs the pane, once the probe has printed its first row."""
    with pane:
        pane.wait_for_row(1, "ready")
        yield pane


# Keys and what ReadKey gives for them. tmux sends Backspace as DEL.
KEYS = [
    ("F1", ["F1"], [0, 59]),
    ("F5", ["F5"], [0, 63]),
    ("F10", ["F10"], [0, 68]),
    ("F11", ["F11"], [0, 133]),
    ("F12", ["F12"], [0, 134]),
    ("Shift+F1", ["S-F1"], [0, 84]),
    ("Ctrl+F2", ["C-F2"], [0, 95]),
    ("Alt+F3", ["M-F3"], [0, 106]),
    ("Shift+Tab", ["BTab"], [0, 15]),
    ("Up", ["Up"], [0, 72]),
    ("Down", ["Down"], [0, 80]),
    ("Left", ["Left"], [0, 75]),
    ("Right", ["Right"], [0, 77]),
    ("Home", ["Home"], [0, 71]),
    ("End", ["End"], [0, 79]),
    ("Insert", ["IC"], [0, 82]),
    ("Delete", ["DC"], [0, 83]),
    ("PageUp", ["PPage"], [0, 73]),
    ("PageDown", ["NPage"], [0, 81]),
    ("Ctrl+Left", ["C-Left"], [0, 115]),
    ("Ctrl+Home", ["C-Home"], [0, 119]),
    ("Alt+Up", ["M-Up"], [0, 152]),
    ("Alt+letter", ["M-a"], [0, 30]),
    ("Esc", ["Escape"], [27]),
    ("Backspace", ["BSpace"], [8]),
    ("Enter", ["Enter"], [13]),
    ("Ctrl+J", ["C-j"], [10]),
    ("Tab", ["Tab"], [9]),
    ("Ctrl+S", ["C-s"], [19]),
    ("Ctrl+Q", ["C-q"], [17]),
    ("Ctrl+Y", ["C-y"], [25]),
    ("Ctrl+Z", ["C-z"], [26]),
    ("Ctrl+\\", ["C-\\"], [28]),
    ("Ctrl+V", ["C-v"], [22]),
    ("Ctrl+O", ["C-o"], [15]),
    ("letter", ["a"], [97]),
    ("capital", ["A"], [65]),
]


class KeysTest(unittest.TestCase):
    def test_each_key_gives_its_bytes(self):
        with started(probe("keys", height=len(KEYS) * 2 + 10)) as pane:
            row = 2
            for name, keys, expected in KEYS:
                with self.subTest(key=name):
                    pane.press(*keys)
                    last = row + len(expected) - 1
                    rows = pane.wait_for_screen(lambda r: r[last - 1] != "",
                                                f"the bytes of {name}")
                    self.assertEqual(rows[row - 1:last], [str(b) for b in expected])
                    row = last + 1
            pane.type("q")
            self.assertEqual(pane.wait_exit(), 0)
            assert_terminal_restored(self, pane)

    def test_lone_escape_is_the_esc_key(self):
        with started(probe("keys")) as pane:
            pane.press("Escape")
            pane.wait_for_row(2, "27")
            pane.type("[A")  # after Esc was taken alone, not an Up key
            rows = pane.wait_for_screen(lambda r: r[3] != "", "two more bytes")
            self.assertEqual(rows[1:4], ["27", "91", "65"])


# Lines typed into the line editor: the steps, the echo left on the screen,
# and the number read. A step is literal text, a key name in a tuple, or
# ("wait", text): wait until the line shows text (after Esc, whose key is
# only known once nothing follows it).
LINES = [
    ("typed", ["12", ("Enter",)], "12", 12),
    ("backspace at the end", ["123", ("BSpace",), ("Enter",)], "12", 12),
    ("ctrl+s at the end", ["123", ("C-s",), ("Enter",)], "12", 12),
    ("esc removes the line", ["123", ("Escape",), ("wait", ""), "45", ("Enter",)], "45", 45),
    ("ctrl+y removes the line", ["123", ("C-y",), ("wait", ""), "7", ("Enter",)], "7", 7),
    ("backspace inside does nothing", ["123", ("Left",), ("BSpace",), ("Enter",)], "123", 123),
    ("left then overwrite", ["123", ("Left",), ("Left",), "9", ("Enter",)], "193", 193),
    ("home then overwrite", ["123", ("Home",), "4", ("Enter",)], "423", 423),
    ("home then end", ["123", ("Home",), ("End",), "4", ("Enter",)], "1234", 1234),
    ("left then right", ["12", ("Left",), ("Right",), "3", ("Enter",)], "123", 123),
    ("ctrl+z is ignored", ["5", ("C-z",), ("Enter",)], "5", 5),
    ("blank lines are passed over", [("Enter",), "   ", ("Enter",), "8", ("Enter",)], "8", 8),
]


class LineEditorTest(unittest.TestCase):
    def test_lines_are_edited(self):
        with started(probe("integers", height=60)) as pane:
            row = 2
            for name, steps, echo, value in LINES:
                with self.subTest(line=name):
                    for step in steps:
                        if isinstance(step, str):
                            pane.type(step)
                        elif step[0] == "wait":
                            pane.wait_for_row(row, step[1])
                        else:
                            pane.press(*step)
                    result = f"= {value}"
                    rows = pane.wait_for_screen(lambda r: result in r[row:],
                                                f"{result!r} below row {row}")
                    result_row = rows.index(result, row) + 1
                    self.assertEqual(rows[result_row - 2], echo)
                    self.assertEqual(pane.cursor(), (1, result_row + 1))
                    row = result_row + 1
            pane.type("0")
            pane.press("Enter")
            self.assertEqual(pane.wait_exit(), 0)
            assert_terminal_restored(self, pane)

    def test_wait_for_enter_takes_any_line(self):
        with started(probe("enter")) as pane:
            pane.type("anything at all")
            pane.press("Enter")
            pane.wait_for_row(3, "done")
            self.assertEqual(pane.screen()[1], "anything at all")


WINDOWS = [(80, 25), (40, 10)]


class PlacementTest(unittest.TestCase):
    def test_full_row_then_line_end_leaves_an_empty_row(self):
        for width, height in WINDOWS:
            with self.subTest(window=f"{width}x{height}"):
                with started(probe("row", width, width=width, height=height)) as pane:
                    rows = pane.wait_for_row(4, "next")
                    self.assertEqual(len(rows[1]), width)
                    self.assertEqual(rows[2], "")
                    self.assertEqual(pane.cursor(), (1, 5))

    def test_row_one_short_leaves_no_empty_row(self):
        for width, height in WINDOWS:
            with self.subTest(window=f"{width}x{height}"):
                with started(probe("row", width - 1, width=width, height=height)) as pane:
                    pane.wait_for_row(3, "next")
                    self.assertEqual(pane.cursor(), (1, 4))

    def test_output_past_the_bottom_row_scrolls(self):
        for width, height in WINDOWS:
            count = height + 5
            with self.subTest(window=f"{width}x{height}"):
                with Pane([binary("MATICE_PROBE"), "lines", count],
                          width=width, height=height, preamble="before\n") as pane:
                    # "before", "ready" and `count` lines, the cursor below.
                    scrolled = count + 3 - height
                    rows = pane.wait_for_row(height - 1, f"line {count}")
                    self.assertEqual(rows[0], f"line {scrolled - 1}")
                    self.assertEqual(rows[height - 1], "")
                    self.assertEqual(pane.cursor(), (1, height))
                    # The terminal really scrolled: what it showed before the
                    # program went up, rather than being drawn over.
                    self.assertIn("before", pane.scrolled_off())

    def test_first_output_goes_to_the_cursor(self):
        with probe("keys", preamble="earlier text\nmore\n") as pane:
            rows = pane.wait_for_row(3, "ready")
            self.assertEqual(rows[:2], ["earlier text", "more"])
            self.assertEqual(pane.cursor(), (1, 4))

    def test_clear_blanks_the_window(self):
        with probe("clear", preamble="earlier text\n") as pane:
            rows = pane.wait_for_row(1, "cleared")
            self.assertEqual(rows[1:], [""] * 24)
            self.assertEqual(pane.cursor(), (1, 2))

    def test_other_bytes_show_as_placeholders(self):
        cases = [("C", "a?b?c?d?ef"), ("C.UTF-8", "a☺b←c⌂dßef")]
        for locale, row in cases:
            with self.subTest(locale=locale):
                with started(probe("bytes", env={"LC_ALL": locale})) as pane:
                    self.assertEqual(pane.wait_for_row(2, row)[2], "")
                    self.assertEqual(pane.cursor(), (1, 3))


class EndingTest(unittest.TestCase):
    def test_ending_keeps_the_screen_and_cursor(self):
        with started(probe("keys")) as pane:
            pane.type("q")
            self.assertEqual(pane.wait_exit(), 0)
            self.assertEqual(pane.screen()[:3], ["ready", "113", ""])
            self.assertEqual(pane.cursor(), (1, 3))
            assert_terminal_restored(self, pane)

    def test_malformed_number_reports_below_the_line(self):
        with started(probe("integers")) as pane:
            pane.type("12abc")
            pane.press("Enter")
            self.assertEqual(pane.wait_exit(), 217)
            rows = pane.screen()
            self.assertEqual(rows[1], "12abc")
            self.assertTrue(rows[2].startswith("An unhandled exception occurred at $"), rows)
            self.assertEqual(rows[3], "EInOutError: Invalid input")
            assert_terminal_restored(self, pane)

    def test_malformed_number_report_goes_to_standard_error(self):
        with started(probe("integers", stderr_to_file=True)) as pane:
            pane.type("1.5")
            pane.press("Enter")
            self.assertEqual(pane.wait_exit(), 217)
            report = pane.stderr().decode()
            self.assertTrue(report.startswith("An unhandled exception occurred at $"), report)
            self.assertIn("EInOutError: Invalid input\r\n", report)
            self.assertEqual(pane.screen()[2], "")
            assert_terminal_restored(self, pane)

    def test_signals_end_with_their_status_and_restore_the_terminal(self):
        cases = [
            ("Ctrl+C", ("C-c",), None, 130),
            ("SIGQUIT", None, signal.SIGQUIT, 131),
            ("SIGTERM", None, signal.SIGTERM, 143),
            ("SIGHUP", None, signal.SIGHUP, 129),
        ]
        for name, keys, number, status in cases:
            for mode in ["keys", "integers"]:
                with self.subTest(signal=name, waiting_in=mode):
                    with started(probe(mode)) as pane:
                        if mode == "integers":
                            pane.type("12")
                            pane.wait_for_row(2, "12")
                        if keys:
                            pane.press(*keys)
                        else:
                            pane.signal(number)
                        self.assertEqual(pane.wait_exit(), status)
                        self.assertEqual(pane.screen()[0], "ready")
                        assert_terminal_restored(self, pane)


class StreamTest(unittest.TestCase):
    def test_piped_keys_drive_the_screen(self):
        cases = [
            ("LF", b"12\n0\n"),
            ("CR LF", b"12\r\n0\r\n"),
            ("CR", b"12\r0\r"),
        ]
        for name, data in cases:
            with self.subTest(line_end=name):
                with probe("integers", stdin_data=data) as pane:
                    self.assertEqual(pane.wait_exit(), 0)
                    self.assertEqual(pane.screen()[:6], ["ready", "12", "= 12", "0", "= 0", ""])

    def test_end_of_piped_input_ends_with_status_0(self):
        with probe("integers", stdin_data=b"5\n") as pane:
            self.assertEqual(pane.wait_exit(), 0)
            self.assertEqual(pane.screen()[:3], ["ready", "5", "= 5"])

    def test_output_to_a_file_is_a_plain_transcript(self):
        cases = [
            ("answers", "integers", b"12\n0\n", b"ready\n12\n= 12\n0\n= 0\n"),
            ("erased byte", "integers", b"123\x7f\n0\n", b"ready\n12\n= 12\n0\n= 0\n"),
            ("escape", "integers", b"99\x1b7\n0\n", b"ready\n7\n= 7\n0\n= 0\n"),
            ("clear", "clear", b"x", b"ready\nto be cleared\n\f\ncleared\n"),
            ("wide row", "row", b"x", b"ready\n" + b"0123456789" * 8 + b"\nnext\n"),
            ("typed control bytes", "enter", b"\x9b\x01x\n", "ready\n¢☺x\ndone\n".encode()),
            ("written control bytes", "bytes", b"x", "ready\na☺b←c⌂dßef\n".encode()),
        ]
        for name, mode, data, transcript in cases:
            with self.subTest(case=name):
                arguments = [mode, 80] if mode == "row" else [mode]
                with probe(*arguments, stdin_data=data, stdout_to_file=True) as pane:
                    self.assertEqual(pane.wait_exit(), 0)
                    self.assertEqual(pane.stdout(), transcript)
                    text = pane.stdout().decode()
                    controls = {c for c in text if ord(c) < 32 or 127 <= ord(c) < 160}
                    self.assertLessEqual(controls, {"\n", "\f"})

    def test_typed_keys_into_a_transcript(self):
        with started_without_screen(probe("integers", stdout_to_file=True)) as pane:
            pane.type("42")
            pane.press("Enter")
            pane.type("0")
            pane.press("Enter")
            self.assertEqual(pane.wait_exit(), 0)
            self.assertEqual(pane.stdout(), b"ready\n42\n= 42\n0\n= 0\n")
            # Keys still go to the program unechoed.
            self.assertEqual(pane.screen()[0], "")
            assert_terminal_restored(self, pane)


@contextlib.contextmanager
def started_without_screen(pane):
    """Runs the pane, once the probe's transcript has begun."""
    with pane:
        tmux_harness.wait_until(lambda: pane.stdout().startswith(b"ready"), "the transcript")
        yield pane


class KeyDebugTest(unittest.TestCase):
    def test_shows_the_bytes_and_the_key(self):
        with Pane([binary("MATICE_KEYDEBUG")], width=120) as pane:
            pane.wait_for_text("q ends")
            # tmux does not speak the kitty keyboard protocol.
            self.assertIn("kitty keyboard protocol: off", pane.rows())
            pane.press("F1")
            rows = pane.wait_for_text("ReadKey: 0 59")
            self.assertTrue(any(r.startswith("\\eOP ") for r in rows), rows)
            pane.type("q")
            self.assertEqual(pane.wait_exit(), 0)
            assert_terminal_restored(self, pane)

    def test_ctrl_c_ends_it_with_the_terminal_restored(self):
        with Pane([binary("MATICE_KEYDEBUG")], width=120) as pane:
            pane.wait_for_text("q ends")
            pane.press("C-c")
            self.assertEqual(pane.wait_exit(), 130)
            assert_terminal_restored(self, pane)


if __name__ == "__main__":
    tmux_harness.main()
