"""A parish council's notices in Cambria, one to a pair of pages: each opens with the council's logo at the left of its
title, in the title's own line (ranged left, centred, and with the date beside the logo under the title), and every
page has a telephone footer."""

from docx.enum.text import WD_ALIGN_PARAGRAPH, WD_BREAK
from docx.shared import Pt

NOTICES = (
    ("Closure of the Towpath",
     "The towpath between Lock 4 and the boathouse will be closed while the bank is piled and resurfaced. Walkers "
     "and cyclists are asked to use the lane above the cutting, which is signed at both ends. "),
    ("Hedge Cutting on Common Land",
     "Contractors for the council will cut back the hedges along the common and the footpaths that cross it. The "
     "cut wood is left in heaps for a week so that residents may take what they need for their own fires. "),
    ("Meeting on the New Car Park",
     "Plans for the car park behind the village hall are on show in the reading room. The council asks residents "
     "to look at them before the meeting and to bring their questions about the lighting and the trees. "),
)


def build(document):
    kit.default_font(document, "Cambria", 11)
    section = document.sections[0]
    kit.margins(section, top=64, bottom=64, left=72, right=72, footer=30)
    footer = section.footer.paragraphs[0]
    footer.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(footer.add_run("Ashby Parva Parish Council \u2022 telephone 01632 960 118"), size=9)
    for index, (heading, text) in enumerate(NOTICES):
        title = document.add_paragraph()
        if index:
            title.add_run().add_break(WD_BREAK.PAGE)
        title.add_run().add_picture(kit.logo(40, 40, colour=(0.2, 0.45, 0.25)), width=Pt(40))
        kit.font(title.add_run("  " + heading), size=22, bold=True)
        title.paragraph_format.space_after = Pt(14)
        if index == 1:
            title.alignment = WD_ALIGN_PARAGRAPH.CENTER
        if index == 2:
            # The date stands beside the logo's foot: the logo is as tall as both lines.
            title.paragraph_format.space_after = Pt(0)
            date = document.add_paragraph()
            date.paragraph_format.left_indent = Pt(52)
            date.paragraph_format.space_after = Pt(14)
            kit.font(date.add_run("Tuesday 9 May, seven in the evening"), size=12, italic=True)
        for number in range(7):
            paragraph = document.add_paragraph(text * (3 + (number + index) % 3))
            paragraph.alignment = WD_ALIGN_PARAGRAPH.JUSTIFY
            paragraph.paragraph_format.space_after = Pt(8)
        close = document.add_paragraph()
        kit.font(close.add_run("By order of the council, the clerk."), italic=True)
