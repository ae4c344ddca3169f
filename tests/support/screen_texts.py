"""The program's fixed texts, read from screen_texts.txt beside this file."""

import os

_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen_texts.txt")


def _sections():
    sections, current = {}, None
    with open(_PATH, encoding="ascii") as f:
        for line in f.read().splitlines():
            if line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1], [])
            elif current is not None:
                current.append(line)
    return sections


_TEXTS = _sections()

QUESTIONS = _TEXTS["questions"]
VIEW_QUESTION = _TEXTS["view_question"]
MENU1 = _TEXTS["menu1"]
MENU2 = _TEXTS["menu2"]
PRESS_ANY_KEY = _TEXTS["press_any_key"]
