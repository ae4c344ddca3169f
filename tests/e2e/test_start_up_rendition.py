"""End-to-end test: the program draws in the rendition in force when it
starts. The shell sets blue background and yellow text before the program
starts; every glyph the program draws, before and after it clears the
window, keeps them.
"""

import re
import unittest

import tmux_harness
from sessions import binary
from tmux_harness import Pane

BLUE_ON_YELLOW = "\x1b[44;33m"
SGR = re.compile(r"\x1b\[([0-9;]*)m")


def rendered_glyphs(pane):
    """Each glyph shown on the screen with its (foreground, background)
    colour numbers, None meaning the default colour, as tmux sees them."""
    capture = pane.screen_with_renditions()
    colours = {"fg": None, "bg": None}
    glyphs = []
    at = 0
    for match in SGR.finditer(capture):
        glyphs += [(c, colours["fg"], colours["bg"]) for c in capture[at:match.start()]]
        for number in (int(p) if p else 0 for p in match.group(1).split(";")):
            if number == 0:
                colours = {"fg": None, "bg": None}
            elif 30 <= number <= 37 or number == 39:
                colours["fg"] = None if number == 39 else number
            elif 40 <= number <= 47 or number == 49:
                colours["bg"] = None if number == 49 else number
        at = match.end()
    glyphs += [(c, colours["fg"], colours["bg"]) for c in capture[at:]]
    return [g for g in glyphs if not g[0].isspace()]


class StartUpRenditionTest(unittest.TestCase):
    def assert_all_drawn_in_start_up_colours(self, pane):
        glyphs = rendered_glyphs(pane)
        self.assertTrue(glyphs)
        odd = [g for g in glyphs if g[1:] != (33, 44)]
        self.assertEqual(odd, [], "glyphs not in the start-up colours")

    def test_colours_set_before_start_up_survive(self):
        with Pane([binary("MATICE_BINARY")], preamble=BLUE_ON_YELLOW) as pane:
            pane.wait_for_text("S 1 alebo 2?")
            pane.wait_for_key_mode()
            self.assert_all_drawn_in_start_up_colours(pane)
            pane.type_line("2")
            pane.wait_for_text("z) Koniec programu")
            self.assert_all_drawn_in_start_up_colours(pane)
            pane.type("z")
            self.assertEqual(pane.wait_exit(), 0)


if __name__ == "__main__":
    tmux_harness.main()
