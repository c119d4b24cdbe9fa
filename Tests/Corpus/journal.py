"""A journal page: a masthead with a logo beside its title, a rule, two columns of Times New Roman, a picture."""

from docx.enum.section import WD_SECTION
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt

TEXT = ("Field notes from the survey of the northern marshes show that the reed beds have spread along the eastern "
        "channel since the last count, and that the water stands higher in winter than the old maps suggest. ")


def build(document):
    kit.default_font(document, "Times New Roman", 10)
    first = document.sections[0]
    kit.margins(first, top=54, bottom=54, left=54, right=54)
    header = first.header.paragraphs[0]
    kit.font(header.add_run("Journal of the Marsh Society \u2022 Volume 7"), size=8, italic=True)
    masthead = document.add_table(rows=1, cols=2)
    kit.table_rules(masthead, "none")
    kit.column_widths(masthead, (80, 424))
    masthead.cell(0, 0).paragraphs[0].add_run().add_picture(kit.logo(64, 64), width=Pt(64))
    title = masthead.cell(0, 1).paragraphs[0]
    kit.font(title.add_run("The Marsh Journal"), name="Arial", size=28, bold=True)
    kit.font(masthead.cell(0, 1).add_paragraph().add_run("Spring number, April 1962"), name="Arial", size=11)
    ruled = document.add_paragraph()
    kit.rule_below(ruled, 1.5)
    body = document.add_section(WD_SECTION.CONTINUOUS)
    kit.columns(body, 2, space=18)
    for number in range(7):
        if number in (0, 4):
            heading = document.add_paragraph()
            kit.font(heading.add_run("Reed Beds" if number == 0 else "Water Levels"), size=12, bold=True)
        paragraph = document.add_paragraph(TEXT * (3 + number % 2))
        paragraph.alignment = WD_ALIGN_PARAGRAPH.JUSTIFY
        paragraph.paragraph_format.first_line_indent = Pt(12)
        if number == 2:
            picture = document.add_paragraph()
            picture.alignment = WD_ALIGN_PARAGRAPH.CENTER
            picture.add_run().add_picture(kit.chart(220, 130), width=Pt(220))
            caption = document.add_paragraph()
            kit.font(caption.add_run("Figure 1. Reed cover by year."), size=8, italic=True)
