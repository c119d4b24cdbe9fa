"""A journal's first page in Liberation Serif: a colour logo beside the masthead, an italic kicker, a footer."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import scanpages  # noqa: E402


def build(document):
    scanpages.kit = kit
    scanpages.journal(document, "Liberation Serif", "colour", ("KVB", "HARBOUR REVIEW"))
