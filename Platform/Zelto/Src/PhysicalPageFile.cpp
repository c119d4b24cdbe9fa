// Writing the physical half of a page file. Documented keys first; the store's own keys only where a value
// differs from what loading would assume, so that a plain recognised page stays plain.
#include "PhysicalPageFile.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace Zelto
{
namespace
{

using nlohmann::json;

// Turns a PPage into the JSON of the "physical" key. An initialiser registers the writer together
// with the reading and checking functions; WritePhysicalHalf then finds the page and builds the
// JSON with a helper for each kind, using PageFileWriter for shapes, lines and borders. Many
// values equal to a default are left out, so a default here and the fallback in the reading code
// have to change together. Letters name their fonts by place in the font list, which ties those
// two arrays to each other.
const bool registered = []
{
    RegisterPageFileHalf({"physical", 0, WritePhysicalHalf, ReadPhysicalHalf, CheckRecognisedLetters});
    return true;
}();

bool IsSingleRect(const Shape& shape)
{
    // An empty shape fails this test as well, so WriteBoxShape writes its "rects" as an empty
    // list; without the key the reader would give it its box as a rectangle.
    return shape.rects.size() == 1 && shape.rects[0] == shape.boundingBox;
}

// "rect" always; "rects" when the shape is more than its box.
void WriteBoxShape(json& out, const Shape& shape)
{
    out["rect"] = PageFileWriter::Rect(shape.boundingBox);
    if (!IsSingleRect(shape))
        out["rects"] = PageFileWriter::ShapeRects(shape);
}

// "rects" always; "box" when it is not the rectangles' union, and for an empty shape, which the format's
// readers would otherwise refuse.
void WriteRectsShape(json& out, const Shape& shape)
{
    out["rects"] = PageFileWriter::ShapeRects(shape);
    if (shape.rects.empty() || shape.boundingBox != UnionOf(shape.rects))
        out["box"] = PageFileWriter::Rect(shape.boundingBox);
}

template <class Value>
void WriteUnlessDefault(json& out, const char* key, Value value, Value fallback)
{
    if (value != fallback)
        out[key] = value;
}

void WriteLink(json& out, const char* key, const _ZS_OBJID& link, const PageFileWriter& writer)
{
    // Written even when the link is null or its object has gone, because the reader takes a
    // missing "image" to mean the page's first image.
    out[key] = writer.Id(LiveLink(link));
}

json Point(const _ZS_POINT& point)
{
    return json::array({point.x, point.y});
}

// A name the page file's folder holds is written relative to it.
std::string FileNameForPage(const PImage& image)
{
    const std::filesystem::path name(image.fileName);
    if (!name.is_absolute() || image.page == nullptr || image.page->fileName.empty())
        return image.fileName;
    const auto folder = std::filesystem::path(image.page->fileName).parent_path();
    // Both sides are normalised so that . and .. steps do not spoil the comparison; the disk is
    // not consulted. For a page in /docs, /docs/img/a.png becomes img/a.png, while /other/a.png
    // would become ../other/a.png and so keeps its full name.
    const auto relative = name.lexically_normal().lexically_relative(folder.lexically_normal());
    if (relative.empty() || *relative.begin() == "..")
        return image.fileName;
    // Gives forward slashes on every platform, so the name reads the same on each.
    return relative.generic_string();
}

json Image(const PImage& image)
{
    json out{{"file", FileNameForPage(image)},
             {"page", image.pageNumber},
             {"dpi", image.info.resolution},
             {"id", image.id.localId}};
    WriteUnlessDefault(out, "appPageId", image.appPageId, -1);
    return out;
}

json Font(const PFont& font)
{
    const _ZS_PFONT& r = font.record;
    // A fresh record supplies the values that need no key. ReadFont has to fall back to the same
    // ones.
    const _ZS_PFONT d{};
    json out{{"id", font.id.localId}};
    WriteUnlessDefault<int>(out, "style", r.style, d.style);
    WriteUnlessDefault<int>(out, "highLetterNumber", r.highLetterNumber, d.highLetterNumber);
    WriteUnlessDefault<int>(out, "highLetterSize", r.highLetterSize, d.highLetterSize);
    WriteUnlessDefault<int>(out, "lowLetterNumber", r.lowLetterNumber, d.lowLetterNumber);
    WriteUnlessDefault<int>(out, "lowLetterSize", r.lowLetterSize, d.lowLetterSize);
    WriteUnlessDefault<int>(out, "width", r.width, d.width);
    WriteUnlessDefault<int>(out, "slant", r.slant, d.slant);
    WriteUnlessDefault<int>(out, "boldness", r.boldness, d.boldness);
    WriteUnlessDefault(out, "underline", r.underline, d.underline);
    WriteUnlessDefault(out, "strikethrough", r.strikethrough, d.strikethrough);
    WriteUnlessDefault<int>(out, "smallCaps", r.smallCaps, d.smallCaps);
    WriteUnlessDefault(out, "subSuperScript", r.subSuperScript, d.subSuperScript);
    WriteUnlessDefault(out, "invertedText", r.invertedText, d.invertedText);
    WriteUnlessDefault(out, "language", r.language, d.language);
    WriteUnlessDefault(out, "foregroundColor", r.foregroundColor, d.foregroundColor);
    WriteUnlessDefault(out, "backgroundColor", r.backgroundColor, d.backgroundColor);
    return out;
}

// Letters name fonts by position from 1; a key that names no font of the page is written as none.
json Letters(const PPage& page)
{
    // Maps a font's local id to its place in the list. With fonts 7 and 12, a letter holding 12 is
    // written with 2 and one holding 9 with 0, which the reader turns back into no font.
    std::map<uint32_t, int32_t> positionOfKey;
    for (size_t i = 0; i < page.fonts.Size(); ++i)
        positionOfKey[page.fonts.At(i)->id.localId] = static_cast<int32_t>(i + 1);
    json out = json::array();
    for (const _ZS_LETTER& l : page.letters)
    {
        const auto position = positionOfKey.find(l.font);
        json letter{l.code,
                    l.left,
                    l.top,
                    l.right,
                    l.bottom,
                    l.baseline,
                    position != positionOfKey.end() ? position->second : 0,
                    l.makeUp};
        // The reader takes 8 or 12 numbers and nothing between, so one non-zero value brings all
        // four.
        if (l.alt1 != 0 || l.alt2 != 0 || l.susp1 != 0 || l.susp2 != 0)
            for (const int extra : {int{l.alt1}, int{l.alt2}, int{l.susp1}, int{l.susp2}})
                letter.push_back(extra);
        out.push_back(std::move(letter));
    }
    return out;
}

json Lines(const std::vector<_ZS_LINEATTR>& lines)
{
    json out = json::array();
    for (const _ZS_LINEATTR& line : lines)
        out.push_back(PageFileWriter::Line(line));
    return out;
}

json Cell(PTable& table, const PCell& cell)
{
    json out{
        {"rows", {cell.rows.low, cell.rows.high}}, {"cols", {cell.cols.low, cell.cols.high}}, {"id", cell.id.localId}};
    WriteBoxShape(out, cell.shape);
    // Ranges are inclusive, so the far edges lie at high + 1: a cell over rows 1 to 2 of column 0
    // has its top at Horizontal(1, 0), bottom at Horizontal(3, 0), left at Vertical(1, 0) and
    // right at Vertical(1, 1). One piece stands for each side; pieces that differ along a side are
    // kept by the edge lists of Table.
    const _ZS_BORDER border{
        table.Horizontal(cell.rows.low, cell.cols.low), table.Horizontal(cell.rows.high + 1, cell.cols.low),
        table.Vertical(cell.rows.low, cell.cols.low), table.Vertical(cell.rows.low, cell.cols.high + 1)};
    if (border != _ZS_BORDER{})
        out["border"] = PageFileWriter::Border(border);
    WriteUnlessDefault(out, "background", cell.backgroundColor, L_COLOR_DEFAULT_BACKGROUND);
    return out;
}

json Table(PTable& table)
{
    json out{{"rows", table.heights}, {"cols", table.widths}, {"id", table.id.localId}, {"cells", json::array()}};
    WriteBoxShape(out, table.shape);
    WriteUnlessDefault(out, "type", table.tableType, 0);
    for (Object* cell : table.cells.Items())
        out["cells"].push_back(Cell(table, static_cast<const PCell&>(*cell)));
    // Every edge, since a cell's border tells only its own outer edges.
    const auto drawn = [](const _ZS_LINEATTR& line) { return line != _ZS_LINEATTR{}; };
    // The two lists go out together or not at all. The reader applies them after the cells'
    // borders, so they have the last word.
    if (std::any_of(table.horizontal.begin(), table.horizontal.end(), drawn) ||
        std::any_of(table.vertical.begin(), table.vertical.end(), drawn))
    {
        out["horizontalLines"] = Lines(table.horizontal);
        out["verticalLines"] = Lines(table.vertical);
    }
    return out;
}

json Zone(const PZone& zone, const PageFileWriter& writer)
{
    json out{{"type", zone.type}, {"id", zone.id.localId}};
    // Text and table zones carry the key even when the range is empty, because the reader refuses
    // them without it.
    if (zone.type == L_ZT_TEXT || zone.type == L_ZT_TABLE || zone.range != _ZS_RANGE{})
        out["range"] = {zone.range.low, zone.range.high};
    WriteRectsShape(out, zone.shape);
    WriteUnlessDefault(out, "background", zone.backgroundColor, L_COLOR_DEFAULT_BACKGROUND);
    // The braces give the constant the type int32_t, so that the template can deduce a single
    // Value from both arguments.
    WriteUnlessDefault(out, "origin", zone.origin, int32_t{L_ZO_RECOGNITION});
    WriteUnlessDefault(out, "contents", zone.contents, int32_t{L_ZC_DEFAULT});
    WriteUnlessDefault(out, "language", zone.language, 0);
    WriteUnlessDefault(out, "appZoneId", zone.appZoneId, -1);
    WriteLink(out, "image", zone.image, writer);
    WriteLink(out, "area", zone.area, writer);
    if (zone.table.Size() > 0)
        out["table"] = Table(static_cast<PTable&>(*zone.table.At(0)));
    return out;
}

json Word(const WordRecord& word)
{
    json out{{"range", {word.range.low, word.range.high}}, {"id", word.localId}};
    WriteBoxShape(out, word.ShapeOf());
    WriteUnlessDefault(out, "flags", word.flags, 0U);
    // The pointer may be null for a word without alternatives, so it is tested before the list is
    // looked at.
    if (const auto* alternatives = word.Alternatives(); alternatives != nullptr && !alternatives->empty())
    {
        json list = json::array();
        for (const std::u16string& alternative : *alternatives)
            list.push_back(PageFileWriter::Text(alternative));
        out["alternatives"] = std::move(list);
    }
    return out;
}

json RuleLine(const PRuleLine& line)
{
    json out{{"start", Point(line.start)},
             {"end", Point(line.end)},
             {"line", PageFileWriter::Line(line.line)},
             {"id", line.id.localId}};
    // One moved end brings both keys; when neither differs, the reader takes the original ends
    // from start and end.
    if (line.origStart != line.start || line.origEnd != line.end)
    {
        out["origStart"] = Point(line.origStart);
        out["origEnd"] = Point(line.origEnd);
    }
    WriteUnlessDefault(out, "status", line.status, 0U);
    return out;
}

json Frame(const PFrame& frame)
{
    json out{{"border", PageFileWriter::Border(frame.border)}, {"id", frame.id.localId}};
    WriteBoxShape(out, frame.shape);
    WriteUnlessDefault(out, "background", frame.backgroundColor, L_COLOR_DEFAULT_BACKGROUND);
    WriteUnlessDefault(out, "type", frame.frameType, 0);
    if (frame.frames.Size() > 0)
    {
        out["frames"] = json::array();
        // Recursion follows the nesting; the reader refuses frames nested deeper than
        // MAX_FRAME_NESTING.
        for (Object* nested : frame.frames.Items())
            out["frames"].push_back(Frame(static_cast<const PFrame&>(*nested)));
    }
    return out;
}

template <class Kind, class Fn>
json Each(const ChildList& list, Fn&& fn)
{
    // An empty list gives [] and not a missing key, since "fonts" and "zones" are keys the reader
    // requires.
    json out = json::array();
    for (Object* child : list.Items())
        out.push_back(fn(static_cast<const Kind&>(*child)));
    return out;
}

} // namespace

_ZS_RECT UnionOf(const std::vector<_ZS_RECT>& rects)
{
    if (rects.empty())
        return {};
    // Starting from the first rectangle, not from zeros, keeps the origin out: a lone rectangle
    // from 100 to 200 would otherwise get a box from 0.
    _ZS_RECT box = rects.front();
    for (const _ZS_RECT& rect : rects)
    {
        box.left = std::min(box.left, rect.left);
        box.top = std::min(box.top, rect.top);
        box.right = std::max(box.right, rect.right);
        box.bottom = std::max(box.bottom, rect.bottom);
    }
    return box;
}

void WritePhysicalHalf(PageHeader& header, json& half, PageFileWriter& writer)
{
    // Without a page, half is left as the caller passed it.
    PPage* page = PhysicalPageOf(header);
    if (page == nullptr)
        return;
    half = json{{"id", page->id.localId}, {"size", {page->size.width, page->size.height}}};
    // The order top, bottom, right, left has to stay: the reader fills _ZS_MARGIN by position.
    if (page->margin != _ZS_MARGIN{})
        half["margin"] = {page->margin.top, page->margin.bottom, page->margin.right, page->margin.left};
    // The first image has its own key and the rest go to "moreImages" in list order. The reader
    // takes them in that sequence, so the first image, to which zones link by default, stays
    // first.
    const auto& images = page->images.Items();
    if (!images.empty())
        half["image"] = Image(static_cast<const PImage&>(*images.front()));
    if (images.size() > 1)
    {
        half["moreImages"] = json::array();
        for (size_t i = 1; i < images.size(); ++i)
            half["moreImages"].push_back(Image(static_cast<const PImage&>(*images[i])));
    }
    half["fonts"] = Each<PFont>(page->fonts, Font);
    half["letters"] = Letters(*page);
    half["zones"] = Each<PZone>(page->zones, [&](const PZone& zone) { return Zone(zone, writer); });
    if (page->words.Size() > 0)
    {
        json words = json::array();
        for (const WordRecord& word : page->words.Items())
            words.push_back(Word(word));
        half["words"] = std::move(words);
    }
    if (page->ruleLines.Size() > 0)
        half["ruleLines"] = Each<PRuleLine>(page->ruleLines, RuleLine);
    if (page->frames.Size() > 0)
        half["frames"] = Each<PFrame>(page->frames, Frame);
}

} // namespace Zelto
