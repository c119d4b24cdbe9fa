"""A price table in Calibri whose header row is lettered white on dark blue cells, under a white title on a dark
banner cell, and a paragraph of body text."""

from docx.shared import Pt


def build(document):
    kit.default_font(document, "Calibri", 11)
    banner = document.add_table(rows=1, cols=1)
    kit.table_rules(banner, "none")
    kit.shade_cell(banner.cell(0, 0), "1F3864")
    kit.font(banner.cell(0, 0).paragraphs[0].add_run("Autumn Price List"), size=20, bold=True, colour="FFFFFF")
    intro = document.add_paragraph("Prices hold from the first of October until the end of the year, and every "
                                   "order of more than ten items is delivered free within the county.")
    intro.paragraph_format.space_before = Pt(12)
    intro.paragraph_format.space_after = Pt(12)
    rows = [("Item", "Size", "Price"), ("Oak table", "180 cm", "420.00"), ("Ash chair", "46 cm", "95.00"),
            ("Pine dresser", "120 cm", "310.00"), ("Beech stool", "60 cm", "48.00")]
    table = document.add_table(rows=len(rows), cols=3)
    kit.table_rules(table, "all")
    for r, values in enumerate(rows):
        for c, text in enumerate(values):
            cell = table.cell(r, c)
            run = cell.paragraphs[0].add_run(text)
            if r == 0:
                kit.shade_cell(cell, "2E5496")
                kit.font(run, bold=True, colour="FFFFFF")
