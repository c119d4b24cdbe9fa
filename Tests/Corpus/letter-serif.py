"""A letter in Times New Roman at 12 points with left-aligned paragraphs that fill their measure, and a reference
line in bold."""

from docx.shared import Pt

BODY = [
    "We write to confirm the arrangements for the inspection of the west wing of the school on the morning of "
    "Tuesday the ninth, when the surveyor will look at the roof timbers and the gutters above the old hall.",
    "The caretaker will meet the surveyor at the main gate at half past eight and take him up through the store "
    "room, which is the only way into the roof space. He will need about two hours, and the hall will be closed "
    "while he is there, so the morning assembly will be held in the gymnasium.",
    "If the surveyor finds that the timbers need more than a small repair, we shall write again with his report and "
    "a plan for the work before the end of the month.",
]


def build(document):
    kit.default_font(document, "Times New Roman", 12)
    kit.margins(document.sections[0], left=66, right=66)
    for line in ("Westbrook School", "Mill Road, Westbrook"):
        p = document.add_paragraph(line)
        p.paragraph_format.space_after = Pt(0)
    date = document.add_paragraph("2 May 2025")
    date.paragraph_format.space_before = Pt(14)
    ref = document.add_paragraph()
    kit.font(ref.add_run("Our reference: WS/41/7"), bold=True)
    document.add_paragraph("Dear Mrs Allard,").paragraph_format.space_after = Pt(8)
    for text in BODY:
        document.add_paragraph(text).paragraph_format.space_after = Pt(10)
    document.add_paragraph("Yours faithfully,")
    document.add_paragraph("Thomas Reddaway, Bursar")
