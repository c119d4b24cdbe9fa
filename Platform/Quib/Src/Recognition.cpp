// One zone's recognition: rules are found and taken out of the ink, the engine reads what is left, the words
// are measured and given fonts, and ruled tables become table zones whose lines are split at the cell borders.
#include "Recognition.h"

#include "Bullets.h"
#include "DropCapitals.h"
#include "Fonts.h"
#include "Leaders.h"
#include "Measure.h"
#include "Pictures.h"
#include "Reader.h"
#include "RuleLines.h"
#include "Scripts.h"
#include "TextRules.h"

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

TextLine LineInTwips(const PageBitmap& bitmap, const RecLine& line)
{
    TextLine out;
    const PixelBox& lb = line.box;
    out.top = bitmap.Twips(lb.top);
    out.bottom = bitmap.Twips(lb.bottom);
    out.baseline = bitmap.Twips(line.baseline);
    for (const RecWord& word : line.words)
    {
        TextWord w;
        w.box = ToTwips(bitmap, word.box);
        w.leaderBefore = word.leaderBefore;
        w.attached = word.attached;
        for (const RecLetter& letter : word.letters)
            for (const char16_t unit : letter.code)
            {
                _ZS_LETTER record;
                record.code = unit;
                record.left = bitmap.Twips(letter.box.left);
                record.top = bitmap.Twips(letter.box.top);
                record.right = bitmap.Twips(letter.box.right);
                record.bottom = bitmap.Twips(letter.box.bottom);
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
    return out;
}

bool Inside(const _ZS_RECT& box, const TextWord& word)
{
    const int32_t x = (word.box.left + word.box.right) / 2;
    const int32_t y = (word.box.top + word.box.bottom) / 2;
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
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
    }
    std::erase_if(zones, [](const OutZone& z) { return z.type != L_ZT_GRAPHIC && z.lines.empty(); });
    return taken;
}

_ZS_RECT LinesBox(const std::vector<TextLine>& lines, _ZS_RECT box)
{
    for (const TextLine& line : lines)
        for (const TextWord& w : line.words)
            box = box.right <= box.left
                      ? w.box
                      : _ZS_RECT{std::min(box.left, w.box.left), std::min(box.top, w.box.top),
                                 std::max(box.right, w.box.right), std::max(box.bottom, w.box.bottom)};
    return box;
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
        table.box = table.grid->Box();
        table.lines = SplitIntoCells(TakeWords(zones, table.box), *table.grid);
        zones.push_back(std::move(table));
    }
}

} // namespace

QuibResult RecognizeZone(tesseract::TessBaseAPI& engine, const PageBitmap& bitmap, const ZoneRequest& request,
                         QuibProgressCallback progress, PageResult& result)
{
    const PixelBox region = Bounds(bitmap, request.rects);
    if (region.Empty())
        return QUIB_OK;
    Rules rules = FindRules(bitmap.binary.get(), region, bitmap.dpi);
    const std::vector<Leader> leaders = TakeLeaders(rules.ink.get(), region, bitmap.dpi);
    std::vector<RecZone> found;
    const Layout layout = request.type == L_ZT_AUTO ? Layout::FindZones : Layout::OneBlock;
    if (const QuibResult read = ReadRegion(engine, rules.ink.get(), bitmap.dpi, region, layout, progress, found);
        read != QUIB_OK)
        return read;
    if (layout == Layout::FindZones)
        CompletePictures(ToneAreas(bitmap, region), found);
    PlaceLeaders(leaders, found);
    AddDropCapitals(engine, rules.ink.get(), bitmap.dpi, found);
    for (RecZone& zone : found)
    {
        MeasureZone(rules.ink.get(), zone);
        ReadBullets(rules.ink.get(), zone);
        ReadScriptPositions(zone);
    }
    ReadTextRules(rules.lines, found);
    KeepInside(bitmap, request.rects, found);
    for (const RecFont& font : AssignFonts(found))
        result.fonts.push_back(FontRecord(bitmap, font));

    const int32_t textType = request.type == L_ZT_TEXT_ALT ? L_ZT_TEXT_ALT : L_ZT_TEXT;
    for (const RecZone& zone : found)
    {
        OutZone out;
        out.type = zone.kind == ZoneKind::Graphic ? L_ZT_GRAPHIC : textType;
        out.box = ToTwips(bitmap, Intersection(zone.box, region));
        for (const RecLine& line : zone.lines)
            out.lines.push_back(LineInTwips(bitmap, line));
        if (!out.lines.empty())
            out.box = LinesBox(out.lines, {});
        result.zones.push_back(std::move(out));
    }
    BuildTables(bitmap, request, rules, result.zones);
    for (const RuleLine& r : rules.lines)
        result.ruleLines.push_back({{bitmap.Twips(r.x1), bitmap.Twips(r.y1)},
                                    {bitmap.Twips(r.x2), bitmap.Twips(r.y2)},
                                    bitmap.Twips(r.width)});
    for (const PixelBox& frame : rules.frames)
        result.frames.push_back(ToTwips(bitmap, frame));
    return QUIB_OK;
}

std::optional<TwipsGrid> FindTableGrid(const PageBitmap& bitmap, const _ZS_RECT& box)
{
    const PixelBox region = ToPixels(bitmap, box);
    if (region.Empty())
        return std::nullopt;
    // The rules drawing the table may stand just outside the zone that the user drew around its text.
    const int margin = bitmap.dpi / 20;
    const PixelBox grown =
        Intersection({region.left - margin, region.top - margin, region.right + margin, region.bottom + margin},
                     {0, 0, bitmap.width, bitmap.height});
    Rules rules = FindRules(bitmap.binary.get(), grown, bitmap.dpi);
    if (rules.grids.empty())
        return std::nullopt;
    return GridInTwips(bitmap, rules.grids.front());
}

} // namespace quib
