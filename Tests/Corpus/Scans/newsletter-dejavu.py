"""A newsletter page in three columns of DejaVu Sans at 8 pt, 13 pt apart, with bulleted items in its columns."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import scanpages  # noqa: E402


def build(document):
    scanpages.kit = kit
    scanpages.newsletter(document, "DejaVu Sans", 8, 13)
