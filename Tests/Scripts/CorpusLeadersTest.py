#!/usr/bin/python3
"""The corpus tool's leaders: a run of dots, dashes or underscores between two words of a line is the gap's leader
and no letters; a run that has no word on one side leads nowhere and stays text."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "Scripts" / "corpus"))
try:
    import pagefile
except ImportError as missing:  # the corpus tool's packages (packages.txt) are not installed
    print(f"skipped: {missing}")
    sys.exit(77)

FACE = ("Tinos", 4, (0, 0, 0))


def drawn_words(text):
    """The words of a line as the tool parts them at spaces, each letter five points wide."""
    words, x = [], 54
    for word in text.split():
        glyphs = []
        for letter in word:
            box = [x, 93, x + 5, 100]
            glyphs.append(pagefile.Glyph(ord(letter), box, list(box), 100, 10, FACE))
            x += 5
        words.append(glyphs)
        x += 3
    return words


def read(words):
    """Each word's text, after the leader it follows (1 dots, 2 hyphens, 3 a line) where it follows one."""
    return [f"{word.leader_before}:" * (word.leader_before != 0) + "".join(chr(g.code) for g in word.glyphs)
            for word in pagefile.lift_leaders(words)]


class Leaders(unittest.TestCase):
    def test_runs_between_words_lead_and_runs_at_an_end_are_text(self):
        cases = [
            ("Sturdy nets ........ 10", ["Sturdy", "nets", "1:10"]),
            ("Sturdy nets........10", ["Sturdy", "nets", "1:10"]),
            ("Harbours ---- 23", ["Harbours", "2:23"]),
            ("Signed ______ Dated ______ here", ["Signed", "3:Dated", "3:here"]),
            ("______________________________", ["______________________________"]),
            ("Name: __________", ["Name:", "__________"]),
            ("Name:__________", ["Name:__________"]),
            ("........ 10", ["........", "10"]),
            ("Wait...", ["Wait..."]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(read(drawn_words(text)), expected)


if __name__ == "__main__":
    unittest.main()
