"""Case studies with a running head: the next case's heading falls at the foot of a page, the lowest line there."""

from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt

TEXT = ("The family came to the advice centre after the second letter from their landlord, and we went through "
        "the tenancy with them line by line before we wrote back on their behalf. ")
NAMES = ["Walter Kendrick", "Annemarie and Keith", "Martha and Joe", "The Dunmarsh flat", "Priya Anand"]
# The cases whose text starts on a new page, leaving their heading at the foot of the page before.
AT_FOOT = (1, 3)
# Paragraphs a case.
LENGTHS = [6, 6, 8, 6, 4]


def build(document):
    kit.default_font(document, "Cambria", 11)
    section = document.sections[0]
    kit.margins(section, top=72, bottom=72, left=72, right=72, header=36)
    header = section.header.paragraphs[0]
    header.alignment = WD_ALIGN_PARAGRAPH.RIGHT
    kit.font(header.add_run("Case studies \u2022 page "), size=9)
    kit.field(header, "PAGE", size=9)
    title = document.add_paragraph()
    kit.font(title.add_run("Five Case Studies"), size=18, bold=True)
    for number, name in enumerate(NAMES):
        heading = document.add_paragraph()
        heading.paragraph_format.keep_with_next = False
        heading.paragraph_format.space_before = Pt(24)
        kit.font(heading.add_run(name), size=11, bold=True)
        for part in range(LENGTHS[number]):
            paragraph = document.add_paragraph(TEXT * (2 + part % 2))
            paragraph.alignment = WD_ALIGN_PARAGRAPH.JUSTIFY
            paragraph.paragraph_format.page_break_before = part == 0 and number in AT_FOOT

