"""A notice of five pages whose address line stands one blank line under the body on every page."""

from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt

TEXT = ("The allotment committee reminds every holder that the paths between the plots are to be kept clear, that "
        "water from the butts is for the plots beside them, and that a bonfire needs the warden's leave. ")


def build(document):
    kit.default_font(document, "Arial", 11)
    section = document.sections[0]
    # The footer's line stands about one blank line under the lowest body line, the body's own paragraph gap.
    kit.margins(section, top=72, bottom=50, left=72, right=72, footer=30)
    footer = section.footer.paragraphs[0]
    footer.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(footer.add_run("Kestrelton Allotment Society, 12 Harbour Road, Kestrelton"), size=11)
    title = document.add_paragraph()
    kit.font(title.add_run("Notice to Plot Holders"), size=18, bold=True)
    for number in range(36):
        paragraph = document.add_paragraph(TEXT * (1 + number % 3))
        paragraph.alignment = WD_ALIGN_PARAGRAPH.LEFT
        paragraph.paragraph_format.space_after = Pt(13)
