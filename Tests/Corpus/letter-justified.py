"""A letter in Arial at 10.5 points whose long paragraphs are justified, under an address block and a date."""

from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt

BODY = [
    "Thank you for your letter of the fourth about the accounts of the harbour trust. We have now gone through the "
    "ledgers for the last three years with the treasurer and found the two payments that you asked about, both of "
    "which were made to the contractor who rebuilt the slipway in the spring of last year.",
    "The first payment covered the timber and the hire of the crane, and the second the labour of the six men who "
    "worked on the slipway for eleven weeks. Copies of both invoices are enclosed, together with the minutes of the "
    "meeting at which the trustees agreed the work and the price.",
    "We would be glad to meet you at the office of the trust on any weekday morning to go through the accounts in "
    "more detail, and the treasurer has offered to bring the original ledgers with him. Please let us know which day "
    "would suit you best.",
]


def build(document):
    kit.default_font(document, "Arial", 10.5)
    for line in ("The Harbour Trust", "2 Quay Street", "Porthallow PH3 9RT"):
        p = document.add_paragraph(line)
        p.paragraph_format.space_after = Pt(0)
    date = document.add_paragraph("12 June 2025")
    date.paragraph_format.space_before = Pt(18)
    date.paragraph_format.space_after = Pt(12)
    document.add_paragraph("Dear Mr Penrose,").paragraph_format.space_after = Pt(8)
    for text in BODY:
        p = document.add_paragraph(text)
        p.alignment = WD_ALIGN_PARAGRAPH.JUSTIFY
        p.paragraph_format.space_after = Pt(8)
    document.add_paragraph("Yours sincerely,").paragraph_format.space_before = Pt(8)
    kit.font(document.add_paragraph().add_run("Margaret Trevail"), bold=True)
    document.add_paragraph("Secretary to the Trustees")
