"""What a document source needs beyond python-docx: columns, page fields, shading, boxes, frames, table rules, pictures.

A source is a Python file with `build(document)`; it receives a fresh python-docx Document and this module as `kit`
in its globals. Lengths are points unless a name says otherwise.
"""

import io

import fitz
from docx.enum.text import WD_TAB_ALIGNMENT, WD_TAB_LEADER
from docx.oxml import OxmlElement
from docx.oxml.ns import qn
from docx.shared import Pt, RGBColor

LEADERS = {"dots": WD_TAB_LEADER.DOTS, "hyphens": WD_TAB_LEADER.DASHES, "line": WD_TAB_LEADER.LINES,
           None: WD_TAB_LEADER.SPACES}
ALIGNMENTS = {"left": WD_TAB_ALIGNMENT.LEFT, "right": WD_TAB_ALIGNMENT.RIGHT, "center": WD_TAB_ALIGNMENT.CENTER,
              "decimal": WD_TAB_ALIGNMENT.DECIMAL}


def _element(tag, **attributes):
    element = OxmlElement(tag)
    for name, text in attributes.items():
        element.set(qn(f"w:{name}"), str(text))
    return element


def _replace(parent, child):
    """Put `child` into `parent`, replacing one of its tag."""
    for old in parent.findall(child.tag):
        parent.remove(old)
    parent.append(child)
    return child


def _twips(points):
    return int(round(points * 20))


def columns(section, count, space=18, separator=False):
    """Set a section in `count` columns `space` points apart, with a rule between them if `separator`."""
    properties = section._sectPr
    cols = _replace(properties, _element("w:cols", num=count, space=_twips(space)))
    if separator:
        cols.set(qn("w:sep"), "1")


def font(run, name=None, size=None, bold=None, italic=None, colour=None, underline=None):
    """Format a run in one call; `colour` is "RRGGBB"."""
    if name:
        run.font.name = name
        fonts = run._element.get_or_add_rPr().get_or_add_rFonts()
        for side in ("w:eastAsia", "w:cs", "w:hAnsi"):
            fonts.set(qn(side), name)
    if size:
        run.font.size = Pt(size)
    if bold is not None:
        run.font.bold = bold
    if italic is not None:
        run.font.italic = italic
    if underline is not None:
        run.font.underline = underline
    if colour:
        run.font.color.rgb = RGBColor.from_string(colour)
    return run


def default_font(document, name, size):
    """The body face and size of the document's Normal style."""
    style = document.styles["Normal"]
    style.font.name = name
    style.font.size = Pt(size)
    fonts = style.element.get_or_add_rPr().get_or_add_rFonts()
    for side in ("w:eastAsia", "w:cs", "w:hAnsi", "w:ascii"):
        fonts.set(qn(side), name)


def field(paragraph, instruction, shown="1", **run_format):
    """A field such as "PAGE" or "NUMPAGES", shown as `shown` until the word processor updates it."""
    def run_with(child):
        run = paragraph.add_run()
        font(run, **run_format)
        run._element.append(child)
        return run

    run_with(_element("w:fldChar", fldCharType="begin"))
    instr = OxmlElement("w:instrText")
    instr.set(qn("xml:space"), "preserve")
    instr.text = f" {instruction} "
    run_with(instr)
    run_with(_element("w:fldChar", fldCharType="separate"))
    font(paragraph.add_run(shown), **run_format)
    run_with(_element("w:fldChar", fldCharType="end"))


def tab_stop(paragraph, position, alignment="left", leader=None):
    """A tab stop at `position` points; leader "dots", "hyphens" or "line"."""
    paragraph.paragraph_format.tab_stops.add_tab_stop(Pt(position), ALIGNMENTS[alignment], LEADERS[leader])


def shade(paragraph, fill="D9D9D9"):
    """Shade a paragraph's background ("RRGGBB")."""
    properties = paragraph._p.get_or_add_pPr()
    _replace(properties, _element("w:shd", val="clear", color="auto", fill=fill))


def _borders(tag, sides, size, colour, space=4):
    borders = _element(tag)
    for side in sides:
        borders.append(_element(f"w:{side}", val="single", sz=int(size * 8), space=space, color=colour))
    return borders


def box(paragraph, size=1, colour="000000", sides=("top", "left", "bottom", "right")):
    """Rule a paragraph on its sides; paragraphs in a row with the same box share it."""
    properties = paragraph._p.get_or_add_pPr()
    _replace(properties, _borders("w:pBdr", sides, size, colour))


def rule_below(paragraph, size=1, colour="000000"):
    box(paragraph, size, colour, sides=("bottom",))


def frame(paragraph, x, y, width, height=None, anchor="page", wrap="around"):
    """Make a paragraph a positioned text frame at (`x`, `y`) points from the page's corner (or the margin's)."""
    properties = paragraph._p.get_or_add_pPr()
    attributes = {"w": _twips(width), "x": _twips(x), "y": _twips(y), "hAnchor": anchor, "vAnchor": anchor,
                  "wrap": wrap, "hSpace": 180, "vSpace": 0}
    if height:
        attributes.update(h=_twips(height), hRule="atLeast")
    properties.insert(0, _element("w:framePr", **attributes))


def table_rules(table, kind="all", size=0.5, colour="000000"):
    """Rule a table: "all" (a grid), "rows" (only across its rows), "box" (outside only) or "none"."""
    sides = {"all": ("top", "left", "bottom", "right", "insideH", "insideV"),
             "rows": ("top", "bottom", "insideH"), "box": ("top", "left", "bottom", "right"), "none": ()}[kind]
    properties = table._tbl.tblPr
    for style in properties.findall(qn("w:tblStyle")):
        properties.remove(style)
    borders = _borders("w:tblBorders", sides, size, colour, space=0)
    for side in ("top", "left", "bottom", "right", "insideH", "insideV"):
        if side not in sides:
            borders.append(_element(f"w:{side}", val="nil"))
    _replace(properties, borders)


def shade_cell(cell, fill="D9D9D9"):
    properties = cell._tc.get_or_add_tcPr()
    _replace(properties, _element("w:shd", val="clear", color="auto", fill=fill))


def margins(section, top=72, bottom=72, left=72, right=72, header=36, footer=36):
    section.top_margin, section.bottom_margin = Pt(top), Pt(bottom)
    section.left_margin, section.right_margin = Pt(left), Pt(right)
    section.header_distance, section.footer_distance = Pt(header), Pt(footer)


def page_size(section, width=612, height=792):
    section.page_width, section.page_height = Pt(width), Pt(height)


def drawing(width, height, shapes, dpi=150):
    """A PNG of `width` x `height` points, drawn by `shapes(page)` on a PyMuPDF page; returns a stream for
    python-docx's add_picture."""
    document = fitz.open()
    page = document.new_page(width=width, height=height)
    shapes(page)
    picture = page.get_pixmap(dpi=dpi)
    return io.BytesIO(picture.tobytes("png"))


def logo(width=72, height=72, colour=(0.1, 0.3, 0.7)):
    """A simple coloured mark: a disc with a square inside."""
    def shapes(page):
        page.draw_circle(fitz.Point(width / 2, height / 2), min(width, height) / 2 - 1, color=colour, fill=colour)
        inset = min(width, height) / 4
        page.draw_rect(fitz.Rect(inset, inset, width - inset, height - inset), color=(1, 1, 1), fill=(1, 0.8, 0.2))

    return drawing(width, height, shapes)


def chart(width=200, height=120):
    """A bar chart in colour, without text."""
    def shapes(page):
        page.draw_rect(fitz.Rect(0, 0, width, height), color=(0.6, 0.6, 0.6), width=0.5)
        colours = [(0.8, 0.2, 0.2), (0.2, 0.6, 0.2), (0.2, 0.3, 0.8), (0.9, 0.6, 0.1)]
        bar = width / 9
        for index, share in enumerate((0.5, 0.8, 0.35, 0.65)):
            left = bar * (1 + 2 * index)
            page.draw_rect(fitz.Rect(left, height * (1 - share) - 4, left + bar, height - 4), color=None,
                           fill=colours[index])

    return drawing(width, height, shapes)


def column_widths(table, widths):
    """Fix a table's column widths in points, in its grid and in every cell, as word processors read them."""
    table.autofit = False
    grid = table._tbl.tblGrid
    for column, width in zip(grid.findall(qn("w:gridCol")), widths):
        column.set(qn("w:w"), str(_twips(width)))
    for row in table.rows:
        for cell, width in zip(row.cells, widths):
            cell.width = Pt(width)
