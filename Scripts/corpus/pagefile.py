"""Pages of a laid-out PDF as perfect recognition reads them: letters with their ink boxes, fonts, zones, rules.

Lengths inside are points (PDF units, y down); the page file gets twips.
"""

import io
import re
import zipfile
from collections import Counter, defaultdict
from dataclasses import dataclass, field

import fitz
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

TWIPS = 20  # a point
LINE_END = 0x1
LEADER_MARKS = {".": 1, "\u00b7": 1, "\u2026": 1, "-": 2, "\u2013": 2, "_": 3}
LEADER_LENGTH = 4  # marks in a row that make a leader rather than text
WORD_GAP = 0.22  # of the size: a gap without a space glyph that still parts two words (a tab's jump)
ZONE_GAP = 1.7  # of the smaller size: a gap between ink that starts another text zone
RECT_SHIFT = 6  # of the size: a move of the left edge that starts another rect of a zone (text round a box)
THIN = 2.5  # points: a filled rectangle thinner than this is a drawn line
RULE_LENGTH = 12  # points: shorter strokes are marks, not rule lines
DRAWING_SIDE = 6  # points: a filled shape round no text, at least this wide and high, is part of a drawing
GRID_COLOUR = (1.0, 0.0, 1.0)  # the rules drawn round every cell of the ruled copy
SCRIPT_SIZE = 0.85  # of the line's size: letters smaller than this may be raised or lowered
SCRIPT_SHIFT = 0.15  # of the line's size: a move off the baseline that makes a superscript or subscript
# Bullets of the symbol faces' private codes, as the characters they draw.
SYMBOL_BULLETS = {0xF0B7: 0x2022, 0xF0A7: 0x25AA, 0xF0FC: 0x2713, 0xF0D8: 0x27A2}
SYMBOL_FACE = re.compile(r"symbol|wingding|dingbat", re.IGNORECASE)
HIGH_LETTERS = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789bdfhkl")
LOW_LETTERS = set("acemnorsuvwxz")
SERIF = re.compile(r"serif|times|roman|tinos|cambria|caladea|georgia|garamond|bookman|palatino|century|antiqua",
                   re.IGNORECASE)
MONO = re.compile(r"mono|courier|consol|cousine|lucida ?console|typewriter", re.IGNORECASE)
SANS = re.compile(r"sans|arial|arimo|helvetica|calibri|carlito|verdana|tahoma|segoe|gothic|comic|narrow",
                  re.IGNORECASE)


def twips(points):
    return int(round(points * TWIPS))


def union(boxes):
    boxes = list(boxes)
    return [min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes)]


def colour_number(rgb):
    """0x00BBGGRR from PyMuPDF's (r, g, b) in 0..1."""
    if rgb is None:
        return 0
    if isinstance(rgb, int):
        rgb = ((rgb >> 16) & 255) / 255, ((rgb >> 8) & 255) / 255, (rgb & 255) / 255
    red, green, blue = (int(round(c * 255)) for c in rgb[:3])
    return red | green << 8 | blue << 16


def is_grey(rgb):
    return rgb is None or max(rgb[:3]) - min(rgb[:3]) < 0.05


# ---------------------------------------------------------------------------------------------------------------------
# Ink boxes of glyphs


class Faces:
    """The embedded fonts of a PDF, for the outline bounds of their glyphs."""

    def __init__(self, document):
        self.document = document
        self.by_name = {}
        self.bounds = {}

    def learn_page(self, page):
        for xref, _ext, _kind, base, _name, _encoding in page.get_fonts():
            self.by_name.setdefault(base.split("+")[-1], xref)

    def ink(self, font_name, glyph, size, origin, advance_box):
        """The glyph's ink box in points, or the advance box where the outline cannot be read; None for no ink."""
        bounds = self._glyph_bounds(font_name, glyph)
        if bounds == "unknown":
            return list(advance_box)
        if bounds is None:
            return None
        x_min, y_min, x_max, y_max, per_em = bounds
        scale = size / per_em
        return [origin[0] + x_min * scale, origin[1] - y_max * scale, origin[0] + x_max * scale,
                origin[1] - y_min * scale]

    def _glyph_bounds(self, font_name, glyph):
        key = (font_name, glyph)
        if key not in self.bounds:
            self.bounds[key] = self._read_bounds(font_name, glyph)
        return self.bounds[key]

    def _font(self, font_name):
        xref = self.by_name.get(font_name)
        if xref is None:
            return None
        cache_key = ("font", xref)
        if cache_key not in self.bounds:
            try:
                content = self.document.extract_font(xref)[3]
                self.bounds[cache_key] = TTFont(io.BytesIO(content), lazy=True) if content else None
            except Exception:  # A font kind that fontTools does not read falls back to advance boxes.
                self.bounds[cache_key] = None
        return self.bounds[cache_key]

    def _read_bounds(self, font_name, glyph):
        font = self._font(font_name)
        if font is None:
            return "unknown"
        try:
            name = font.getGlyphOrder()[glyph]
            glyphs = font.getGlyphSet()
            pen = BoundsPen(glyphs)
            glyphs[name].draw(pen)
        except (IndexError, KeyError, AttributeError, TypeError):
            return "unknown"
        if pen.bounds is None:
            return None
        return (*pen.bounds, font["head"].unitsPerEm)


# ---------------------------------------------------------------------------------------------------------------------
# Letters, words and lines


@dataclass
class Glyph:
    code: int
    box: list  # ink, points
    advance: list  # the advance box, points
    baseline: float
    size: float
    face: tuple  # (font name, flags, colour)
    underline: bool = False
    strike: bool = False
    drop_cap: bool = False
    script: int = 0  # 2 subscript, 3 superscript


@dataclass
class Word:
    glyphs: list
    leader_before: int = 0  # 1 dots, 2 hyphens, 3 a line led across the gap before this word

    @property
    def box(self):
        return union(g.box for g in self.glyphs)


@dataclass
class Line:
    words: list
    baseline: float
    cell: tuple = None

    @property
    def glyphs(self):
        return [g for w in self.words for g in w.glyphs]

    @property
    def box(self):
        return union(w.box for w in self.words)

    @property
    def body_box(self):
        """The box without a drop capital, which stands beside the lines below."""
        return union(g.box for g in self.glyphs if not g.drop_cap)

    @property
    def size(self):
        return Counter(round(g.size, 1) for g in self.glyphs).most_common(1)[0][0]


def glyph_stream(page, faces):
    """The page's glyphs in the order the layout wrote them; None stands for a space glyph."""
    faces.learn_page(page)
    stream = []
    for span in page.get_texttrace():
        if span.get("type", 0) == 3 or span.get("opacity", 1) == 0:
            continue
        size = span["size"]
        face = (span["font"], span["flags"], tuple(span["color"]) if span.get("color") else (0, 0, 0))
        chars = span["chars"]
        index = 0
        while index < len(chars):
            code, glyph, origin, box = chars[index]
            if code in (32, 0xA0, 9):
                stream.append(None)
                index += 1
                continue
            # The letters of a ligature share one glyph: each takes its share of the ink.
            end = index + 1
            while end < len(chars) and abs(chars[end][2][0] - origin[0]) < 0.01 and chars[end][0] not in (32, 9):
                end += 1
            ink = faces.ink(span["font"], glyph, size, origin, box)
            if ink is None:
                stream.append(None)
                index = end
                continue
            count = end - index
            for part in range(count):
                share = (ink[2] - ink[0]) / count
                advance = (box[2] - box[0]) / count
                part_ink = [ink[0] + part * share, ink[1], ink[0] + (part + 1) * share, ink[3]]
                part_box = [box[0] + part * advance, box[1], box[0] + (part + 1) * advance, box[3]]
                stream.append(Glyph(chars[index + part][0], part_ink, part_box, origin[1], size, face))
            index = end
    return stream


def lines_of(stream):
    """Group the glyphs into lines: a line goes on while the baseline holds and the pen moves right."""
    lines, current, last = [], [], None
    for glyph in stream:
        if glyph is None:
            if current and current[-1] is not None:
                current.append(None)
            continue
        if last is not None:
            moved_back = glyph.advance[0] < last.advance[2] - 0.5 * max(glyph.size, last.size)
            off_line = abs(glyph.baseline - last.baseline) > 0.45 * max(glyph.size, last.size)
            if moved_back or off_line:
                lines.append(current)
                current = []
        current.append(glyph)
        last = glyph
    if current:
        lines.append(current)
    return [line for line in (words_of(run) for run in lines) if line]


def words_of(run):
    words, current, previous = [], [], None
    for glyph in run:
        if glyph is None:
            if current:
                words.append(current)
            current, previous = [], None
            continue
        if previous is not None and glyph.advance[0] - previous.advance[2] > WORD_GAP * glyph.size:
            words.append(current)
            current = []
        current.append(glyph)
        previous = glyph
    if current:
        words.append(current)
    words = lift_leaders(words)
    if not words:
        return None
    baselines = Counter(round(g.baseline, 1) for w in words for g in w.glyphs if not g.drop_cap)
    line = Line(words, baselines.most_common(1)[0][0])
    mark_scripts(line)
    take_bullet_faces(line)
    return line


def mark_scripts(line):
    """Smaller letters raised off the line's baseline are a superscript, lowered ones a subscript."""
    size = line.size
    for glyph in line.glyphs:
        if glyph.size < SCRIPT_SIZE * size:
            if line.baseline - glyph.baseline > SCRIPT_SHIFT * size:
                glyph.script = 3
            elif glyph.baseline - line.baseline > SCRIPT_SHIFT * size:
                glyph.script = 2


def take_bullet_faces(line):
    """A list's bullet drawn from a symbol face is the bullet character in the face and size of its item's text."""
    glyphs = line.glyphs
    for index, glyph in enumerate(glyphs):
        if glyph.code in SYMBOL_BULLETS:
            glyph.code = SYMBOL_BULLETS[glyph.code]
            after = next((g for g in glyphs[index + 1:] if g.code not in SYMBOL_BULLETS), None)
            if after is not None and SYMBOL_FACE.search(glyph.face[0]):
                glyph.face, glyph.size = after.face, after.size


def lift_leaders(words):
    """Leader marks are no letters: a run of dots or dashes between two words of the line becomes the gap's leader.
    A run with no word before it or none after it leads nowhere, and is text as typed: a signature line of
    underscores, a blank to fill in at a line's end."""
    result, leader = [], 0
    for index, glyphs in enumerate(words):
        text = "".join(chr(g.code) for g in glyphs)
        found = re.fullmatch(r"(.*?)([.\u00b7\u2026_\u2013-]{%d,})(.*)" % LEADER_LENGTH, text)
        if found and len(set(found[2])) == 1:
            head, tail = glyphs[:len(found[1])], glyphs[len(found[1]) + len(found[2]):]
            if (head or result) and (tail or index + 1 < len(words)):
                if head:
                    result.append(Word(head, leader))
                    leader = 0
                leader = LEADER_MARKS.get(found[2][0], 1)
                if tail:
                    result.append(Word(tail, leader))
                    leader = 0
                continue
        result.append(Word(glyphs, leader))
        leader = 0
    return result


# ---------------------------------------------------------------------------------------------------------------------
# Drawn lines, boxes and pictures


@dataclass
class Segment:
    x0: float
    y0: float
    x1: float
    y1: float
    width: float
    colour: tuple

    @property
    def horizontal(self):
        return abs(self.y1 - self.y0) <= abs(self.x1 - self.x0)

    @property
    def length(self):
        return max(abs(self.x1 - self.x0), abs(self.y1 - self.y0))


def drawn_parts(page):
    """(segments, filled boxes, picture boxes) of the page's drawings and images."""
    segments, fills, pictures = [], [], []
    for drawing in page.get_drawings():
        stroke, fill = drawing.get("color"), drawing.get("fill")
        width = drawing.get("width") or 0.0
        curved = any(item[0] == "c" for item in drawing["items"])
        if curved:
            pictures.append(list(drawing["rect"]))
            continue
        items = drawing["items"]
        if fill is not None and stroke is None and all(item[0] == "l" for item in items) and len(items) >= 3:
            items = [("re", drawing["rect"])]  # a shading drawn as a closed outline
        for item in items:
            if item[0] == "l" and stroke is not None:
                a, b = item[1], item[2]
                if abs(a.x - b.x) < 0.5 or abs(a.y - b.y) < 0.5:
                    segments.append(Segment(min(a.x, b.x), min(a.y, b.y), max(a.x, b.x), max(a.y, b.y),
                                            max(width, 0.1), tuple(stroke)))
            elif item[0] in ("re", "qu"):
                rect = item[1] if item[0] == "re" else item[1].rect
                colour = fill if fill is not None else stroke
                if colour is None:
                    continue
                if rect.height <= THIN and rect.width > rect.height:
                    y = (rect.y0 + rect.y1) / 2
                    segments.append(Segment(rect.x0, y, rect.x1, y, max(rect.height, 0.1), tuple(colour)))
                elif rect.width <= THIN and rect.height > rect.width:
                    x = (rect.x0 + rect.x1) / 2
                    segments.append(Segment(x, rect.y0, x, rect.y1, max(rect.width, 0.1), tuple(colour)))
                elif fill is not None and tuple(fill[:3]) != (1.0, 1.0, 1.0):
                    fills.append((list(rect), tuple(fill)))
                elif stroke is not None:
                    for a, b in ((rect.tl, rect.tr), (rect.bl, rect.br), (rect.tl, rect.bl), (rect.tr, rect.br)):
                        segments.append(Segment(min(a.x, b.x), min(a.y, b.y), max(a.x, b.x), max(a.y, b.y),
                                                max(width, 0.1), tuple(stroke)))
    for info in page.get_image_info():
        pictures.append(list(info["bbox"]))
    # A layout may draw a border twice; a stroke counts once.
    unique = {(round(s.x0, 1), round(s.y0, 1), round(s.x1, 1), round(s.y1, 1)): s for s in segments}
    fills = list({(tuple(round(v, 1) for v in box), colour): (box, colour) for box, colour in fills}.values())
    return list(unique.values()), fills, pictures


def line_style(segment):
    return [3, max(1, twips(segment.width)), colour_number(segment.colour)]


NO_LINE = [2, 0, 0]


def overlaps(a, b, margin=0.0):
    return a[0] < b[2] + margin and b[0] < a[2] + margin and a[1] < b[3] + margin and b[1] < a[3] + margin


def inside(box, outer, margin=1.0):
    return (box[0] >= outer[0] - margin and box[1] >= outer[1] - margin and box[2] <= outer[2] + margin
            and box[3] <= outer[3] + margin)


def centre(box):
    return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


def segment_along(segments, horizontal, at, low, high, tolerance=1.5):
    """The drawn segment that runs along a cell side, if any."""
    for segment in segments:
        if segment.horizontal != horizontal:
            continue
        position = segment.y0 if horizontal else segment.x0
        start, end = (segment.x0, segment.x1) if horizontal else (segment.y0, segment.y1)
        if abs(position - at) <= tolerance + segment.width and start <= low + tolerance and end >= high - tolerance:
            return segment
    return None


# ---------------------------------------------------------------------------------------------------------------------
# Tables, from the grid the ruled copy draws round every cell


@dataclass
class Table:
    rows: list  # y of each row edge
    cols: list  # x of each column edge
    cells: list  # (first row, last row, first column, last column)

    @property
    def rect(self):
        return [self.cols[0], self.rows[0], self.cols[-1], self.rows[-1]]


def tables_of(grid_segments):
    """Tables from the grid lines: each connected group of lines is one table."""
    groups = []
    for segment in grid_segments:
        box = [segment.x0 - 1, segment.y0 - 1, segment.x1 + 1, segment.y1 + 1]
        joined = [g for g in groups if any(overlaps(box, [s.x0 - 1, s.y0 - 1, s.x1 + 1, s.y1 + 1]) for s in g)]
        for g in joined:
            groups.remove(g)
        groups.append([segment] + [s for g in joined for s in g])
    tables = []
    for group in groups:
        across = [s for s in group if s.horizontal]
        down = [s for s in group if not s.horizontal]
        rows, cols = merge_positions([s.y0 for s in across]), merge_positions([s.x0 for s in down])
        if len(rows) < 2 or len(cols) < 2:
            continue
        tables.append(Table(rows, cols, cells_of(rows, cols, across, down)))
    return tables


def merge_positions(positions, tolerance=1.0):
    merged = []
    for position in sorted(positions):
        if merged and position - merged[-1][-1] <= tolerance:
            merged[-1].append(position)
        else:
            merged.append([position])
    return [sum(p) / len(p) for p in merged]


def cells_of(rows, cols, across, down):
    """Grid cells joined wherever no line parts them."""
    owner = {}
    cells = []

    def parted(horizontal, at, low, high):
        return segment_along(across if horizontal else down, horizontal, at, low, high) is not None

    for r in range(len(rows) - 1):
        for c in range(len(cols) - 1):
            if (r, c) in owner:
                continue
            last_c = c
            while last_c + 1 < len(cols) - 1 and not parted(False, cols[last_c + 1], rows[r], rows[r + 1]):
                last_c += 1
            last_r = r
            while last_r + 1 < len(rows) - 1 and not parted(True, rows[last_r + 1], cols[c], cols[last_c + 1]):
                last_r += 1
            for rr in range(r, last_r + 1):
                for cc in range(c, last_c + 1):
                    owner[rr, cc] = len(cells)
            cells.append((r, last_r, c, last_c))
    return cells


def rule_every_table(source, target):
    """A copy of the .docx in which every table cell is ruled in the grid colour, so that the layout shows each
    table's grid; the copy lays out as the original does, but for the rules."""
    colour = "FF00FF"
    rules = "".join(f'<w:{side} w:val="single" w:sz="2" w:space="0" w:color="{colour}"/>'
                    for side in ("top", "left", "bottom", "right", "insideH", "insideV"))
    cell_rules = "".join(f'<w:{side} w:val="single" w:sz="2" w:space="0" w:color="{colour}"/>'
                         for side in ("top", "left", "bottom", "right"))
    with zipfile.ZipFile(source) as original, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as copy:
        for item in original.infolist():
            content = original.read(item.filename)
            if re.fullmatch(r"word/(document|header\d*|footer\d*)\.xml", item.filename):
                text = content.decode("utf-8")
                text = re.sub(r"<w:(tbl|tc)Borders>.*?</w:(tbl|tc)Borders>|<w:(tbl|tc)Borders/>", "", text,
                              flags=re.S)
                text = re.sub(r"<w:tblPr/>", "<w:tblPr></w:tblPr>", text)
                text = text.replace("<w:tblPr>", f"<w:tblPr><w:tblBorders>{rules}</w:tblBorders>")
                text = re.sub(r"<w:tcPr/>", "<w:tcPr></w:tcPr>", text)
                text = re.sub(r"<w:tc>(?!<w:tcPr)", "<w:tc><w:tcPr></w:tcPr>", text)
                text = text.replace("<w:tcPr>", f"<w:tcPr><w:tcBorders>{cell_rules}</w:tcBorders>")
                content = text.encode("utf-8")
            copy.writestr(item, content)


# ---------------------------------------------------------------------------------------------------------------------
# A page


def style_of(face_name, flags):
    if MONO.search(face_name) or flags & 8:
        return "mono"
    if SERIF.search(face_name):
        return "serif"
    if SANS.search(face_name):
        return "sans"
    return "serif" if flags & 4 else "sans"


@dataclass
class Page:
    width: float
    height: float
    lines: list = field(default_factory=list)  # text lines outside tables, in the layout's order
    tables: list = field(default_factory=list)  # (Table, its lines)
    segments: list = field(default_factory=list)
    fills: list = field(default_factory=list)
    pictures: list = field(default_factory=list)
    in_colour: bool = False

    stream: list = field(default_factory=list)  # (in a table, line) for every line, in the layout's order

    def ordered_lines(self):
        """Every line in the order the layout wrote it, with whether it stands in a table."""
        return self.stream

    def page_file(self, image_name, resolution):
        self._fonts, self._font_list = {}, []
        letters, zones, words = [], [], []
        used = set()
        frames = self._frames(used)
        # Zones from the top of the page down; letters stand zone after zone.
        blocks = [(union(l.box for l in lines)[1], lines, None) for lines in self._text_zones()]
        blocks += [(table.rect[1], lines, table) for table, lines in self.tables]
        for _, zone_lines, table in sorted(blocks, key=lambda block: block[0]):
            if table is not None:
                zones.append(self._table_zone(table, zone_lines, letters, words))
                continue
            start = len(letters)
            for line in zone_lines:
                self._write_line(line, letters, words)
            obstacles = [[v / TWIPS for v in f["rect"]] for f in frames] + self.pictures + [
                line.box for line in self.lines if line not in zone_lines]
            zones.append({"type": 0, "rects": zone_rects(zone_lines, obstacles), "range": [start, len(letters)]})
        for picture in merge_boxes(self.pictures):
            zones.append({"type": 2, "rects": [[twips(v) for v in picture]]})
        zones.sort(key=lambda zone: zone["rects"][0][1])
        rules = []
        for i, s in enumerate(self.segments):
            rule = {"start": [twips(s.x0), twips(s.y0)], "end": [twips(s.x1), twips(s.y1)], "line": line_style(s)}
            if (i not in used and s.length >= RULE_LENGTH and id(s) not in self._table_segments
                    and not self._in_table([s.x0, s.y0, s.x1, s.y1]) and rule not in rules):
                rules.append(rule)
        return {"format": "zelto-page", "version": 1, "physical": {
            "size": [twips(self.width), twips(self.height)],
            "image": {"file": image_name, "page": 0, "dpi": resolution},
            "fonts": self._font_list, "letters": letters, "zones": zones, "words": words,
            "ruleLines": rules, "frames": frames}}

    def _text_zones(self):
        """Lines that follow one another, overlap across and stand close make one text zone."""
        zones, zone_of = [], {}
        for line in self.lines:
            box = line.body_box
            best = None
            for zone in zones:
                last = zone[-1].body_box
                gap = box[1] - last[3]
                across = min(box[2], last[2]) - max(box[0], last[0])
                limit = ZONE_GAP * min(line.size, zone[-1].size)
                if -0.5 * line.size < gap <= limit and across > 0 and not self._spans_columns(last, line, zone_of):
                    best = zone
            if best is None:
                best = []
                zones.append(best)
            best.append(line)
            zone_of[id(line)] = best
        return zones

    def _spans_columns(self, above, line, zone_of):
        """A line over columns (a masthead, a heading across the page) reaches over the line and over the column
        beside it: it stands in a zone of its own. The column beside is the line beside this one, with the lines of
        its zone under the line above that stay clear of this one across, so that a short heading opening that
        column (narrower than the title over both) still parts the title from the columns."""
        box = line.body_box

        def beside(other_box):
            return other_box[0] >= box[2] or other_box[2] <= box[0]

        for other in self.lines:
            if other is line:
                continue
            ob = other.body_box
            side_by_side = min(box[3], ob[3]) - max(box[1], ob[1]) > 0.3 * min(box[3] - box[1], ob[3] - ob[1])
            if not (side_by_side and beside(ob)):
                continue
            column = [ob] + [l.body_box for l in zone_of.get(id(other), [])
                             if l.body_box[1] >= above[3] and beside(l.body_box)]
            if any(min(b[2], above[2]) > max(b[0], above[0]) for b in column):
                return True
        return False

    def _write_line(self, line, letters, words):
        top, bottom = line.body_box[1], line.body_box[3]  # a drop capital reaches below its line
        for index, word in enumerate(line.words):
            if index:
                previous = line.words[index - 1].box
                space = [32, twips(previous[2]), twips(top), twips(word.box[0]), twips(bottom),
                         twips(line.baseline) - twips(top), 0, 0]
                if word.leader_before:
                    space += [word.leader_before, 0, 0, 0]
                letters.append(space)
            start = len(letters)
            for glyph in word.glyphs:
                font = self._font_number(glyph)
                baseline = glyph.baseline if glyph.drop_cap or glyph.script else line.baseline
                letters.append([glyph.code, *(twips(v) for v in glyph.box),
                                twips(baseline) - twips(glyph.box[1]), font, 0])
                self._count_height(font, glyph, baseline)
            words.append({"rect": [twips(v) for v in word.box], "range": [start, len(letters)]})
        if letters[-1][0] == ord("-") and line.words[-1].glyphs[-1].code == ord("-"):
            letters[-1][7] |= LINE_END
        else:
            letters.append([32, 0, 0, 0, 0, 0, 0, LINE_END])

    def _font_number(self, glyph):
        name, flags, colour = glyph.face
        style = style_of(name, flags)
        bold = bool(flags & 16) or bool(re.search(r"bold|black|heavy", name, re.IGNORECASE))
        italic = bool(flags & 2) or bool(re.search(r"italic|oblique", name, re.IGNORECASE))
        pitch = twips(glyph.advance[2] - glyph.advance[0]) if style == "mono" else 0
        key = (style, bold, italic, glyph.underline, glyph.strike, round(glyph.size * 2) / 2,
               colour_number(colour), glyph.drop_cap, glyph.script, pitch if style == "mono" else 0)
        if key not in self._fonts:
            record = {"style": 1 if style == "serif" else 2}
            if pitch:
                record["width"] = pitch
            if italic:
                record["slant"] = 2
            if bold:
                record["boldness"] = 1
            if glyph.underline:
                record["underline"] = 1
            if glyph.strike:
                record["strikethrough"] = 1
            if glyph.drop_cap or glyph.script:
                record["subSuperScript"] = 4 if glyph.drop_cap else glyph.script
            if colour_number(colour):
                record["foregroundColor"] = colour_number(colour)
            record["_heights"] = {"high": [], "low": []}
            self._font_list.append(record)
            self._fonts[key] = len(self._font_list)
        return self._fonts[key]

    def _count_height(self, font, glyph, baseline):
        kind = "high" if chr(glyph.code) in HIGH_LETTERS else "low" if chr(glyph.code) in LOW_LETTERS else None
        if kind:
            self._font_list[font - 1]["_heights"][kind].append((baseline - glyph.box[1]) * TWIPS)

    def finish_fonts(self, page_file):
        for record in page_file["physical"]["fonts"]:
            heights = record.pop("_heights")
            for kind in ("high", "low"):
                if heights[kind]:
                    record[f"{kind}LetterNumber"] = len(heights[kind])
                    record[f"{kind}LetterSize"] = int(round(sum(heights[kind]) / len(heights[kind])))
        return page_file

    def _table_zone(self, table, table_lines, letters, words):
        start = len(letters)
        by_cell = defaultdict(list)
        for line in table_lines:
            by_cell[line.cell].append(line)
        cells = []
        for number, (first_row, last_row, first_col, last_col) in enumerate(table.cells):
            rect = [table.cols[first_col], table.rows[first_row], table.cols[last_col + 1], table.rows[last_row + 1]]
            for line in by_cell.get(number, []):
                self._write_line(line, letters, words)
            border = [self._side(True, rect[1], rect[0], rect[2]), self._side(True, rect[3], rect[0], rect[2]),
                      self._side(False, rect[0], rect[1], rect[3]), self._side(False, rect[2], rect[1], rect[3])]
            cell = {"rows": [first_row, last_row], "cols": [first_col, last_col], "rect": [twips(v) for v in rect],
                    "border": border}
            shading = [colour for box, colour in self.fills if inside(box, rect, 2) and area(box) > 0.5 * area(rect)]
            if shading:
                cell["background"] = colour_number(shading[0])
            cells.append(cell)
        rect = [twips(v) for v in table.rect]
        rows = [twips(b) - twips(a) for a, b in zip(table.rows, table.rows[1:])]
        cols = [twips(b) - twips(a) for a, b in zip(table.cols, table.cols[1:])]
        return {"type": 1, "rects": [rect], "range": [start, len(letters)],
                "table": {"rect": rect, "rows": rows, "cols": cols, "cells": cells}}

    def _side(self, horizontal, at, low, high):
        segment = segment_along(self.segments, horizontal, at, low, high)
        if segment is None:
            return NO_LINE
        self._table_segments.add(id(segment))
        return line_style(segment)

    def _frames(self, used):
        """Shaded boxes and closed ruled boxes round text are frames."""
        frames = []
        text_boxes = [line.box for line in self.lines]
        for box, colour in self.fills:
            if any(inside(t, box, 2) for t in text_boxes) and not self._in_table(box):
                frames.append({"rect": [twips(v) for v in box], "border": [NO_LINE] * 4,
                               "background": colour_number(colour)})
        for rect, sides in self._ruled_boxes(used):
            if any(inside(t, rect, 2) for t in text_boxes):
                shaded = next((f for f in frames if abs(f["rect"][0] - twips(rect[0])) < 100
                               and abs(f["rect"][1] - twips(rect[1])) < 100), None)
                if shaded:
                    shaded["border"] = sides
                    shaded["rect"] = [twips(v) for v in rect]
                else:
                    frames.append({"rect": [twips(v) for v in rect], "border": sides})
            else:
                used.difference_update(self._last_box_segments)
        return frames

    def _ruled_boxes(self, used):
        """Four segments that close a rectangle, outside every table."""
        across = [(i, s) for i, s in enumerate(self.segments) if s.horizontal and i not in used]
        down = [(i, s) for i, s in enumerate(self.segments) if not s.horizontal and i not in used]
        for i, top in across:
            for j, bottom in across:
                if bottom.y0 <= top.y0 + 4 or abs(bottom.x0 - top.x0) > 2 or abs(bottom.x1 - top.x1) > 2:
                    continue
                left = next(((k, s) for k, s in down if abs(s.x0 - top.x0) <= 2 + s.width
                             and s.y0 <= top.y0 + 2 and s.y1 >= bottom.y0 - 2), None)
                right = next(((k, s) for k, s in down if abs(s.x0 - top.x1) <= 2 + s.width
                              and s.y0 <= top.y0 + 2 and s.y1 >= bottom.y0 - 2), None)
                if left and right and not {i, j, left[0], right[0]} & used:
                    self._last_box_segments = {i, j, left[0], right[0]}
                    used.update(self._last_box_segments)
                    yield ([left[1].x0, top.y0, right[1].x0, bottom.y0],
                           [line_style(top), line_style(bottom), line_style(left[1]), line_style(right[1])])
                    break

    def _in_table(self, box):
        return any(inside(box, table.rect, 2) for table, _ in self.tables)


def zone_rects(lines, obstacles):
    """Stretches of lines of one left edge, top to bottom, where the edge moves for something beside the text (a
    box, a picture, another zone's text): text that runs round a box has a rect a stretch. A lone line belongs to the
    stretch after it."""
    stretches = []
    for line in lines:
        box = line.box
        if stretches:
            before = stretches[-1][-1].box
            strip = [min(box[0], before[0]), before[1], max(box[0], before[0]), box[3]]
            moved = abs(box[0] - before[0]) > RECT_SHIFT * line.size
            if not moved or not any(overlaps(strip, other, -0.5) for other in obstacles):
                stretches[-1].append(line)
                continue
        stretches.append([line])
    merged = []
    for index, stretch in enumerate(stretches):
        if merged and (len(merged[-1]) < 2 or len(stretch) < 2 and index == len(stretches) - 1):
            merged[-1] += stretch
        elif len(stretch) < 2 and index + 1 < len(stretches):
            stretches[index + 1][:0] = stretch
        else:
            merged.append(list(stretch))
    rects = [union(l.box for l in stretch) for stretch in merged]
    for upper, lower in zip(rects, rects[1:]):  # the narrower of two rects reaches to the wider one's ink
        if upper[2] - upper[0] >= lower[2] - lower[0]:
            lower[1] = upper[3]
        else:
            upper[3] = lower[1]
    return [[twips(v) for v in rect] for rect in rects]


def area(box):
    return max(0.0, box[2] - box[0]) * max(0.0, box[3] - box[1])


def merge_boxes(boxes):
    merged = []
    for box in boxes:
        box = list(box)
        for other in [m for m in merged if overlaps(m, box, 2)]:
            merged.remove(other)
            box = union([box, other])
        merged.append(box)
    return [b for b in merged if area(b) > 16]


# ---------------------------------------------------------------------------------------------------------------------
# Reading a document


def mark_underlines(lines, segments):
    """A thin stroke just under a line's baseline is the underline of the letters above it; one through the middle
    of the small letters strikes them out. Either is the letters' own and no rule line."""
    used = set()
    for index, segment in enumerate(segments):
        if not segment.horizontal or segment.width > 2:
            continue
        for line in lines:
            size = line.size
            below = segment.y0 - line.baseline
            under, through = -0.05 * size <= below <= 0.3 * size, -0.45 * size <= below <= -0.15 * size
            if not (under or through):
                continue
            hit = [g for g in line.glyphs if g.box[0] < segment.x1 - 0.5 and g.box[2] > segment.x0 + 0.5]
            box = line.box
            if hit and segment.x0 >= box[0] - 0.25 * size and segment.x1 <= box[2] + 0.25 * size:
                for glyph in hit:
                    if under:
                        glyph.underline = True
                    else:
                        glyph.strike = True
                used.add(index)
                break
    return [s for i, s in enumerate(segments) if i not in used]


def join_drop_capitals(lines):
    """A big letter alone beside the first lines of a paragraph is its drop capital: the first letter of the line
    to its right."""
    kept = []
    for line in lines:
        glyphs = line.glyphs
        others = [l for l in lines if l is not line]
        if len(glyphs) == 1 and chr(glyphs[0].code).isalpha():
            box = glyphs[0].box
            beside = [l for l in others if l.box[0] >= box[2] - 2 and l.box[0] - box[2] < 2 * l.size
                      and box[1] - 0.5 * l.size <= l.box[1] <= box[3] and glyphs[0].size >= 2 * l.size]
            if beside:
                first = min(beside, key=lambda l: l.box[1])
                glyphs[0].drop_cap = True
                first.words[0].glyphs.insert(0, glyphs[0])
                continue
        kept.append(line)
    return kept


def split_at_cells(line, table):
    """The parts of a line that fall in different columns of a table."""
    parts, current, column = [], [], None
    for word in line.words:
        middle = (word.box[0] + word.box[2]) / 2
        here = next((c for c in range(len(table.cols) - 1) if table.cols[c] <= middle < table.cols[c + 1]), None)
        if current and here != column:
            parts.append(Line(current, line.baseline))
            current = []
        current.append(word)
        column = here
    if current:
        parts.append(Line(current, line.baseline))
    return parts


def snap_to_drawn_rules(table, segments, reach=2.5):
    """The ruled copy's grid stands where the page's own rules are, where it has them: its thinner rules move the
    rows a little, and the offset grows down the table."""
    for edges, horizontal, low, high in ((table.rows, True, table.cols[0], table.cols[-1]),
                                         (table.cols, False, table.rows[0], table.rows[-1])):
        offset = 0.0
        for index, edge in enumerate(edges):
            near = [(s.y0 if horizontal else s.x0) for s in segments if s.horizontal == horizontal
                    and (min(s.x1, high) - max(s.x0, low) if horizontal else min(s.y1, high) - max(s.y0, low)) > 2]
            predicted = edge + offset
            best = min(near, key=lambda at: abs(at - predicted), default=None)
            if best is not None and abs(best - predicted) <= reach:
                offset = best - edge
            edges[index] = edge + offset


def cell_of(line, table):
    x, y = centre(line.box)
    for number, (r0, r1, c0, c1) in enumerate(table.cells):
        if table.cols[c0] <= x <= table.cols[c1 + 1] and table.rows[r0] <= y <= table.rows[r1 + 1]:
            return number
    return None


def read_page(page, ruled_page, faces):
    segments, fills, pictures = drawn_parts(page)
    grid = [s for s in drawn_parts(ruled_page)[0] if all(abs(a - b) < 0.05 for a, b in zip(s.colour, GRID_COLOUR))]
    result = Page(page.rect.width, page.rect.height, segments=[], fills=fills, pictures=pictures)
    lines = join_drop_capitals(lines_of(glyph_stream(page, faces)))
    segments = mark_underlines(lines, segments)
    tables = tables_of(grid)
    for table in tables:
        snap_to_drawn_rules(table, segments)
    table_lines = {id(t): [] for t in tables}
    for line in lines:
        table = next((t for t in tables if inside(line.box, t.rect, 3)), None)
        if table is None:
            result.lines.append(line)
            result.stream.append((False, line))
            continue
        for part in split_at_cells(line, table):
            part.cell = cell_of(part, table)
            table_lines[id(table)].append(part)
            result.stream.append((True, part))
    result.tables = [(t, table_lines[id(t)]) for t in tables]
    # A filled shape round no text and outside the tables is part of a drawing.
    for box, _colour in fills:
        if (min(box[2] - box[0], box[3] - box[1]) >= DRAWING_SIDE and not any(inside(t.rect, box, 1) or
                                                                               inside(box, t.rect, 2) for t in tables)
                and not any(overlaps(line.box, box) for line in lines)):
            result.pictures.append(list(box))
    result.segments = segments
    result._table_segments = set()
    result.in_colour = bool(pictures) or any(not is_grey(f[1]) for f in fills) or any(
        not is_grey(g.face[2]) for line in lines for g in line.glyphs)
    return result


def read_document(pdf, ruled_pdf):
    document, ruled = fitz.open(pdf), fitz.open(ruled_pdf)
    faces = Faces(document)
    pages = []
    for number, page in enumerate(document):
        ruled_page = ruled[number] if number < len(ruled) else page
        pages.append(read_page(page, ruled_page, faces))
    return [PageFiles(p) for p in pages]


class PageFiles:
    """A read page, which writes its page file once."""

    def __init__(self, page):
        self.page = page
        self.in_colour = page.in_colour
        self._file = None

    def page_file(self, image_name, resolution):
        if self._file is None:
            self._file = self.page.finish_fonts(self.page.page_file(image_name, resolution))
        return self._file

    def ordered_lines(self):
        return self.page.ordered_lines()
