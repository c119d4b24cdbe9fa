"""A two-page notice in Calibri with a telephone footer and a page number on every page."""

from docx.enum.text import WD_ALIGN_PARAGRAPH

PARAGRAPH = ("The water supply to the houses of Mill Lane and Orchard Row will be turned off for repairs to the main "
             "under the bridge. Residents are asked to keep a supply of drinking water at hand and to leave taps "
             "closed while the work goes on. ")


def build(document):
    kit.default_font(document, "Calibri", 11)
    section = document.sections[0]
    kit.margins(section, top=72, bottom=72, left=80, right=80, footer=30)
    footer = section.footer.paragraphs[0]
    footer.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(footer.add_run("Enquiries: telephone 01632 960 417 \u2022 Page "), size=9)
    kit.field(footer, "PAGE", size=9)
    title = document.add_paragraph()
    title.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(title.add_run("Notice of Works"), size=20, bold=True)
    subtitle = document.add_paragraph()
    subtitle.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(subtitle.add_run("Mill Lane and Orchard Row, 14 to 18 March"), italic=True, colour="1F4E79")
    for number in range(9):
        paragraph = document.add_paragraph(PARAGRAPH * (2 + number % 3))
        paragraph.alignment = WD_ALIGN_PARAGRAPH.JUSTIFY
        if number == 3:
            heading = document.add_paragraph()
            kit.font(heading.add_run("What to do"), size=13, bold=True)
            for item in ("Fill a kettle and a jug before eight o'clock.", "Keep taps closed.",
                         "Report a leak to the number below."):
                document.add_paragraph(item, style="List Bullet")
    box = document.add_paragraph("In an emergency call 01632 960 999 at any hour.")
    kit.shade(box, "FFF2CC")
    kit.box(box)
