"""The kinds of page of the scans' corpus, each in a face given by its source: a contents page with leaders, a
letterhead with a logo of drawing and lettering, a notice with run-in bold headings and bullets, tables of numbers,
a journal's first page with a masthead and a footer, and a newsletter page in three columns of small text. Sizes run
from 8 to 28 points."""

import fitz
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt

# The bold faces that letter the logos, by the text face they go with.
LETTERING = {
    "DejaVu Serif": "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "DejaVu Sans": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "Caladea": "/usr/share/fonts/truetype/crosextra/Caladea-Bold.ttf",
    "Carlito": "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf",
    "Liberation Serif": "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf",
    "Liberation Sans": "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
}
COLOURS = {"colour": ((0.78, 0.12, 0.16), (0.08, 0.08, 0.08), (0.16, 0.35, 0.67)),
           "grey": ((0.35, 0.35, 0.35), (0.12, 0.12, 0.12), (0.6, 0.6, 0.6))}


def paragraph(document, text="", size=None, bold=None, italic=None, before=None, after=None, indent=None):
    p = document.add_paragraph()
    if text:
        kit.font(p.add_run(text), size=size, bold=bold, italic=italic)
    if before is not None:
        p.paragraph_format.space_before = Pt(before)
    if after is not None:
        p.paragraph_format.space_after = Pt(after)
    if indent is not None:
        p.paragraph_format.left_indent = Pt(indent)
    return p


def lettered_logo(face, words, tone, height=72):
    """A drawing (a disc with a triangle and a dot in it) beside two lines of lettering, the first large, as wide
    as its ink."""
    first, second, third = COLOURS[tone]
    lettering = fitz.Font(fontfile=LETTERING[face])
    width = height + 16 + max(lettering.text_length(words[0], fontsize=height * 0.42),
                              lettering.text_length(words[1], fontsize=height * 0.2) + 2)

    def shapes(page):
        side = height - 4
        page.draw_circle(fitz.Point(2 + side / 2, height / 2), side / 2, color=first, fill=first)
        page.draw_polyline([fitz.Point(2 + side * 0.2, side * 0.85), fitz.Point(2 + side * 0.5, side * 0.2),
                            fitz.Point(2 + side * 0.8, side * 0.85)], color=(1, 1, 1), fill=(1, 1, 1),
                           closePath=True)
        page.draw_circle(fitz.Point(2 + side / 2, side * 0.62), side * 0.11, color=third, fill=third)
        page.insert_text(fitz.Point(side + 10, height * 0.5), words[0], fontsize=height * 0.42,
                         fontfile=LETTERING[face], fontname="lettering", color=first)
        page.insert_text(fitz.Point(side + 12, height * 0.82), words[1], fontsize=height * 0.2,
                         fontfile=LETTERING[face], fontname="lettering", color=second)

    return kit.drawing(width, height, shapes, dpi=300)


def contents(document, face, leader):
    kit.default_font(document, face, 11)
    paragraph(document, "Contents", size=24, bold=True, after=18)
    chapters = [
        ("1  Broken Nets", 1, [("Sturdy nets", 10), ("The grey staircase", 23), ("Harbour lights at dawn", 31)]),
        ("2  Quiet Water", 45, [("A measure of salt", 47), ("Rope and tackle", 58), ("The keeper's ledger", 66)]),
        ("3  Northern Rooms", 79, [("Winter inventory", 81), ("Letters from the island", 94), ("Seven doors", 102)]),
        ("4  The Long Survey", 117, [("Tides and charts", 119), ("An unfinished map", 131),
                                     ("Index of soundings", 140)]),
    ]
    for title, page, entries in chapters:
        line = paragraph(document, before=10, after=4)
        kit.tab_stop(line, 468, "right", leader)
        kit.font(line.add_run(f"{title}\t{page}"), size=13, bold=True)
        for entry, number in entries:
            item = paragraph(document, after=3, indent=28)
            kit.tab_stop(item, 440, "right", leader)
            item.add_run(f"{entry}\t{number}")
    last = paragraph(document, before=10)
    kit.tab_stop(last, 468, "right", leader)
    kit.font(last.add_run("Acknowledgements\t151"), size=13, bold=True)


def letterhead(document, face, tone, words):
    kit.default_font(document, face, 11)
    kit.margins(document.sections[0], top=64, bottom=64)
    logo = paragraph(document, after=2)
    logo.add_run().add_picture(lettered_logo(face, words, tone), height=Pt(62))
    paragraph(document, "14 Quarry Lane, Millbrook, MB4 7QT", size=9, after=0)
    paragraph(document, "Telephone 01632 960 417", size=9, after=18)
    paragraph(document, "3 March 2024", after=12)
    paragraph(document, "Dear Ms Whitcombe,", after=8)
    for text in [
        "Thank you for your letter of 19 February about the survey of the east boundary wall. We have now walked "
        "the length of the wall with the surveyor and marked the places where the coping stones have shifted.",
        "Our estimate for the repair is enclosed. It covers the taking down and rebuilding of the two worst "
        "sections, new lime mortar throughout, and the replacement of eleven coping stones that cannot be saved.",
        "We could begin the work in the second week of April, weather permitting, and expect it to take about "
        "nine working days. Please let us know whether that suits you.",
    ]:
        paragraph(document, text, after=8)
    paragraph(document, "Yours sincerely,", before=6, after=30)
    paragraph(document, "______________________________", after=0)
    paragraph(document, "Daniel Ferrant", bold=True, after=0)
    paragraph(document, "Senior Partner", italic=True)


def notice(document, face):
    kit.default_font(document, face, 10)
    paragraph(document, "Community Health Notice", size=28, bold=True, after=6)
    paragraph(document, "What to do after a dog bite", size=14, italic=True, after=10)
    for head, text in [
        ("For treatment:", "wash the wound with soap and warm water for five minutes, then cover it with a clean "
                           "dressing."),
        ("For reporting:", "tell the district office within two days, giving the place, the time and a description "
                           "of the dog."),
        ("For follow-up:", "keep the dressing dry and watch for redness, swelling or a fever over the next week."),
    ]:
        item = paragraph(document, after=6)
        kit.font(item.add_run(head + " "), bold=True)
        item.add_run(text)
    paragraph(document, "When the office is closed", size=12, bold=True, before=8, after=4)
    for text in ["In response to a court order, the animal may be kept under watch for ten days.",
                 "To alert a potential victim, the owner is asked to post a notice at the gate.",
                 "Leave the dog where it is and do not try to catch it yourself."]:
        document.add_paragraph(text, style="List Bullet")
    paragraph(document, "Sources", size=12, bold=True, before=8, after=4)
    paragraph(document, "District Health Office, Report on Animal Bites, 2019. Regional Veterinary Service, "
                        "Guidance for Owners, 2021.", size=8)


def numbers_table(document, rows):
    table = document.add_table(rows=len(rows), cols=len(rows[0]))
    kit.table_rules(table, "all")
    for r, values in enumerate(rows):
        for c, text in enumerate(values):
            cell = table.cell(r, c).paragraphs[0]
            kit.font(cell.add_run(text), bold=r == 0)
            if c > 0:
                cell.alignment = WD_ALIGN_PARAGRAPH.RIGHT


def tables(document, face):
    kit.default_font(document, face, 11)
    paragraph(document, "Annual Figures", size=18, bold=True, after=8)
    paragraph(document, "Lorna and Paul", size=12, bold=True, after=4)
    paragraph(document, "The table gives the cases seen at each clinic over the year and the share of them "
                        "referred on.", after=8)
    numbers_table(document, [("Clinic", "Cases", "Referred", "Share"), ("Northgate", "437", "21", "4.8%"),
                             ("Riverside", "312", "0", "0.0%"), ("Hillcrest", "598", "28", "4.7%"),
                             ("Eastfield", "205", "9", "4.4%"), ("Total", "1552", "58", "3.7%")])
    paragraph(document, "Waiting times", size=12, bold=True, before=14, after=4)
    paragraph(document, "Median days from referral to first appointment, by quarter.", after=8)
    numbers_table(document, [("Quarter", "2022", "2023"), ("First", "14", "12"), ("Second", "19", "15"),
                             ("Third", "11", "10"), ("Fourth", "16", "13")])


def journal(document, face, tone, words):
    kit.default_font(document, face, 10)
    masthead = document.add_table(rows=1, cols=2)
    kit.table_rules(masthead, "none")
    masthead.cell(0, 0).width = Pt(160)
    masthead.cell(0, 1).width = Pt(308)
    masthead.cell(0, 0).paragraphs[0].add_run().add_picture(lettered_logo(face, words, tone), height=Pt(48))
    title = masthead.cell(0, 1).paragraphs[0]
    kit.font(title.add_run("Journal of International"), size=16, bold=True)
    kit.font(masthead.cell(0, 1).add_paragraph().add_run("Science & Technology"), size=16, bold=True)
    kit.font(masthead.cell(0, 1).add_paragraph().add_run("Volume 12, Number 3"), size=9)
    paragraph(document, "Article", size=10, italic=True, before=10, after=4)
    paragraph(document, "Thermal drift in long baseline strain gauges", size=20, bold=True, after=6)
    paragraph(document, "M. Okafor, L. Brandt and S. Ivers", size=11, after=10)
    paragraph(document, "Abstract", size=11, bold=True, after=2)
    for text in [
        "Strain gauges laid along a long baseline drift with the temperature of the ground around them. We "
        "measured the drift of forty gauges over two winters and compare it with a simple model of heat flow in "
        "the soil.",
        "The model explains most of the drift once the depth of each gauge is known, and the rest follows the "
        "moisture of the soil. We give a correction that halves the error of the gauges in the coldest months.",
        "The measurements were taken at a site on clay, where the ground freezes to a depth of half a metre in a "
        "hard winter, and the gauges were read every hour by a logger in a buried box.",
    ]:
        paragraph(document, text, after=6)
    kit.font(document.sections[0].footer.paragraphs[0].add_run("J. Int. Sci. Technol., 2017"), size=8)


def price_list(document, face, header_rows):
    """A price table ruled all round under a title lettered white on a dark banner, its first rows lettered white on
    shaded cells."""
    kit.default_font(document, face, 11)
    banner = document.add_table(rows=1, cols=1)
    kit.table_rules(banner, "none")
    kit.shade_cell(banner.cell(0, 0), "22384F")
    kit.font(banner.cell(0, 0).paragraphs[0].add_run("Winter Catalogue"), size=20, bold=True, colour="FFFFFF")
    paragraph(document, "Every piece is made to order in our workshop and delivered within six weeks of the order, "
                        "carriage paid anywhere on the mainland.", before=12, after=12)
    headers = [("Piece", "Wood", "Width", "Price"), ("", "", "cm", "pounds"), ("Tables and chairs", "", "", "")]
    rows = headers[:header_rows] + [("Trestle table", "Elm", "190", "640.00"), ("Kitchen chair", "Ash", "44", "85.00"),
                                    ("Corner bench", "Oak", "150", "395.00"), ("Low stool", "Beech", "38", "42.00"),
                                    ("Side table", "Walnut", "55", "210.00")]
    table = document.add_table(rows=len(rows), cols=4)
    kit.table_rules(table, "all")
    for r, values in enumerate(rows):
        for c, text in enumerate(values):
            cell = table.cell(r, c)
            run = cell.paragraphs[0].add_run(text)
            if r < header_rows:
                kit.shade_cell(cell, ("2E5496", "4472C4", "8EAADB")[r])
                kit.font(run, bold=True, colour="FFFFFF")
            if c > 1:
                cell.paragraphs[0].alignment = WD_ALIGN_PARAGRAPH.RIGHT


def newsletter(document, face, size, gutter):
    """A newsletter page in three columns of small text `gutter` points apart, under a masthead: stories under
    headings that keep space above them, so that the columns' lines stand at other heights, short sentences that
    end their lines at the column's edge, and bulleted items in every column."""
    from docx.enum.section import WD_SECTION

    kit.default_font(document, face, size)
    kit.margins(document.sections[0], top=48, bottom=54, left=48, right=48)
    paragraph(document, "The Harbour Bulletin", size=22, bold=True, after=2)
    issue = paragraph(document, "News of the Eastgate moorings, autumn", size=size + 1, italic=True, after=6)
    kit.rule_below(issue, 1)
    body = document.add_section(WD_SECTION.CONTINUOUS)
    kit.columns(body, 3, space=gutter)
    sentences = ["The tide tables for the winter are pinned up in the boathouse.",
                 "Moorings on the north pontoon will be checked in the first week.",
                 "Dues are now taken at the office.",
                 "The crane is booked for lifting out on two Saturdays, and owners are asked to put their names down "
                 "early.",
                 "Please coil every line.",
                 "A new ladder has been fitted at the slipway, beside the old one, which stays until spring."]
    stories = [("Lifting Out", ["Bring fenders and a spare line.", "Clear the decks of loose gear.",
                                "Leave the keys at the office."]),
               ("The Slipway", []),
               ("Winter Work", ["Scrape the hulls.", "Check the anchors and chains.", "Paint the railings."]),
               ("Dues and Fees", []),
               ("Safety", ["Wear a life jacket on the pontoons.", "Report loose boards at once."]),
               ("Next Meeting", [])]
    for number, (story, items) in enumerate(stories):
        paragraph(document, story, size=size + 3, bold=True, before=9, after=3)
        for part in range(2):
            count = 4 + (number + part) % 3
            text = " ".join(sentences[(number + part + k) % len(sentences)] for k in range(count))
            body_text = paragraph(document, text, after=4)
            body_text.alignment = WD_ALIGN_PARAGRAPH.JUSTIFY if number % 2 == 0 else WD_ALIGN_PARAGRAPH.LEFT
            if part == 0:
                for item in items:
                    document.add_paragraph(item, style="List Bullet")
