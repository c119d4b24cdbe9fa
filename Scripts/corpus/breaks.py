"""Which words of the reference begin a page, a column or a line of its layout.

The reference's words are those the scorer reads from the .docx; they are paired in order with the words of the
laid-out pages, and each paired word takes its place from the layout.
"""

import difflib
import importlib.util


def load_scorer(path):
    specification = importlib.util.spec_from_file_location("corpus_scorer", path)
    module = importlib.util.module_from_spec(specification)
    specification.loader.exec_module(module)
    return module


def layout_words(pages, plain):
    """(text, page, line number, first in its line, line top, line left) for every word, page after page."""
    words, line_number = [], 0
    for page_number, page in enumerate(pages):
        for _zone, line in page.ordered_lines():
            line_number += 1
            box = line.box
            for index, word in enumerate(line.words):
                text = plain("".join(chr(g.code) for g in word.glyphs))
                for part_index, part in enumerate(text.split()):
                    words.append((part, page_number, line_number, index == 0 and part_index == 0, box[1], box[0]))
    return words


def find(reference, pages, scorer_path):
    scorer = load_scorer(scorer_path)
    wanted = [word.text for word in scorer.Document(reference).body.words]
    laid = layout_words(pages, scorer.plain)
    matcher = difflib.SequenceMatcher(None, wanted, [w[0] for w in laid], autojunk=False)
    partner = {i + k: j + k for i, j, n in matcher.get_matching_blocks() for k in range(n)}
    found = {"words": len(wanted), "page": [], "column": [], "line": []}
    previous = None
    for index in range(len(wanted)):
        if index not in partner:
            continue
        here = laid[partner[index]]
        if previous is not None:
            _, page, line, first, top, left = here
            if page != previous[1]:
                found["page"].append(index)
            elif first and line != previous[2] and top < previous[4] - 1 and left > previous[5] + 1:
                found["column"].append(index)
            elif first and line != previous[2]:
                found["line"].append(index)
        previous = here
    return found
