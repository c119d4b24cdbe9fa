// One zone's recognition: rules are found and taken out of the ink, the engine reads what is left, the words
// are measured, the parts of a line that the engine blocks apart are joined, fonts are given, and ruled tables
// become table zones whose lines are split at the cell borders.
#include "Recognition.h"

#include "Bullets.h"
#include "DropCapitals.h"
#include "Fonts.h"
#include "Measure.h"
#include "Pictures.h"
#include "Scripts.h"
#include "ShadedRows.h"
#include "StrayMarks.h"
#include "TextRules.h"
#include "UnreadInk.h"
#include "ZoneJoins.h"

#include <cmath>

namespace quib
{
namespace
{

PixelBox ToPixels(const PageBitmap& bitmap, const _ZS_RECT& r)
{
    const PixelBox box{bitmap.Pixels(r.left), bitmap.Pixels(r.top), bitmap.Pixels(r.right), bitmap.Pixels(r.bottom)};
    return Intersection(box, {0, 0, bitmap.width, bitmap.height});
}

_ZS_RECT ToTwips(const PageBitmap& bitmap, const PixelBox& b)
{
    return {bitmap.Twips(b.left), bitmap.Twips(b.top), bitmap.Twips(b.right), bitmap.Twips(b.bottom)};
}

PixelBox Bounds(const PageBitmap& bitmap, const std::vector<_ZS_RECT>& rects)
{
    PixelBox box;
    for (const _ZS_RECT& r : rects)
        box = Union(box, ToPixels(bitmap, r));
    return box;
}

// The request's own bounds in twips. The pixel region read rounds each edge to a whole pixel and may stand up to a
// pixel outside them.
_ZS_RECT RequestBounds(const std::vector<_ZS_RECT>& rects)
{
    _ZS_RECT bounds = rects.front();
    for (const _ZS_RECT& r : rects)
        bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                  std::max(bounds.bottom, r.bottom)};
    return bounds;
}

// A box brought inside the bounds, so that what was read inside the region never reaches past the request: the
// formatter clips a zone to the shape it asked for, and a letter poking out of its zone would not count as its.
_ZS_RECT ClampInto(const _ZS_RECT& box, const _ZS_RECT& bounds)
{
    const auto x = [&](int32_t v) { return std::clamp(v, bounds.left, bounds.right); };
    const auto y = [&](int32_t v) { return std::clamp(v, bounds.top, bounds.bottom); };
    return {x(box.left), y(box.top), x(box.right), y(box.bottom)};
}

// The ink outside the zone's rectangles is taken away, so that a shape of several rectangles is read as drawn and
// not as its bounding box: a word whose centre lies in the shape cannot bring letters from the hole beside it,
// which belong to another zone.
void KeepInkOfShape(const PageBitmap& bitmap, const std::vector<_ZS_RECT>& rects, PixPtr& ink)
{
    if (rects.size() < 2)
        return;
    PixPtr kept(pixCreateTemplate(ink.get()));
    for (const _ZS_RECT& r : rects)
        if (const PixelBox p = ToPixels(bitmap, r); !p.Empty())
            pixRasterop(kept.get(), p.left, p.top, p.Width(), p.Height(), PIX_SRC, ink.get(), p.left, p.top);
    ink = std::move(kept);
}

// Only words whose centre lies in the zone's shape belong to it.
void KeepInside(const PageBitmap& bitmap, const std::vector<_ZS_RECT>& rects, std::vector<RecZone>& zones)
{
    std::vector<PixelBox> parts;
    parts.reserve(rects.size());
    for (const _ZS_RECT& r : rects)
        parts.push_back(ToPixels(bitmap, r));
    for (RecZone& zone : zones)
        for (RecLine& line : zone.lines)
            std::erase_if(line.words,
                          [&](const RecWord& word)
                          {
                              return std::none_of(parts.begin(), parts.end(),
                                                  [&](const PixelBox& p)
                                                  { return p.Holds(word.box.CentreX(), word.box.CentreY()); });
                          });
    for (RecZone& zone : zones)
        std::erase_if(zone.lines, [](const RecLine& line) { return line.words.empty(); });
    std::erase_if(zones, [](const RecZone& z) { return z.kind != ZoneKind::Graphic && z.lines.empty(); });
}

uint16_t Twips16(const PageBitmap& bitmap, int pixels)
{
    return static_cast<uint16_t>(std::clamp<int32_t>(bitmap.Twips(pixels), 0, UINT16_MAX));
}

_ZS_PFONT FontRecord(const PageBitmap& bitmap, const RecFont& font)
{
    _ZS_PFONT record;
    record.style = static_cast<int8_t>(font.style);
    record.highLetterNumber = static_cast<uint16_t>(std::min(font.highCount, int{UINT16_MAX}));
    record.highLetterSize = Twips16(bitmap, font.highSize);
    record.lowLetterNumber = static_cast<uint16_t>(std::min(font.lowCount, int{UINT16_MAX}));
    record.lowLetterSize = Twips16(bitmap, font.lowSize);
    record.width = static_cast<int16_t>(std::min<int32_t>(bitmap.Twips(font.pitch), INT16_MAX));
    record.slant = font.italic ? 2 : 0;
    record.boldness = font.bold ? 1 : 0;
    if (font.dropCapital)
        record.subSuperScript = L_SU_DROPCAP;
    else if (font.position != ScriptPosition::Normal)
        record.subSuperScript = font.position == ScriptPosition::Super ? L_SU_SUPERSCRIPT : L_SU_SUBSCRIPT;
    record.underline = font.underline ? 1 : 0;
    record.strikethrough = font.strikethrough ? 1 : 0;
    return record;
}

TextLine LineInTwips(const PageBitmap& bitmap, const RecLine& line, const _ZS_RECT& bounds)
{
    TextLine out;
    const _ZS_RECT lb = ClampInto(ToTwips(bitmap, line.box), bounds);
    out.top = lb.top;
    out.bottom = lb.bottom;
    out.baseline = bitmap.Twips(line.baseline);
    for (const RecWord& word : line.words)
    {
        TextWord w;
        w.box = ClampInto(ToTwips(bitmap, word.box), bounds);
        w.leaderBefore = word.leaderBefore;
        w.attached = word.attached;
        for (const RecLetter& letter : word.letters)
            for (const char16_t unit : letter.code)
            {
                _ZS_LETTER record;
                record.code = unit;
                const _ZS_RECT box = ClampInto(ToTwips(bitmap, letter.box), bounds);
                record.left = box.left;
                record.top = box.top;
                record.right = box.right;
                record.bottom = box.bottom;
                // A drop capital stands on a baseline of its own, lines below the first line's.
                const int baselineY = word.look.dropCapital ? letter.box.bottom : line.BaselineAt(letter.box.CentreX());
                const int32_t baseline = bitmap.Twips(baselineY) - record.top;
                record.baseline = static_cast<int16_t>(std::clamp<int32_t>(baseline, INT16_MIN, INT16_MAX));
                record.font = static_cast<uint32_t>(word.look.font);
                w.letters.push_back(record);
            }
        out.words.push_back(std::move(w));
    }
    return out;
}

TwipsGrid GridInTwips(const PageBitmap& bitmap, const Grid& grid)
{
    TwipsGrid out;
    for (const int y : grid.rows)
        out.rows.push_back(bitmap.Twips(y));
    for (const int x : grid.cols)
        out.cols.push_back(bitmap.Twips(x));
    out.cells = grid.cells;
    out.ruledDown = grid.ruledDown;
    out.topRuled = grid.topRuled;
    return out;
}

bool Inside(const _ZS_RECT& box, const TextWord& word)
{
    const int32_t x = (word.box.left + word.box.right) / 2;
    const int32_t y = (word.box.top + word.box.bottom) / 2;
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

_ZS_RECT Cover(const _ZS_RECT& box, const _ZS_RECT& part)
{
    if (box.right <= box.left)
        return part;
    return {std::min(box.left, part.left), std::min(box.top, part.top), std::max(box.right, part.right),
            std::max(box.bottom, part.bottom)};
}

// The box grown over every word and letter of the lines: a zone holds the letters written into it, a descender
// or an accent standing out of its word's box included.
_ZS_RECT LinesBox(const std::vector<TextLine>& lines, _ZS_RECT box)
{
    for (const TextLine& line : lines)
        for (const TextWord& w : line.words)
        {
            box = Cover(box, w.box);
            for (const _ZS_LETTER& l : w.letters)
                if (l.right > l.left && l.bottom > l.top)
                    box = Cover(box, {l.left, l.top, l.right, l.bottom});
        }
    return box;
}

// The words of the text zones inside the grid, taken out of them line by line.
std::vector<TextLine> TakeWords(std::vector<OutZone>& zones, const _ZS_RECT& box)
{
    std::vector<TextLine> taken;
    for (OutZone& zone : zones)
    {
        if (zone.type == L_ZT_GRAPHIC || zone.grid)
            continue;
        for (TextLine& line : zone.lines)
        {
            TextLine part = line;
            part.words.clear();
            std::erase_if(line.words,
                          [&](const TextWord& w)
                          {
                              if (!Inside(box, w))
                                  return false;
                              part.words.push_back(w);
                              return true;
                          });
            if (!part.words.empty())
                taken.push_back(std::move(part));
        }
        std::erase_if(zone.lines, [](const TextLine& l) { return l.words.empty(); });
        // What is left of the zone is as large as its lines: a heading that the engine read in one block with the
        // table's words does not cover the table.
        if (!zone.lines.empty())
            zone.box = LinesBox(zone.lines, {});
    }
    std::erase_if(zones, [](const OutZone& z) { return z.type != L_ZT_GRAPHIC && z.lines.empty(); });
    return taken;
}

void BuildTables(const PageBitmap& bitmap, const ZoneRequest& request, const Rules& rules, std::vector<OutZone>& zones)
{
    if (request.type == L_ZT_TABLE)
    {
        std::vector<TextLine> all;
        for (OutZone& zone : zones)
            all.insert(all.end(), zone.lines.begin(), zone.lines.end());
        const _ZS_RECT requestBox = ToTwips(bitmap, Bounds(bitmap, request.rects));
        OutZone table;
        table.type = L_ZT_TABLE;
        table.grid = rules.grids.empty() ? SingleCell(all, requestBox) : GridInTwips(bitmap, rules.grids.front());
        table.lines = SplitIntoCells(all, *table.grid);
        table.box = LinesBox(table.lines, table.grid->Box());
        zones = {std::move(table)};
        return;
    }
    if (request.type != L_ZT_AUTO)
        return;
    for (const Grid& grid : rules.grids)
    {
        OutZone table;
        table.type = L_ZT_TABLE;
        table.grid = GridInTwips(bitmap, grid);
        table.lines = SplitIntoCells(TakeWords(zones, table.grid->Box()), *table.grid);
        table.box = LinesBox(table.lines, table.grid->Box());
        zones.push_back(std::move(table));
    }
}

// Each zone's letters measured, its bullets and script positions read, the rules that underline or strike
// through its words taken out of the rules, and what lies outside the request's shape dropped.
void DescribeZones(const PageBitmap& bitmap, const ZoneRequest& request, const std::vector<PixelBox>& bullets,
                   Rules& rules, std::vector<RecZone>& found)
{
    for (RecZone& zone : found)
        MeasureZone(rules.ink.get(), zone);
    PlaceBullets(bullets, bitmap.dpi, found);
    for (RecZone& zone : found)
    {
        ReadBullets(rules.ink.get(), zone);
        ReadScriptPositions(zone);
    }
    ReadTextRules(rules.lines, found);
    KeepInside(bitmap, request.rects, found);
}

// The zones found, in twips and within the request's bounds; a zone with lines is as large as its lines.
void AddZonesInTwips(const PageBitmap& bitmap, const ZoneRequest& request, const PixelBox& region,
                     const std::vector<RecZone>& found, PageResult& result)
{
    const int32_t textType = request.type == L_ZT_TEXT_ALT ? L_ZT_TEXT_ALT : L_ZT_TEXT;
    const _ZS_RECT bounds = RequestBounds(request.rects);
    for (const RecZone& zone : found)
    {
        OutZone out;
        out.type = zone.kind == ZoneKind::Graphic ? L_ZT_GRAPHIC : textType;
        out.box = ClampInto(ToTwips(bitmap, Intersection(zone.box, region)), bounds);
        for (const RecLine& line : zone.lines)
            out.lines.push_back(LineInTwips(bitmap, line, bounds));
        if (!out.lines.empty())
            out.box = LinesBox(out.lines, {});
        result.zones.push_back(std::move(out));
    }
}

void AddRulesInTwips(const PageBitmap& bitmap, const Rules& rules, PageResult& result)
{
    for (const RuleLine& r : rules.lines)
        result.ruleLines.push_back({{bitmap.Twips(r.x1), bitmap.Twips(r.y1)},
                                    {bitmap.Twips(r.x2), bitmap.Twips(r.y2)},
                                    bitmap.Twips(r.width)});
    for (const PixelBox& frame : rules.frames)
        result.frames.push_back(ToTwips(bitmap, frame));
}

// The rules drawing a table may stand this far outside the zone that the user drew around its text (1/20 inch).
constexpr int TABLE_MARGIN_PER_INCH = 20;
} // namespace

ZoneInk PrepareZone(const PageBitmap& bitmap, const ZoneRequest& request)
{
    ZoneInk ink;
    ink.region = Bounds(bitmap, request.rects);
    if (ink.region.Empty())
        return ink;
    ink.rules = FindRules(bitmap.binary.get(), ink.region, bitmap.dpi);
    KeepInkOfShape(bitmap, request.rects, ink.rules.ink);
    const std::vector<PixelBox> pieces = PieceBoxesIn(ink.rules.ink.get(), ink.region);
    ink.leaders = TakeLeaders(ink.rules.ink.get(), pieces, bitmap.dpi);
    ink.bullets = TakeBullets(ink.rules.ink.get(), ink.region, pieces, bitmap.dpi);
    ink.layout = request.type == L_ZT_AUTO ? Layout::FindZones : Layout::OneBlock;
    return ink;
}

void CompleteZone(tesseract::TessBaseAPI& engine, const PageBitmap& bitmap, const ZoneRequest& request, ZoneInk& ink,
                  std::vector<RecZone> found, PageResult& result)
{
    ReturnBulletInk(ink.rules.ink.get(), bitmap.binary.get(), ink.bullets);
    JoinStrayMarks(found);
    if (ink.layout == Layout::FindZones)
    {
        const PixPtr ruleInk(pixSubtract(nullptr, bitmap.binary.get(), ink.rules.ink.get()));
        ReadShadedRows(engine, bitmap.binary.get(), ink.rules, bitmap.dpi, found);
        CompletePictures(bitmap, ink.region, ruleInk.get(), found);
        ReadUnreadInk(engine, ink.rules, bitmap.dpi, ink.region, ink.leaders, found);
    }
    PlaceLeaders(ink.leaders, found);
    AddDropCapitals(engine, ink.rules.ink.get(), bitmap.dpi, found);
    DescribeZones(bitmap, request, ink.bullets, ink.rules, found);
    if (ink.layout == Layout::FindZones)
        JoinZones(ink.rules, found);
    for (const RecFont& font : AssignFonts(found))
        result.fonts.push_back(FontRecord(bitmap, font));
    AddZonesInTwips(bitmap, request, ink.region, found, result);
    BuildTables(bitmap, request, ink.rules, result.zones);
    AddRulesInTwips(bitmap, ink.rules, result);
}

QuibResult RecognizeZone(tesseract::TessBaseAPI& engine, const PageBitmap& bitmap, const ZoneRequest& request,
                         QuibProgressCallback progress, PageResult& result)
{
    ZoneInk ink = PrepareZone(bitmap, request);
    if (ink.region.Empty())
        return QUIB_OK;
    std::vector<RecZone> found;
    if (const QuibResult read =
            ReadRegion(engine, ink.rules.ink.get(), bitmap.dpi, ink.region, ink.layout, progress, found);
        read != QUIB_OK)
        return read;
    CompleteZone(engine, bitmap, request, ink, std::move(found), result);
    return QUIB_OK;
}

std::optional<TwipsGrid> FindTableGrid(const PageBitmap& bitmap, const _ZS_RECT& box)
{
    const PixelBox region = ToPixels(bitmap, box);
    if (region.Empty())
        return std::nullopt;
    const int margin = bitmap.dpi / TABLE_MARGIN_PER_INCH;
    const PixelBox grown =
        Intersection({region.left - margin, region.top - margin, region.right + margin, region.bottom + margin},
                     {0, 0, bitmap.width, bitmap.height});
    Rules rules = FindRules(bitmap.binary.get(), grown, bitmap.dpi);
    if (rules.grids.empty())
        return std::nullopt;
    return GridInTwips(bitmap, rules.grids.front());
}

} // namespace quib
