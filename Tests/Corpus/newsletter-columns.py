"""A newsletter of two pages in three columns of Arial under a masthead; its first page's columns run down to the
bottom margin, and each story opens with a heading that keeps space above it."""

from docx.enum.section import WD_SECTION
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt

TEXT = ("The allotment committee met on the last Tuesday of the month to hear how the new plots had fared, and agreed "
        "that the water butts along the north fence should be mended before the spring. ")

STORIES = ["Plots and Paths", "The Spring Show", "Water Butts", "Seed Swap", "Hedges", "Tools for Loan",
           "Next Meeting"]


def build(document):
    kit.default_font(document, "Arial", 9)
    first = document.sections[0]
    kit.margins(first, top=50, bottom=56, left=50, right=50, footer=28)
    footer = first.footer.paragraphs[0]
    footer.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(footer.add_run("Allotment News \u2022 "), size=7)
    kit.field(footer, "PAGE", size=7)
    masthead = document.add_paragraph()
    kit.font(masthead.add_run("Allotment News"), size=24, bold=True)
    issue = document.add_paragraph()
    kit.font(issue.add_run("Newsletter of the Orchard Lane Gardeners, March"), size=10, italic=True)
    issue.paragraph_format.space_after = Pt(6)
    kit.rule_below(issue, 1)
    body = document.add_section(WD_SECTION.CONTINUOUS)
    kit.columns(body, 3, space=14)
    for number, story in enumerate(STORIES):
        heading = document.add_paragraph()
        heading.paragraph_format.space_before = Pt(8)
        heading.paragraph_format.space_after = Pt(3)
        heading.paragraph_format.keep_with_next = True
        kit.font(heading.add_run(story), size=11, bold=True)
        for part in range(2):
            paragraph = document.add_paragraph(TEXT * (3 + (number + part) % 3))
            paragraph.alignment = WD_ALIGN_PARAGRAPH.JUSTIFY if number % 2 == 0 else WD_ALIGN_PARAGRAPH.LEFT
            paragraph.paragraph_format.space_after = Pt(4)
