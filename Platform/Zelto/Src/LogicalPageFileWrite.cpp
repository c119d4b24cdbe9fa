// Writing the logical half of a page file: every logical object with its stored id, so that links between
// objects (group members, anchors, styles, fonts) read back as they were, and the letters' run attributes as
// stretches of equal letters.
#include "LogicalPageFile.h"

namespace Zelto
{
namespace
{

using nlohmann::json;

// Registers the two functions under "logical" while static objects are initialised, before any
// code asks for the half. The variable is there only to make the lambda run; its value is not
// used.
const bool registered = []
{
    RegisterPageFileHalf({"logical", 1, WriteLogicalHalf, ReadLogicalHalf});
    return true;
}();

// ---- Values --------------------------------------------------------------------------------------------------

json ShapeOut(const Shape& shape)
{
    // Each inner pair starts with a string, so nlohmann::json builds an object with two fields
    // here. The rectangles go out beside the box because the reader takes both from the file.
    return json{{"box", PageFileWriter::Rect(shape.boundingBox)}, {"rects", PageFileWriter::ShapeRects(shape)}};
}

// Written as bare numbers without names, so the position is the only thing that tells a field.
// CharFormat in the reader takes the ten back in this order, for styles and for letter runs.
json CharFormatOut(const _ZS_CHARFORMAT& f)
{
    return json::array({f.set, f.fontSize, f.fontStyle, f.underline, f.strikeThrough, f.subSuperScript,
                        f.foregroundColor, f.backgroundColor, f.language, f.charSpacing});
}

// The set mask is kept out of "values" because the reader takes those 23 numbers as signed. Their
// order is repeated in ParaFormatIn, and both have to change together.
json ParaFormatOut(const ParaFormat& format)
{
    const _ZS_PARAFORMAT& f = format.record;
    json tabs = json::array();
    for (const _ZS_TABSTOP& tab : format.tabs)
        tabs.push_back(json::array({tab.position, tab.alignment, tab.leadingChar}));
    return json{
        {"set", f.set},
        {"values", json::array({f.alignment,       f.firstLineIndent, f.leftIndent,   f.rightIndent, f.spaceBefore,
                                f.spaceAfter,      f.lineSpacingType, f.lineSpacing,  f.bulletChar,  f.bulletNumber,
                                f.bulletType,      f.bulletFormat,    f.bulletSpace,  f.bulletLevel, f.bulletRestart,
                                f.pagination,      f.keepWithNext,    f.keepTogether, f.dropCapType, f.sizeInLine,
                                f.dropCapDistance, f.charNumber,      f.dropCapExtra})},
        {"tabs", tabs}};
}

json RangeOut(const L_COUNTRANGE& range)
{
    return json::array({range.low, range.high});
}

// Gives four numbers in the order of the caller's choice, and that order differs: distances go out
// as top, bottom, left, right, but margins as top, bottom, right, left. The reader fills its
// records by position, so neither may be changed to look like the other.
json FourOut(int32_t a, int32_t b, int32_t c, int32_t d)
{
    return json::array({a, b, c, d});
}

// ---- Writing -------------------------------------------------------------------------------------------------

json ObjectOut(const Object& object, const PageFileWriter& writer);

// Calls ObjectOut for each child, which comes back here through Out for the lists of that child.
// The declaration above exists for this circle. The nested arrays carry the tree, so no object
// stores a link to its parent.
json ListOut(const ChildList& list, const PageFileWriter& writer)
{
    json out = json::array();
    for (const Object* child : list.Items())
        out.push_back(ObjectOut(*child, writer));
    return out;
}

// Writes the links whose object can still be found and drops the rest. Of three ids with the
// second one gone, two are written, so a position in the file's list need not be the position in
// memory.
json IdsOut(const IdList& list, const PageFileWriter& writer)
{
    json out = json::array();
    for (const _ZS_OBJID& id : list.Items())
        if (Find(id) != nullptr)
            out.push_back(writer.Id(id));
    return out;
}

json AnchorOut(const _ZS_ANCHOR& anchor, const PageFileWriter& writer)
{
    return json::array({anchor.type, writer.Id(anchor.id)});
}

// One Out for each kind, matched by an In in the reader that looks the fields up by name. The
// order of the assignments is therefore free, but the names and the order inside the arrays are
// not.
void Out(const LArea& a, json& out, const PageFileWriter& w)
{
    out["type"] = a.areaType;
    out["background"] = a.backgroundColor;
    out["shape"] = ShapeOut(a.shape);
    out["originalShape"] = ShapeOut(a.originalShape);
    out["distance"] = FourOut(a.distance.top, a.distance.bottom, a.distance.left, a.distance.right);
    out["anchor"] = AnchorOut(a.anchor, w);
    out["children"] = ListOut(a.paralikes, w);
}

void Out(const LColumn& c, json& out, const PageFileWriter& w)
{
    out["shape"] = ShapeOut(c.shape);
    out["originalShape"] = ShapeOut(c.originalShape);
    out["children"] = ListOut(c.arealikes, w);
}

void Out(const LMultiColumn& m, json& out, const PageFileWriter& w)
{
    out["shape"] = ShapeOut(m.shape);
    out["originalShape"] = ShapeOut(m.originalShape);
    out["children"] = ListOut(m.arealikes, w);
}

void Out(const LFramed& f, json& out, const PageFileWriter& w)
{
    out["shape"] = ShapeOut(f.shape);
    out["originalShape"] = ShapeOut(f.originalShape);
    out["border"] = PageFileWriter::Border(f.border);
    out["background"] = f.backgroundColor;
    out["distance"] = FourOut(f.distance.top, f.distance.bottom, f.distance.left, f.distance.right);
    out["anchor"] = AnchorOut(f.anchor, w);
    out["children"] = ListOut(f.arealikes, w);
}

void Out(const LRuleLine& r, json& out, const PageFileWriter& w)
{
    out["line"] = PageFileWriter::Line(r.line);
    out["position"] = FourOut(r.start.x, r.start.y, r.end.x, r.end.y);
    out["status"] = r.status;
    out["anchor"] = AnchorOut(r.anchor, w);
    out["physical"] = IdsOut(r.physicalRuleLines, w);
}

void Out(const LArticle& art, json& out, const PageFileWriter& w)
{
    out["children"] = ListOut(art.grouplikes, w);
}

// Child groups are written in full, members only as ids, since the member objects are written
// where they belong.
void Out(const LGroup& g, json& out, const PageFileWriter& w)
{
    out["groupType"] = g.groupType;
    out["level"] = g.level;
    out["children"] = ListOut(g.groups, w);
    out["members"] = IdsOut(g.members, w);
}

void Out(const LPara& p, json& out, const PageFileWriter& w)
{
    out["region"] = RangeOut(p.region);
    out["format"] = ParaFormatOut(p.format);
    out["originalFormat"] = ParaFormatOut(p.originalFormat);
    out["paraAttribute"] = w.Id(p.dParaAttr);
    out["paraStyle"] = w.Id(p.paraStyle);
    out["shape"] = ShapeOut(p.shape);
    out["textLines"] = ListOut(p.textLines, w);
    out["fieldCodes"] = ListOut(p.fieldCodes, w);
    out["crossRefs"] = ListOut(p.crossRefs, w);
}

void Out(const LTextLine& t, json& out, const PageFileWriter&)
{
    out["range"] = RangeOut(t.range);
    out["rect"] = PageFileWriter::Rect(t.rect);
}

void Out(const LFieldCode& fc, json& out, const PageFileWriter&)
{
    out["range"] = RangeOut(fc.range);
    out["fieldType"] = fc.fieldType;
}

void Out(const LCrossRef& cr, json& out, const PageFileWriter& w)
{
    out["range"] = RangeOut(cr.range);
    out["url"] = PageFileWriter::Text(cr.url);
    out["object"] = w.Id(cr.object);
}

void Out(const LFont& font, json& out, const PageFileWriter&)
{
    out["name"] = PageFileWriter::Text(font.attributes.name);
    out["family"] = font.attributes.family;
    out["pitch"] = font.attributes.pitch;
}

void Out(const LCharStyle& cs, json& out, const PageFileWriter& w)
{
    out["name"] = PageFileWriter::Text(cs.name);
    out["format"] = CharFormatOut(cs.format);
    out["font"] = w.Id(cs.font);
}

void Out(const LParaStyle& ps, json& out, const PageFileWriter& w)
{
    out["name"] = PageFileWriter::Text(ps.name);
    out["format"] = ParaFormatOut(ps.format);
    out["charStyle"] = w.Id(ps.charStyle);
}

void Out(const LTable& table, json& out, const PageFileWriter& w)
{
    out["shape"] = ShapeOut(table.shape);
    // Seven numbers, taken back by position in TableFields.
    out["values"] = json::array({table.tableType, table.render, table.alignment, table.leftIndent, table.rightIndent,
                                 table.spaceBefore, table.spaceAfter});
    out["heights"] = table.heights;
    out["widths"] = table.widths;
    // The edges go out in the order they are stored and with no count of their own; the reader
    // works out how many there have to be from the heights and widths.
    json horizontal = json::array();
    for (const _ZS_LINEATTR& line : table.horizontal)
        horizontal.push_back(PageFileWriter::Line(line));
    json vertical = json::array();
    for (const _ZS_LINEATTR& line : table.vertical)
        vertical.push_back(PageFileWriter::Line(line));
    out["horizontal"] = horizontal;
    out["vertical"] = vertical;
    out["children"] = ListOut(table.cells, w);
    out["physical"] = IdsOut(table.physicalTables, w);
}

void Out(const LCell& cell, json& out, const PageFileWriter& w)
{
    out["rows"] = RangeOut(cell.rows);
    out["cols"] = RangeOut(cell.cols);
    out["background"] = cell.backgroundColor;
    const _ZS_MARGIN& inner = cell.innerMargin;
    out["innerMargin"] = FourOut(inner.top, inner.bottom, inner.right, inner.left);
    out["values"] = json::array({cell.vertAlignment, cell.alignment, cell.leader, cell.cellType});
    out["format"] = PageFileWriter::Text(cell.format);
    out["children"] = ListOut(cell.paralikes, w);
}

void Out(const LPicture& pic, json& out, const PageFileWriter& w)
{
    // The image link passes through LiveLink before it becomes an id, unlike the other single ids
    // in these functions.
    out["image"] = w.Id(LiveLink(pic.image));
    out["imageShape"] = ShapeOut(pic.imageShape);
    out["shape"] = ShapeOut(pic.shape);
    out["values"] = json::array({pic.pictureType, pic.dpi, pic.pixelDepth, pic.embedded, pic.appPageId, pic.appZoneId,
                                 pic.alignment, pic.leftIndent, pic.rightIndent, pic.spaceBefore, pic.spaceAfter});
}

// Writes what every object has in common, the kind and the stored id, and adds the fields of its
// own class. Child in the reader needs both before it can make the object.
json ObjectOut(const Object& object, const PageFileWriter& writer)
{
    json out{{"kind", LogicalKindName(object.kind)}, {"id", object.id.localId}};
    // The lambda finds Out by ordinary lookup at this point, as argument-dependent lookup does not
    // reach into the unnamed namespace. Every overload therefore has to be declared above this
    // function.
    VisitLogical(object, [&](const auto& kind) { Out(kind, out, writer); });
    return out;
}

// The run attributes as stretches of equal letters; unformatted letters are left out.
json RunsOut(const LLogicalPage& page, const PageFileWriter& writer)
{
    json out = json::array();
    const LetterRuns& runs = page.letterRuns;
    // There is no step in the loop header because low jumps to the end of each stretch. For
    // letters with runs A A - - B, where - is a default run, the stretches are 0 to 2, 2 to 4 and
    // 4 to 5, and the output is [0, 2, A] and [4, 5, B].
    for (size_t low = 0; low < runs.Size();)
    {
        const LetterRun& run = runs.At(low);
        // Starting one past low makes every stretch at least one letter long. So the loop moves
        // on, and high is greater than low, as the reader demands.
        size_t high = low + 1;
        while (high < runs.Size() && runs.At(high) == run)
            ++high;
        // The whole run is compared with the default one, font and character style included, so a
        // letter with a plain format but a font of its own is still written.
        if (!(run == LetterRun{}))
            out.push_back(
                json::array({low, high, CharFormatOut(run.format), writer.Id(run.font), writer.Id(run.charStyle)}));
        low = high;
    }
    return out;
}

} // namespace

// Fills half from the first logical page of the header. Without one, half is left as it came, with
// no id and no lists. Object lists go through ListOut and the letters' attributes through RunsOut.
void WriteLogicalHalf(PageHeader& header, json& half, PageFileWriter& writer)
{
    if (header.logical.Size() == 0)
        return;
    const auto& page = static_cast<const LLogicalPage&>(*header.logical.At(0));
    half["id"] = page.id.localId;
    half["size"] = json::array({page.size.width, page.size.height});
    half["margin"] = FourOut(page.margin.top, page.margin.bottom, page.margin.right, page.margin.left);
    half["fonts"] = ListOut(page.fonts, writer);
    half["charStyles"] = ListOut(page.charStyles, writer);
    half["paraStyles"] = ListOut(page.paraStyles, writer);
    half["arealikes"] = ListOut(page.arealikes, writer);
    half["extraFrames"] = ListOut(page.extraFrames, writer);
    half["articles"] = ListOut(page.articles, writer);
    half["runs"] = RunsOut(page, writer);
}

namespace
{

// Names of the kinds in the file's lists.
struct KindName
{
    L_OBJTYPE kind;
    const char* name;
};
// The one table behind both lookups below. It has an entry for each kind that VisitLogical
// handles; a kind without one would be written with an empty name and refused on reading. These
// strings are stored in the files, so renaming one makes pages that hold the old name unreadable.
constexpr KindName KIND_NAMES[] = {
    {L_OT_LAREA, "area"},           {L_OT_LCOLUMN, "column"},       {L_OT_LMULTICOLUMN, "multiColumn"},
    {L_OT_LFRAMED, "frame"},        {L_OT_LRULELINE, "ruleLine"},   {L_OT_LARTICLE, "article"},
    {L_OT_LGROUP, "group"},         {L_OT_LPARA, "para"},           {L_OT_LTABLE, "table"},
    {L_OT_LPICTURE, "picture"},     {L_OT_LCELL, "cell"},           {L_OT_LTEXTLINE, "textLine"},
    {L_OT_LFIELDCODE, "fieldCode"}, {L_OT_LCROSSREF, "crossRef"},   {L_OT_LFONT, "font"},
    {L_OT_LCHARSTYLE, "charStyle"}, {L_OT_LPARASTYLE, "paraStyle"},
};

} // namespace

const char* LogicalKindName(L_OBJTYPE kind)
{
    for (const KindName& entry : KIND_NAMES)
        if (entry.kind == kind)
            return entry.name;
    return "";
}

// Compares whole names with case, so "Area" is not "area". An empty name matches no entry and
// gives L_OT_NONE as well, which Child in the reader then refuses.
L_OBJTYPE LogicalKindNamed(const std::string& name)
{
    for (const KindName& entry : KIND_NAMES)
        if (name == entry.name)
            return entry.kind;
    return L_OT_NONE;
}

} // namespace Zelto
