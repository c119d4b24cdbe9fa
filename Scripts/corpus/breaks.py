"""Which words of the reference begin a page, a column or a line of its layout.

The reference's words are those the scorer reads from the .docx; they are paired in order with the words of the
laid-out pages, and each paired word takes its place from the layout.
"""

import difflib
import importlib.util


def load_scorer(path):
    located = importlib.util.spec_from_file_location("corpus_scorer", path)
    module = importlib.util.module_from_spec(located)
    located.loader.exec_module(module)
    return module


def layout_words(pages, plain):
    """(text, page, baseline, first in its line, line top, line left, in a table) for every word, page after page."""
    words = []
    for page_number, page in enumerate(pages):
        for in_table, line in page.ordered_lines():
            box = line.box
            for index, word in enumerate(line.words):
                text = plain("".join(chr(g.code) for g in word.glyphs))
                for part_index, part in enumerate(text.split()):
                    words.append((part, page_number, line.baseline, index == 0 and part_index == 0, box[1], box[0],
                                  in_table))
    return words


def pair(wanted, laid):
    """Reference words to layout words, in order; then what is left (a frame's text, written elsewhere) among
    itself."""
    matcher = difflib.SequenceMatcher(None, wanted, laid, autojunk=False)
    partner = {i + k: j + k for i, j, n in matcher.get_matching_blocks() for k in range(n)}
    spare_wanted = [i for i in range(len(wanted)) if i not in partner]
    taken = set(partner.values())
    spare_laid = [j for j in range(len(laid)) if j not in taken]
    matcher = difflib.SequenceMatcher(None, [wanted[i] for i in spare_wanted], [laid[j] for j in spare_laid],
                                      autojunk=False)
    for i, j, n in matcher.get_matching_blocks():
        partner.update((spare_wanted[i + k], spare_laid[j + k]) for k in range(n))
    return partner


NEAR = 3  # layout words: a word this close after the one before it follows it in the layout


def find(reference, pages, scorer_path):
    scorer = load_scorer(scorer_path)
    words = scorer.Document(reference).body.words
    wanted = [word.text for word in words]
    laid = layout_words(pages, scorer.plain)
    partner = pair(wanted, [w[0] for w in laid])
    found = {"words": len(wanted), "page": [], "column": [], "line": []}
    previous = None
    for index in range(len(wanted)):
        if index not in partner:
            continue
        here = laid[partner[index]]
        if previous is not None:
            _, page, baseline, first, top, left, in_table = here
            follows = 0 < partner[index] - partner[previous] <= NEAR
            before = laid[partner[previous]]
            if not follows and not words[index].place.floating and partner[index] > 0:
                before = laid[partner[index] - 1]  # back from a frame: the text before it in the layout
                follows = before[1] == page
            if page != laid[partner[previous]][1]:
                found["page"].append(index)
            elif not follows:
                pass  # a frame's text, read where it is anchored, breaks nothing there
            elif first and not in_table and not before[6] and top < before[4] - 1 and left > before[5] + 1:
                found["column"].append(index)
            elif abs(baseline - before[2]) > 0.5:
                found["line"].append(index)
        previous = index
    return found
