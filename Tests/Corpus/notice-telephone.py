"""A one-page notice in Calibri whose text ends halfway down the page with the council's name under it, and a
telephone footer at the page's foot."""

from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt


def build(document):
    kit.default_font(document, "Calibri", 11)
    section = document.sections[0]
    kit.margins(section, top=72, bottom=72, left=80, right=80, footer=30)
    footer = section.footer.paragraphs[0]
    footer.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(footer.add_run("Enquiries: telephone 01632 960 417"), size=9)
    title = document.add_paragraph()
    title.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(title.add_run("Closure of the Footpath"), size=18, bold=True)
    for text in [
        "The footpath from Church Lane to the river meadow will be closed from Monday the third while the bank "
        "below the old mill is made safe. Walkers are asked to use the lane past the school instead.",
        "The work should take two weeks. Signs will show the way round at both ends of the path, and the stile at "
        "the meadow will be fenced off until the bank has settled.",
        "We are sorry for the trouble this causes, and thank you for your patience while the work is done.",
    ]:
        paragraph = document.add_paragraph(text)
        paragraph.paragraph_format.space_after = Pt(8)
    closing = document.add_paragraph()
    closing.paragraph_format.space_before = Pt(18)
    kit.font(closing.add_run("Millbrook Parish Council"), bold=True)
