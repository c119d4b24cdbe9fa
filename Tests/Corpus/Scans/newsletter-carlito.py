"""A newsletter page in three columns of Carlito at 10 pt, 18 pt apart, with bulleted items in its columns."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import scanpages  # noqa: E402


def build(document):
    scanpages.kit = kit
    scanpages.newsletter(document, "Carlito", 10, 18)
