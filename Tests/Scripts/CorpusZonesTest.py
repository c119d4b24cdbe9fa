#!/usr/bin/python3
"""The corpus tool's text zones, on pages drawn line by line: a zone holds one block of the page, and none of its
rects holds another zone's letters."""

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


def drawn_line(text, left, baseline, size):
    """A line set from `left` on `baseline`, each letter half its size wide and as high as a capital."""
    words, x = [], left
    for word in text.split():
        glyphs = []
        for letter in word:
            box = [x, baseline - 0.7 * size, x + 0.5 * size, baseline]
            glyphs.append(pagefile.Glyph(ord(letter), box, list(box), baseline, size, FACE))
            x += 0.5 * size
        words.append(pagefile.Word(glyphs))
        x += 0.25 * size
    return pagefile.Line(words, baseline)


def column(left, first_baseline, count, width, size=10, pitch=13):
    text = " ".join(["river"] * max(1, int(width / (2.75 * size))))  # a word and its space are 2.75 sizes wide
    return [drawn_line(text, left, first_baseline + number * pitch, size) for number in range(count)]


def zones_of(lines, fills=()):
    """Each text zone as (its first word, its rects, its letters) and the page's letters."""
    page = pagefile.Page(612, 792, lines=lines, fills=list(fills))
    page._table_segments = set()
    physical = page.page_file("page-01.png", 300)["physical"]
    letters = physical["letters"]
    zones = []
    for zone in physical["zones"]:
        low, high = zone["range"]
        text = "".join(chr(letter[0]) for letter in letters[low:high])
        zones.append((text.split()[0], zone["rects"], set(range(low, high))))
    return zones, letters


def holds(rect, letter):
    middle_x, middle_y = (letter[1] + letter[3]) / 2, (letter[2] + letter[4]) / 2
    return rect[0] <= middle_x <= rect[2] and rect[1] <= middle_y <= rect[3]


class TextZones(unittest.TestCase):
    def assert_zones(self, lines, expected, fills=()):
        zones, letters = zones_of(lines, fills)
        self.assertEqual(sorted((first, len(rects)) for first, rects, _ in zones), sorted(expected))
        for first, rects, own in zones:
            strays = [index for index, letter in enumerate(letters)
                      if letter[0] != 32 and index not in own and any(holds(rect, letter) for rect in rects)]
            self.assertEqual(strays, [], f"the zone of {first!r} holds another zone's letters")

    def test_title_over_columns_whose_left_one_opens_with_a_short_heading(self):
        # The authors' line reaches over the right column's first line and over the left column's text, but not
        # over its short heading beside that line; the right column starts within a zone's gap of the authors.
        lines = [drawn_line("Metals in the Sediment", 160, 70, 16), drawn_line("Marlow Kendrick", 244, 95, 11),
                 drawn_line("Introduction", 54, 118, 11), *column(54, 140, 20, 243),
                 drawn_line("Resin", 315, 118, 10), *column(315, 131, 21, 243)]
        self.assert_zones(lines, [("Metals", 1), ("Introduction", 1), ("Resin", 1)])

    def test_text_that_runs_round_a_box_beside_it_stays_one_zone(self):
        # Full lines, then lines beside a shaded box at the left whose text begins two lines lower, then full lines
        # again: the box's lines are a zone of their own and the text round it one zone of three rects.
        lines = [*column(54, 400, 4, 504), *column(200, 452, 6, 358), *column(54, 530, 3, 504)]
        box = [drawn_line("Meeting", 66, 478, 10), *column(66, 491, 2, 110)]
        shade = ([60, 444, 182, 520], (0.9, 0.9, 0.9))
        self.assert_zones(lines + box, [("Meeting", 1), ("river", 3)], [shade])


if __name__ == "__main__":
    unittest.main()
