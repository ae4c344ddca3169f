"""A few thousand random keys against the real program: it goes on, or it
ends with the report and status 217 after a malformed number, never in any
other way, and the terminal is restored every time."""

import os
import random
import time
import unittest

import tmux_harness
from sessions import start
from tmux_harness import assert_terminal_restored, matice

KEYS = int(os.environ.get("MATICE_SOAK_KEYS", "3000"))
SEED = int(os.environ.get("MATICE_SOAK_SEED", "2026"))

MENU_KEYS = list("abcdefghijABCZ019 ") + ["Enter", "Escape", "BSpace", "Tab", "C-s", "C-y", "C-z"]
SPECIAL_KEYS = ["Left", "Right", "Home", "End", "Up", "Down", "PPage", "NPage", "IC", "DC",
                "BTab", "S-F2", "C-Left", "M-Up", "M-a"] + [f"F{n}" for n in range(1, 13)]
NUMBERS = ["1", "2", "3", "19", "20", "-1", "0", "1e400", "-inf", "nan", "1e308", "$ff", "%101",
           "2.5", "-0", ".5", "4294967298"]
NOT_NUMBERS = ["abc", "1,5", "1e", "0x", "--1", "1.2.3"]


def random_keys(rng):
    """One key name, or an answer followed by Enter."""
    choice = rng.random()
    if choice < 0.55:
        return [rng.choice(MENU_KEYS)]
    if choice < 0.75:
        return [rng.choice(SPECIAL_KEYS)]
    if choice < 0.97:
        return [rng.choice(NUMBERS), "Enter"]
    return [rng.choice(NOT_NUMBERS), "Enter"]


class SoakTest(unittest.TestCase):
    def test_random_keys_never_break_the_program(self):
        rng = random.Random(SEED)
        sent = sessions = 0
        while sent < KEYS:
            sessions += 1
            with matice() as pane:
                start(pane, *rng.choice([["1", "0"], ["1", "5"], ["2"]]))
                status = None
                while sent < KEYS and status is None:
                    batch = [key for _ in range(8) for key in random_keys(rng)]
                    pane.press(*batch)
                    sent += len(batch)
                    time.sleep(0.01)
                    status = pane.exit_status()
                if status is None:
                    status = self.end(pane)
                with self.subTest(session=sessions, seed=SEED):
                    self.assertIn(status, (0, 217) if sent >= KEYS else (217,))
                    assert_terminal_restored(self, pane)
        print(f"{sent} keys in {sessions} sessions, seed {SEED}")
        self.assertGreater(sessions, 1, "some answer was malformed")

    def end(self, pane):
        """Ends a program still running: z at a menu; at a line read, the
        line is cleared and z typed, which a number read takes as malformed
        and a wait for Enter passes over, back to the menu."""
        for _ in range(5):
            for keys in (["z"], ["Escape"], ["z", "Enter"]):
                pane.press(*keys)
                try:
                    # Esc alone, so that the z after it is not taken as Alt+z.
                    tmux_harness.wait_until(lambda: pane.exit_status() is not None, "the end",
                                            timeout=0.3)
                    return pane.exit_status()
                except tmux_harness.Timeout:
                    continue
        return pane.wait_exit()


if __name__ == "__main__":
    tmux_harness.main()
