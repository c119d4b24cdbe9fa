"""A price table in Caladea under a banner lettered white, its header row lettered white on a shaded row."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import scanpages  # noqa: E402


def build(document):
    scanpages.kit = kit
    scanpages.price_list(document, "Caladea", 1)
