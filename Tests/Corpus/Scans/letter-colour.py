"""A letter in Caladea under a colour logo of drawing and lettering, with a signature line."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import scanpages  # noqa: E402


def build(document):
    scanpages.kit = kit
    scanpages.letterhead(document, "Caladea", "colour", ("HEXAM", "ASSOCIATES"))
