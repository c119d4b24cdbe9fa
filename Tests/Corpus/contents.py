"""A contents page in Cambria: chapter lines in bold, sections indented, page numbers at a right tab led by dots."""

from docx.shared import Pt

CHAPTERS = [("The Old Harbour", [("A quay of stone", 3), ("Boats and their builders", 9), ("The storm of 1881", 14)]),
            ("The Town", [("Streets and squares", 21), ("The market hall", 27)]),
            ("The Hills", [("Sheep and shepherds", 35), ("The quarry", 41), ("A walk to the beacon", 48)])]


def build(document):
    kit.default_font(document, "Cambria", 11)
    heading = document.add_paragraph()
    kit.font(heading.add_run("Contents"), size=18, bold=True)
    heading.paragraph_format.space_after = Pt(18)
    page = 1
    for number, (chapter, sections) in enumerate(CHAPTERS, 1):
        line = document.add_paragraph()
        line.paragraph_format.space_before = Pt(10)
        kit.tab_stop(line, 432, "right", "dots")
        kit.font(line.add_run(f"{number}  {chapter}\t{page}"), bold=True)
        for title, at in sections:
            entry = document.add_paragraph()
            entry.paragraph_format.left_indent = Pt(24)
            kit.tab_stop(entry, 432, "right", "dots" if at % 2 else "hyphens")
            entry.add_run(f"{title}\t{at}")
            page = at + 4
    document.add_paragraph()
    table = document.add_table(rows=4, cols=3)
    kit.table_rules(table, "rows")
    for row, values in enumerate([("Map", "Facing page", "Scale"), ("The harbour", "4", "1:2,500"),
                                  ("The town", "22", "1:5,000"), ("The hills", "36", "1:25,000")]):
        for column, text in enumerate(values):
            table.cell(row, column).text = text
