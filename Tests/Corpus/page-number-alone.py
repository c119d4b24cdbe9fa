"""One page of justified Cambria text that fills the page nearly down to its bottom margin, with "Page 1" centred
in the footer under it."""

from docx.enum.text import WD_ALIGN_PARAGRAPH

TEXT = ("The survey of the east boundary wall found the coping stones shifted in eleven places and the mortar "
        "washed out of the lower courses along most of its length. The two worst sections lean towards the lane "
        "and will have to be taken down and built again on the old footing. ")


def build(document):
    kit.default_font(document, "Cambria", 11)
    section = document.sections[0]
    kit.margins(section, top=72, bottom=72, left=72, right=72, footer=36)
    footer = section.footer.paragraphs[0]
    footer.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(footer.add_run("Page "), size=10)
    kit.field(footer, "PAGE", size=10)
    heading = document.add_paragraph()
    kit.font(heading.add_run("Report on the Boundary Wall"), size=14, bold=True)
    for number in range(5):
        document.add_paragraph(TEXT * (2 + number % 2)).alignment = WD_ALIGN_PARAGRAPH.JUSTIFY
    document.add_paragraph(TEXT).alignment = WD_ALIGN_PARAGRAPH.JUSTIFY
