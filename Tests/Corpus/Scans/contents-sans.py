"""A contents page in Carlito: bold chapter lines, indented entries, hyphen leaders to right-aligned numbers."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import scanpages  # noqa: E402


def build(document):
    scanpages.kit = kit
    scanpages.contents(document, "Carlito", "hyphens")
