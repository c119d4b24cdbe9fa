"""A one-page letter in Arial signed under its text, with a copyright line at the page's foot in its footer."""

from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt


def build(document):
    kit.default_font(document, "Arial", 10)
    section = document.sections[0]
    kit.margins(section, top=72, bottom=72, left=72, right=72, footer=28)
    footer = section.footer.paragraphs[0]
    footer.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(footer.add_run("\u00a9 Hexam Associates. All rights reserved."), size=8)
    for line in ("Hexam Associates", "Quarry Lane, Millbrook"):
        document.add_paragraph(line).paragraph_format.space_after = Pt(0)
    document.add_paragraph("Dear Mr Ansty,").paragraph_format.space_before = Pt(18)
    for text in [
        "Thank you for sending the drawings of the new porch so quickly. We have checked them against the survey "
        "and the measurements agree.",
        "We shall order the oak this week and expect to start on the frame at the beginning of next month.",
    ]:
        document.add_paragraph(text).paragraph_format.space_after = Pt(8)
    document.add_paragraph("Kind regards,").paragraph_format.space_after = Pt(24)
    name = document.add_paragraph()
    kit.font(name.add_run("Ruth Calloway"), bold=True)
    name.paragraph_format.space_after = Pt(0)
    document.add_paragraph("Office Manager")
