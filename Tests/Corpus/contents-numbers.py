"""A contents page in Times New Roman at 10 points whose three-digit page numbers end at the right margin, after
right tab stops led by dots; each chapter's numbers have as many digits as each other, so their left edges agree."""

from docx.shared import Pt

CHAPTERS = [("Harbour Walls", [("The first quay", 103), ("Stone from the quarry", 107), ("A crane of oak", 109)]),
            ("The Customs House", [("Clerks and ledgers", 111), ("Duties on salt", 114), ("A fire in 1840", 118)]),
            ("Ships of the Port", [("Brigs and schooners", 121), ("The last sail", 126), ("Steam at the pier", 128)]),
            ("Fishing Families", [("Nets and lines", 133), ("Boats handed down", 137), ("Women of the fleet", 139)])]


def build(document):
    kit.default_font(document, "Times New Roman", 10)
    kit.margins(document.sections[0], left=90, right=90)
    heading = document.add_paragraph()
    kit.font(heading.add_run("Contents"), size=20, bold=True)
    heading.paragraph_format.space_after = Pt(16)
    for number, (chapter, sections) in enumerate(CHAPTERS, 1):
        line = document.add_paragraph()
        line.paragraph_format.space_before = Pt(8)
        kit.tab_stop(line, 432, "right", "dots")
        kit.font(line.add_run(f"{number}  {chapter}\t{sections[0][1] - 2}"), bold=True)
        for title, at in sections:
            entry = document.add_paragraph()
            entry.paragraph_format.left_indent = Pt(20)
            kit.tab_stop(entry, 432, "right", "dots")
            entry.add_run(f"{title}\t{at}")
    closing = document.add_paragraph()
    closing.paragraph_format.space_before = Pt(8)
    kit.tab_stop(closing, 432, "right", "dots")
    kit.font(closing.add_run("Index\t141"), bold=True)
