"""Tables of numbers in Caladea, ruled all round, with bold header rows and bold headings."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import scanpages  # noqa: E402


def build(document):
    scanpages.kit = kit
    scanpages.tables(document, "Caladea")
