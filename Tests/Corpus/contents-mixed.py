"""A contents page whose numbers end at the right margin after right tab stops led by dots, in blocks where a
three-digit number follows two-digit ones: Times New Roman at 9 points, Arial at 8 and Caladea at 10."""

from docx.shared import Pt

BLOCKS = [("Times New Roman", 9, [("Early roads", 88), ("Tolls and turnpikes", 91), ("The coaching inns", 95),
                                  ("Milestones", 97), ("The first canal", 99), ("Locks and keepers", 111)]),
          ("Arial", 8, [("Wool and cloth", 84), ("The fulling mill", 89), ("Dyers of the valley", 93),
                        ("Weavers' cottages", 96), ("Markets and fairs", 104)]),
          ("Caladea", 10, [("Chapels", 76), ("The parish church", 81), ("Schools", 87), ("The reading room", 92),
                           ("Friendly societies", 98), ("The institute", 101)])]


def build(document):
    kit.default_font(document, "Times New Roman", 10)
    heading = document.add_paragraph()
    kit.font(heading.add_run("Contents"), size=18, bold=True)
    heading.paragraph_format.space_after = Pt(12)
    for face, size, entries in BLOCKS:
        gap = document.add_paragraph()
        gap.paragraph_format.space_after = Pt(6)
        for title, at in entries:
            entry = document.add_paragraph()
            entry.paragraph_format.space_after = Pt(2)
            kit.tab_stop(entry, 432, "right", "dots")
            kit.font(entry.add_run(f"{title}\t{at}"), name=face, size=size)
