"""A price table in Carlito under a banner lettered white, with three header rows lettered white on shades."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import scanpages  # noqa: E402


def build(document):
    scanpages.kit = kit
    scanpages.price_list(document, "Carlito", 3)
