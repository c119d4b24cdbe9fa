"""A journal's first page in Liberation Sans: a grey logo beside the masthead, an italic kicker, a footer."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import scanpages  # noqa: E402


def build(document):
    scanpages.kit = kit
    scanpages.journal(document, "Liberation Sans", "grey", ("OXTA", "MARSH LETTERS"))
