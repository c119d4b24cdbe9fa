"""A notice in Carlito: a 28 pt title, an italic heading, run-in bold headings, bullets, 8 pt sources."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import scanpages  # noqa: E402


def build(document):
    scanpages.kit = kit
    scanpages.notice(document, "Carlito")
