"""A two-column journal of three pages whose footer is in two parts: the citation, and the page number at the end."""

from docx.enum.section import WD_SECTION
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt

TEXT = ("Samples of the river sediment were dried, sieved and weighed, and the fine fraction was then washed "
        "through a column of resin so that the metals it carried could be measured one by one. ")


def build(document):
    kit.default_font(document, "Times New Roman", 10)
    first = document.sections[0]
    kit.margins(first, top=54, bottom=60, left=54, right=54, footer=30)
    footer = first.footer.paragraphs[0]
    kit.tab_stop(footer, 504, "right")
    kit.font(footer.add_run("J. Int. Sci. Technol., 2017, 5(1), xx-xx\t"), size=8)
    kit.field(footer, "PAGE", size=8)
    title = document.add_paragraph()
    title.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(title.add_run("Metals in the Sediment of a Lowland River"), size=16, bold=True)
    authors = document.add_paragraph()
    authors.alignment = WD_ALIGN_PARAGRAPH.CENTER
    kit.font(authors.add_run("A. Marlow and K. Kendrick"), size=11, italic=True)
    body = document.add_section(WD_SECTION.CONTINUOUS)
    kit.columns(body, 2, space=18)
    for number in range(16):
        if number % 5 == 0:
            heading = document.add_paragraph()
            kit.font(heading.add_run(["Introduction", "Methods", "Results", "Discussion"][number // 5]), size=11,
                     bold=True)
        paragraph = document.add_paragraph(TEXT * (3 + number % 3))
        paragraph.alignment = WD_ALIGN_PARAGRAPH.JUSTIFY
        paragraph.paragraph_format.first_line_indent = Pt(12)
