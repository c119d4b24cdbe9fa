"""A contents page in Carlito at 11 points with hyphen leaders to three-digit page numbers at the right margin, and
a second list with right tabs short of the margin, in Caladea."""

from docx.shared import Pt

PARTS = [("Surveying the Valley", 211), ("Roads over the Pass", 214), ("The Mill Race", 218),
         ("Bridges of Timber", 221), ("Bridges of Stone", 225), ("The Railway Cutting", 229),
         ("Water for the Town", 233), ("Drains and Sewers", 238)]
PLATES = [("The valley from the north", 212), ("The old pass road", 216), ("The mill in flood", 219),
          ("A timber trestle", 222), ("The viaduct", 230)]


def build(document):
    kit.default_font(document, "Carlito", 11)
    heading = document.add_paragraph()
    kit.font(heading.add_run("Contents"), size=22, bold=True)
    heading.paragraph_format.space_after = Pt(14)
    for title, at in PARTS:
        entry = document.add_paragraph()
        entry.paragraph_format.space_after = Pt(4)
        kit.tab_stop(entry, 468, "right", "hyphens")
        entry.add_run(f"{title}\t{at}")
    plates = document.add_paragraph()
    plates.paragraph_format.space_before = Pt(16)
    kit.font(plates.add_run("Plates"), name="Caladea", size=16, bold=True)
    for title, at in PLATES:
        entry = document.add_paragraph()
        entry.paragraph_format.left_indent = Pt(18)
        kit.tab_stop(entry, 400, "right", "dots")
        kit.font(entry.add_run(f"{title}\t{at}"), name="Caladea", size=12)
