// The logical half of a page file: every logical object with its stored id, so that links between objects (group
// members, anchors, styles, fonts) read back as they were, and the letters' run attributes as stretches.
#include "LogicalKinds.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace Zelto
{
namespace
{

using nlohmann::json;

// Names of the kinds in the file's lists.
struct KindName
{
    L_OBJTYPE kind;
    const char* name;
};
// Used in both directions, by NameOf when writing and by KindNamed when reading, so a name is part
// of the stored format: after a change, files that hold the old name fail in Child. The page
// itself has no entry, since WriteLogicalHalf and Page handle it outside the lists.
constexpr KindName KIND_NAMES[] = {
    {L_OT_LAREA, "area"},           {L_OT_LCOLUMN, "column"},       {L_OT_LMULTICOLUMN, "multiColumn"},
    {L_OT_LFRAMED, "frame"},        {L_OT_LRULELINE, "ruleLine"},   {L_OT_LARTICLE, "article"},
    {L_OT_LGROUP, "group"},         {L_OT_LPARA, "para"},           {L_OT_LTABLE, "table"},
    {L_OT_LPICTURE, "picture"},     {L_OT_LCELL, "cell"},           {L_OT_LTEXTLINE, "textLine"},
    {L_OT_LFIELDCODE, "fieldCode"}, {L_OT_LCROSSREF, "crossRef"},   {L_OT_LFONT, "font"},
    {L_OT_LCHARSTYLE, "charStyle"}, {L_OT_LPARASTYLE, "paraStyle"},
};

const char* NameOf(L_OBJTYPE kind)
{
    for (const KindName& entry : KIND_NAMES)
        if (entry.kind == kind)
            return entry.name;
    return "";
}

// An unknown name gives L_OT_NONE instead of failing here, because the caller knows the key to
// report: no list allows L_OT_NONE, so Child fails with that key.
L_OBJTYPE KindNamed(const std::string& name)
{
    for (const KindName& entry : KIND_NAMES)
        if (name == entry.name)
            return entry.kind;
    return L_OT_NONE;
}

// Sub and At build the path that a failed read reports. The second tab of the first paragraph in
// the page's third layout object is logical.arealikes[2].children[0].format.tabs[1].
std::string Sub(const std::string& key, const char* name)
{
    return key + "." + name;
}

std::string At(const std::string& key, size_t index)
{
    return key + "[" + std::to_string(index) + "]";
}

// ---- Values --------------------------------------------------------------------------------------------------

json ShapeOut(const Shape& shape)
{
    // The box is stored beside the rectangles and not worked out from them on reading, so a
    // bounding box that differs from their union survives the round trip.
    return json{{"box", PageFileWriter::Rect(shape.boundingBox)}, {"rects", PageFileWriter::ShapeRects(shape)}};
}

// Ten numbers without names, so the position is the only key: CharFormat must read them in this
// same order. A field added in the middle would shift every later one.
json CharFormatOut(const _ZS_CHARFORMAT& f)
{
    return json::array({f.set, f.fontSize, f.fontStyle, f.underline, f.strikeThrough, f.subSuperScript,
                        f.foregroundColor, f.backgroundColor, f.language, f.charSpacing});
}

// The values are positional, as in CharFormatOut: index 0 is alignment, index 7 lineSpacing and
// index 15 pagination, and the pointer table in ParaFormatIn has to list the 23 members in the
// same order. The set field stands apart because it is unsigned, while the values are all read as
// int32_t.
json ParaFormatOut(const ParaFormat& format)
{
    const _ZS_PARAFORMAT& f = format.record;
    // Starts as an array because a default json is null, and a paragraph without tabs has to be
    // stored as [].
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

// The callers choose the order of the four, and it is not the same everywhere: distances go out as
// top, bottom, left, right, margins as top, bottom, right, left, and rule lines as start x, start
// y, end x, end y. The reader fills the structs by position, so each order has to match on both
// sides.
json FourOut(int32_t a, int32_t b, int32_t c, int32_t d)
{
    return json::array({a, b, c, d});
}

// ---- Writing -------------------------------------------------------------------------------------------------

json ObjectOut(const Object& object, const PageFileWriter& writer);

// ListOut, ObjectOut and FieldsOut call each other, which is why ObjectOut is declared ahead.
// Children are written inside their parent, in list order, so the nesting of the json is the
// object tree and needs no parent ids.
json ListOut(const ChildList& list, const PageFileWriter& writer)
{
    json out = json::array();
    for (const Object* child : list.Items())
        out.push_back(ObjectOut(*child, writer));
    return out;
}

// For links, as opposed to children: the objects are stored elsewhere and only their ids go here.
// An id that Find does not resolve is dropped, so a group with three members of which one is gone
// is stored with two.
json IdsOut(const IdList& list, const PageFileWriter& writer)
{
    json out = json::array();
    for (const _ZS_OBJID& id : list.Items())
        if (Find(id) != nullptr)
            out.push_back(writer.Id(id));
    return out;
}

// Unlike in IdsOut, the id goes to the writer without a Find, so the array has its two places in
// every case, which Anchor in the reader insists on.
json AnchorOut(const _ZS_ANCHOR& anchor, const PageFileWriter& writer)
{
    return json::array({anchor.type, writer.Id(anchor.id)});
}

// There is one branch for each of the 17 kinds in KIND_NAMES, and each has its counterpart in
// LogicalReader::Fields. Key names, array orders and number types must be changed in both
// together, since the reader looks fields up by name and refuses fixed arrays of another length.
// Objects held by this one go through ListOut, links to objects through IdsOut or Id.
void FieldsOut(const Object& object, json& out, const PageFileWriter& w)
{
    if (const auto* a = dynamic_cast<const LArea*>(&object))
    {
        out["type"] = a->areaType;
        out["background"] = a->backgroundColor;
        out["shape"] = ShapeOut(a->shape);
        out["originalShape"] = ShapeOut(a->originalShape);
        out["distance"] = FourOut(a->distance.top, a->distance.bottom, a->distance.left, a->distance.right);
        out["anchor"] = AnchorOut(a->anchor, w);
        out["children"] = ListOut(a->paralikes, w);
    }
    else if (const auto* c = dynamic_cast<const LColumn*>(&object))
    {
        out["shape"] = ShapeOut(c->shape);
        out["originalShape"] = ShapeOut(c->originalShape);
        out["children"] = ListOut(c->arealikes, w);
    }
    else if (const auto* m = dynamic_cast<const LMultiColumn*>(&object))
    {
        out["shape"] = ShapeOut(m->shape);
        out["originalShape"] = ShapeOut(m->originalShape);
        out["children"] = ListOut(m->arealikes, w);
    }
    else if (const auto* f = dynamic_cast<const LFramed*>(&object))
    {
        out["shape"] = ShapeOut(f->shape);
        out["originalShape"] = ShapeOut(f->originalShape);
        out["border"] = PageFileWriter::Border(f->border);
        out["background"] = f->backgroundColor;
        out["distance"] = FourOut(f->distance.top, f->distance.bottom, f->distance.left, f->distance.right);
        out["anchor"] = AnchorOut(f->anchor, w);
        out["children"] = ListOut(f->arealikes, w);
    }
    else if (const auto* r = dynamic_cast<const LRuleLine*>(&object))
    {
        out["line"] = PageFileWriter::Line(r->line);
        out["position"] = FourOut(r->start.x, r->start.y, r->end.x, r->end.y);
        out["status"] = r->status;
        out["anchor"] = AnchorOut(r->anchor, w);
        out["physical"] = IdsOut(r->physicalRuleLines, w);
    }
    else if (const auto* art = dynamic_cast<const LArticle*>(&object))
        out["children"] = ListOut(art->grouplikes, w);
    else if (const auto* g = dynamic_cast<const LGroup*>(&object))
    {
        out["groupType"] = g->groupType;
        out["level"] = g->level;
        // Subgroups belong to this group and are written in full. Members are written as ids
        // because they are stored where the tree holds them, and writing them here too would
        // create them twice on reading.
        out["children"] = ListOut(g->groups, w);
        out["members"] = IdsOut(g->members, w);
    }
    else if (const auto* p = dynamic_cast<const LPara*>(&object))
    {
        out["region"] = RangeOut(p->region);
        out["format"] = ParaFormatOut(p->format);
        out["originalFormat"] = ParaFormatOut(p->originalFormat);
        out["paraAttribute"] = w.Id(p->dParaAttr);
        out["paraStyle"] = w.Id(p->paraStyle);
        out["shape"] = ShapeOut(p->shape);
        out["textLines"] = ListOut(p->textLines, w);
        out["fieldCodes"] = ListOut(p->fieldCodes, w);
        out["crossRefs"] = ListOut(p->crossRefs, w);
    }
    else if (const auto* t = dynamic_cast<const LTextLine*>(&object))
    {
        out["range"] = RangeOut(t->range);
        out["rect"] = PageFileWriter::Rect(t->rect);
    }
    else if (const auto* fc = dynamic_cast<const LFieldCode*>(&object))
    {
        out["range"] = RangeOut(fc->range);
        out["fieldType"] = fc->fieldType;
    }
    else if (const auto* cr = dynamic_cast<const LCrossRef*>(&object))
    {
        out["range"] = RangeOut(cr->range);
        out["url"] = PageFileWriter::Text(cr->url);
        out["object"] = w.Id(cr->object);
    }
    else if (const auto* font = dynamic_cast<const LFont*>(&object))
    {
        out["name"] = PageFileWriter::Text(font->attributes.name);
        out["family"] = font->attributes.family;
        out["pitch"] = font->attributes.pitch;
    }
    else if (const auto* cs = dynamic_cast<const LCharStyle*>(&object))
    {
        out["name"] = PageFileWriter::Text(cs->name);
        out["format"] = CharFormatOut(cs->format);
        out["font"] = w.Id(cs->font);
    }
    else if (const auto* ps = dynamic_cast<const LParaStyle*>(&object))
    {
        out["name"] = PageFileWriter::Text(ps->name);
        out["format"] = ParaFormatOut(ps->format);
        out["charStyle"] = w.Id(ps->charStyle);
    }
    else if (const auto* table = dynamic_cast<const LTable*>(&object))
    {
        out["shape"] = ShapeOut(table->shape);
        out["values"] = json::array({table->tableType, table->render, table->alignment, table->leftIndent,
                                     table->rightIndent, table->spaceBefore, table->spaceAfter});
        out["heights"] = table->heights;
        out["widths"] = table->widths;
        json horizontal = json::array();
        for (const _ZS_LINEATTR& line : table->horizontal)
            horizontal.push_back(PageFileWriter::Line(line));
        json vertical = json::array();
        for (const _ZS_LINEATTR& line : table->vertical)
            vertical.push_back(PageFileWriter::Line(line));
        out["horizontal"] = horizontal;
        out["vertical"] = vertical;
        out["children"] = ListOut(table->cells, w);
        out["physical"] = IdsOut(table->physicalTables, w);
    }
    else if (const auto* cell = dynamic_cast<const LCell*>(&object))
    {
        out["rows"] = RangeOut(cell->rows);
        out["cols"] = RangeOut(cell->cols);
        out["background"] = cell->backgroundColor;
        const _ZS_MARGIN& inner = cell->innerMargin;
        out["innerMargin"] = FourOut(inner.top, inner.bottom, inner.right, inner.left);
        out["values"] = json::array({cell->vertAlignment, cell->alignment, cell->leader, cell->cellType});
        out["format"] = PageFileWriter::Text(cell->format);
        out["children"] = ListOut(cell->paralikes, w);
    }
    else if (const auto* pic = dynamic_cast<const LPicture*>(&object))
    {
        // The image link passes through LiveLink first, so what is stored is its answer and not
        // the raw member.
        out["image"] = w.Id(LiveLink(pic->image));
        out["imageShape"] = ShapeOut(pic->imageShape);
        out["shape"] = ShapeOut(pic->shape);
        out["values"] =
            json::array({pic->pictureType, pic->dpi, pic->pixelDepth, pic->embedded, pic->appPageId, pic->appZoneId,
                         pic->alignment, pic->leftIndent, pic->rightIndent, pic->spaceBefore, pic->spaceAfter});
    }
}

// Only the localId part of the id is stored, the same number that Child hands back to Make. Kind
// and id are put in for all objects before the fields of the kind, whose keys must not reuse these
// two names.
json ObjectOut(const Object& object, const PageFileWriter& writer)
{
    json out{{"kind", NameOf(object.kind)}, {"id", object.id.localId}};
    FieldsOut(object, out, writer);
    return out;
}

// The run attributes as stretches of equal letters; unformatted letters are left out.
json RunsOut(const LLogicalPage& page, const PageFileWriter& writer)
{
    json out = json::array();
    const auto& runs = page.letterRuns;
    // With entries A, A, plain, B this writes [0, 2, A] and [3, 4, B]: low is the first letter and
    // high is one past the last. The plain stretch is found and skipped, but low still moves past
    // it.
    for (size_t low = 0; low < runs.size();)
    {
        size_t high = low + 1;
        while (high < runs.size() && runs[high] == runs[low])
            ++high;
        // A default LetterRun stands for no attributes. Plain letters at the end leave no trace,
        // so letterRuns can come back shorter than it was: A, A, plain, plain is read back with 2
        // entries, and code using the list must take a missing entry as plain.
        if (!(runs[low] == LetterRun{}))
            out.push_back(json::array({low, high, CharFormatOut(runs[low].format), writer.Id(runs[low].font),
                                       writer.Id(runs[low].charStyle)}));
        low = high;
    }
    return out;
}

// With no logical page the half is left as it was handed in. Otherwise the page at index 0 is
// written, with its own id and fields directly in the half rather than through ObjectOut, since a
// page has no entry in KIND_NAMES.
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

// ---- Reading -------------------------------------------------------------------------------------------------

class LogicalReader
{
public:
    explicit LogicalReader(PageFileReader& reader) : r(reader) {}

    // Reads the lists in the order WriteLogicalHalf fills them: fonts before the character styles
    // that link to them, those before the paragraph styles, and the layout before the articles
    // with their groups. Runs come last and take their limit from the physical page in the header,
    // so its letters must be in place before this method is called.
    void Page(PageHeader& header, const json& half)
    {
        const std::string key = "logical";
        auto& page = static_cast<LLogicalPage&>(r.Make(L_OT_LOGPAGE, &header.logical, r.LocalId(half, key)));
        const std::vector<int32_t> size = Ints(r.Field(half, "size", key), Sub(key, "size"), 2);
        page.size = {size[0], size[1]};
        const std::vector<int32_t> margin = Ints(r.Field(half, "margin", key), Sub(key, "margin"), 4);
        page.margin = {margin[0], margin[1], margin[2], margin[3]};
        List(half, "fonts", key, page.fonts, {L_OT_LFONT});
        List(half, "charStyles", key, page.charStyles, {L_OT_LCHARSTYLE});
        List(half, "paraStyles", key, page.paraStyles, {L_OT_LPARASTYLE});
        List(half, "arealikes", key, page.arealikes, LAYOUT_KINDS);
        List(half, "extraFrames", key, page.extraFrames, {L_OT_LFRAMED});
        List(half, "articles", key, page.articles, {L_OT_LARTICLE});
        Runs(page, half, key, header);
    }

private:
    // An initializer_list is only a view of its array. As a static constexpr member the array
    // lasts for the whole program; the braced lists in the calls last until the end of the call,
    // which is enough because List and Child pass them down and do not keep them.
    static constexpr std::initializer_list<L_OBJTYPE> LAYOUT_KINDS = {L_OT_LAREA, L_OT_LCOLUMN, L_OT_LMULTICOLUMN,
                                                                      L_OT_LFRAMED, L_OT_LRULELINE};

    // The callers index the result without looking at its size, so the exact count is checked
    // here: both a missing and a surplus number fail. The code after Fail reads on without another
    // test, here and throughout the class, so Fail must not return.
    std::vector<int32_t> Ints(const json& value, const std::string& key, size_t count) const
    {
        const json& list = r.Array(value, key);
        if (list.size() != count)
            r.Fail(key, "expected " + std::to_string(count) + " numbers");
        std::vector<int32_t> out;
        for (size_t i = 0; i < count; ++i)
            out.push_back(r.Int(list[i], At(key, i)));
        return out;
    }

    int32_t Int(const json& object, const char* name, const std::string& key) const
    {
        return r.Int(r.Field(object, name, key), Sub(key, name));
    }

    uint32_t Unsigned(const json& object, const char* name, const std::string& key) const
    {
        return r.Unsigned(r.Field(object, name, key), Sub(key, name));
    }

    _ZS_OBJID Id(const json& object, const char* name, const std::string& key) const
    {
        return r.Id(r.Field(object, name, key), Sub(key, name));
    }

    std::u16string Text(const json& object, const char* name, const std::string& key) const
    {
        return r.Text(r.Field(object, name, key), Sub(key, name));
    }

    L_COUNTRANGE Range(const json& object, const char* name, const std::string& key) const
    {
        const std::vector<int32_t> range = Ints(r.Field(object, name, key), Sub(key, name), 2);
        return {range[0], range[1]};
    }

    Shape ShapeIn(const json& object, const char* name, const std::string& key) const
    {
        const json& value = r.Field(object, name, key);
        const std::string at = Sub(key, name);
        // ShapeRects returns a whole Shape, so the stored box has to be set after it; the other
        // way round it would be overwritten.
        Shape shape = r.ShapeRects(r.Field(value, "rects", at), Sub(at, "rects"));
        shape.boundingBox = r.Rect(r.Field(value, "box", at), Sub(at, "box"));
        return shape;
    }

    _ZS_DISTFROMTEXT Distance(const json& object, const std::string& key) const
    {
        const std::vector<int32_t> d = Ints(r.Field(object, "distance", key), Sub(key, "distance"), 4);
        return {d[0], d[1], d[2], d[3]};
    }

    _ZS_ANCHOR Anchor(const json& object, const std::string& key) const
    {
        const std::string at = Sub(key, "anchor");
        const json& list = r.Array(r.Field(object, "anchor", key), at);
        if (list.size() != 2)
            r.Fail(at, "an anchor is [type, id]");
        return {r.Int(list[0], at), r.Id(list[1], at)};
    }

    // Read one by one rather than with Ints, because set and the two colours are unsigned and may
    // exceed what an int32_t holds. The result passes through NormalCharFormat, so a format from a
    // file gets the same treatment whether it belongs to a style or to a run.
    _ZS_CHARFORMAT CharFormat(const json& value, const std::string& key) const
    {
        const json& list = r.Array(value, key);
        if (list.size() != 10)
            r.Fail(key, "a character format is ten numbers");
        _ZS_CHARFORMAT f{};
        f.set = r.Unsigned(list[0], key);
        f.fontSize = r.Int(list[1], key);
        f.fontStyle = r.Int(list[2], key);
        f.underline = r.Int(list[3], key);
        f.strikeThrough = r.Int(list[4], key);
        f.subSuperScript = r.Int(list[5], key);
        f.foregroundColor = r.Unsigned(list[6], key);
        f.backgroundColor = r.Unsigned(list[7], key);
        f.language = r.Int(list[8], key);
        f.charSpacing = r.Int(list[9], key);
        return NormalCharFormat(f);
    }

    ParaFormat ParaFormatIn(const json& object, const char* name, const std::string& key) const
    {
        const json& value = r.Field(object, name, key);
        const std::string at = Sub(key, name);
        const std::vector<int32_t> v = Ints(r.Field(value, "values", at), Sub(at, "values"), 23);
        ParaFormat format;
        _ZS_PARAFORMAT& f = format.record;
        f.set = Unsigned(value, "set", at);
        // Entry i receives v[i], so the table's order is the stored order: v[2] goes to
        // leftIndent. Ints has checked for 23 numbers, and the table must keep that many entries,
        // or the loop below reads a pointer past its end.
        int32_t* fields[] = {&f.alignment,       &f.firstLineIndent, &f.leftIndent,   &f.rightIndent, &f.spaceBefore,
                             &f.spaceAfter,      &f.lineSpacingType, &f.lineSpacing,  &f.bulletChar,  &f.bulletNumber,
                             &f.bulletType,      &f.bulletFormat,    &f.bulletSpace,  &f.bulletLevel, &f.bulletRestart,
                             &f.pagination,      &f.keepWithNext,    &f.keepTogether, &f.dropCapType, &f.sizeInLine,
                             &f.dropCapDistance, &f.charNumber,      &f.dropCapExtra};
        for (size_t i = 0; i < v.size(); ++i)
            *fields[i] = v[i];
        const std::string tabsKey = Sub(at, "tabs");
        const json& tabs = r.Array(r.Field(value, "tabs", at), tabsKey);
        for (size_t i = 0; i < tabs.size(); ++i)
        {
            const std::vector<int32_t> tab = Ints(tabs[i], At(tabsKey, i), 3);
            format.tabs.push_back({tab[0], tab[1], tab[2]});
        }
        // Comes last because it works on the whole format, tabs included.
        NormaliseParaFormat(format);
        return format;
    }

    void Links(const json& object, const char* name, const std::string& key, IdList& list) const
    {
        const std::string at = Sub(key, name);
        const json& ids = r.Array(r.Field(object, name, key), at);
        for (size_t i = 0; i < ids.size(); ++i)
            list.Append(r.Id(ids[i], At(at, i)));
    }

    // Each list names the kinds it may hold, and these calls together fix the shape of the tree: a
    // column takes areas and rule lines, a multi-column takes columns and rule lines, frames may
    // hold frames, and cells take paragraphs and pictures but no table. List, Child and Fields
    // call each other, so the depth of the recursion follows the nesting in the file.
    void List(const json& object, const char* name, const std::string& key, ChildList& list,
              std::initializer_list<L_OBJTYPE> kinds)
    {
        const std::string at = Sub(key, name);
        const json& items = r.Array(r.Field(object, name, key), at);
        for (size_t i = 0; i < items.size(); ++i)
            Child(items[i], At(at, i), list, kinds);
    }

    void Child(const json& item, const std::string& key, ChildList& list, std::initializer_list<L_OBJTYPE> kinds)
    {
        const std::string at = Sub(key, "kind");
        const json& kindValue = r.Field(item, "kind", key);
        // Tested first because get<std::string> throws a library exception on any other type,
        // which would lose the key.
        if (!kindValue.is_string())
            r.Fail(at, "not a string");
        const L_OBJTYPE kind = KindNamed(kindValue.get<std::string>());
        // The kind is checked before Make, so a refused item is never created. The unchecked casts
        // on list entries, such as the one to LCell in TableFields, rest on this check.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            r.Fail(at, "a kind that cannot stand here");
        // The object is made for its list before its fields are read, so its children are made
        // under a parent that exists already.
        Object& object = r.Make(kind, &list, r.LocalId(item, key));
        Fields(object, item, key);
    }

    // Reads each field that FieldsOut wrote for the class, by the same key. None has a default
    // here: all of them are asked for through r.Field. Children are read along the way, so a whole
    // subtree is filled in when the method returns.
    void Fields(Object& object, const json& in, const std::string& key)
    {
        if (auto* a = dynamic_cast<LArea*>(&object))
        {
            a->areaType = Int(in, "type", key);
            a->backgroundColor = Unsigned(in, "background", key);
            a->shape = ShapeIn(in, "shape", key);
            a->originalShape = ShapeIn(in, "originalShape", key);
            a->distance = Distance(in, key);
            a->anchor = Anchor(in, key);
            List(in, "children", key, a->paralikes, {L_OT_LPARA, L_OT_LTABLE, L_OT_LPICTURE});
        }
        else if (auto* c = dynamic_cast<LColumn*>(&object))
        {
            c->shape = ShapeIn(in, "shape", key);
            c->originalShape = ShapeIn(in, "originalShape", key);
            List(in, "children", key, c->arealikes, {L_OT_LAREA, L_OT_LRULELINE});
        }
        else if (auto* m = dynamic_cast<LMultiColumn*>(&object))
        {
            m->shape = ShapeIn(in, "shape", key);
            m->originalShape = ShapeIn(in, "originalShape", key);
            List(in, "children", key, m->arealikes, {L_OT_LCOLUMN, L_OT_LRULELINE});
        }
        else if (auto* f = dynamic_cast<LFramed*>(&object))
        {
            f->shape = ShapeIn(in, "shape", key);
            f->originalShape = ShapeIn(in, "originalShape", key);
            f->border = r.Border(r.Field(in, "border", key), Sub(key, "border"));
            f->backgroundColor = Unsigned(in, "background", key);
            f->distance = Distance(in, key);
            f->anchor = Anchor(in, key);
            List(in, "children", key, f->arealikes, LAYOUT_KINDS);
        }
        else if (auto* rl = dynamic_cast<LRuleLine*>(&object))
        {
            rl->line = r.Line(r.Field(in, "line", key), Sub(key, "line"));
            const std::vector<int32_t> p = Ints(r.Field(in, "position", key), Sub(key, "position"), 4);
            rl->start = {p[0], p[1]};
            rl->end = {p[2], p[3]};
            rl->status = Unsigned(in, "status", key);
            rl->anchor = Anchor(in, key);
            Links(in, "physical", key, rl->physicalRuleLines);
        }
        else if (auto* art = dynamic_cast<LArticle*>(&object))
            List(in, "children", key, art->grouplikes, {L_OT_LARTICLE, L_OT_LGROUP});
        else if (auto* g = dynamic_cast<LGroup*>(&object))
        {
            g->groupType = Int(in, "groupType", key);
            g->level = Int(in, "level", key);
            List(in, "children", key, g->groups, {L_OT_LGROUP});
            Links(in, "members", key, g->members);
        }
        else if (auto* p = dynamic_cast<LPara*>(&object))
        {
            p->region = Range(in, "region", key);
            p->format = ParaFormatIn(in, "format", key);
            p->originalFormat = ParaFormatIn(in, "originalFormat", key);
            p->dParaAttr = Id(in, "paraAttribute", key);
            p->paraStyle = Id(in, "paraStyle", key);
            p->shape = ShapeIn(in, "shape", key);
            List(in, "textLines", key, p->textLines, {L_OT_LTEXTLINE});
            List(in, "fieldCodes", key, p->fieldCodes, {L_OT_LFIELDCODE});
            List(in, "crossRefs", key, p->crossRefs, {L_OT_LCROSSREF});
        }
        else if (auto* t = dynamic_cast<LTextLine*>(&object))
        {
            t->range = Range(in, "range", key);
            t->rect = r.Rect(r.Field(in, "rect", key), Sub(key, "rect"));
        }
        else if (auto* fc = dynamic_cast<LFieldCode*>(&object))
        {
            fc->range = Range(in, "range", key);
            fc->fieldType = Unsigned(in, "fieldType", key);
        }
        else if (auto* cr = dynamic_cast<LCrossRef*>(&object))
        {
            cr->range = Range(in, "range", key);
            cr->url = Text(in, "url", key);
            cr->object = Id(in, "object", key);
        }
        else if (auto* font = dynamic_cast<LFont*>(&object))
        {
            font->attributes.name = Text(in, "name", key);
            font->attributes.family = Int(in, "family", key);
            font->attributes.pitch = Int(in, "pitch", key);
        }
        else if (auto* cs = dynamic_cast<LCharStyle*>(&object))
        {
            cs->name = Text(in, "name", key);
            cs->format = CharFormat(r.Field(in, "format", key), Sub(key, "format"));
            cs->font = Id(in, "font", key);
        }
        else if (auto* ps = dynamic_cast<LParaStyle*>(&object))
        {
            ps->name = Text(in, "name", key);
            ps->format = ParaFormatIn(in, "format", key);
            ps->charStyle = Id(in, "charStyle", key);
        }
        else if (auto* table = dynamic_cast<LTable*>(&object))
            TableFields(*table, in, key);
        else if (auto* cell = dynamic_cast<LCell*>(&object))
        {
            cell->rows = Range(in, "rows", key);
            cell->cols = Range(in, "cols", key);
            cell->backgroundColor = Unsigned(in, "background", key);
            const std::vector<int32_t> inner = Ints(r.Field(in, "innerMargin", key), Sub(key, "innerMargin"), 4);
            cell->innerMargin = {inner[0], inner[1], inner[2], inner[3]};
            const std::vector<int32_t> v = Ints(r.Field(in, "values", key), Sub(key, "values"), 4);
            cell->vertAlignment = v[0];
            cell->alignment = v[1];
            cell->leader = v[2];
            cell->cellType = v[3];
            cell->format = Text(in, "format", key);
            List(in, "children", key, cell->paralikes, {L_OT_LPARA, L_OT_LPICTURE});
        }
        else if (auto* pic = dynamic_cast<LPicture*>(&object))
        {
            pic->image = Id(in, "image", key);
            pic->imageShape = ShapeIn(in, "imageShape", key);
            pic->shape = ShapeIn(in, "shape", key);
            const std::vector<int32_t> v = Ints(r.Field(in, "values", key), Sub(key, "values"), 11);
            int32_t* fields[] = {&pic->pictureType, &pic->dpi,         &pic->pixelDepth, &pic->embedded,
                                 &pic->appPageId,   &pic->appZoneId,   &pic->alignment,  &pic->leftIndent,
                                 &pic->rightIndent, &pic->spaceBefore, &pic->spaceAfter};
            for (size_t i = 0; i < v.size(); ++i)
                *fields[i] = v[i];
        }
    }

    // The order matters: the heights and widths come first, as Rows() and Cols() then set how many
    // lines are expected, and the cells come after the grid they are checked against.
    void TableFields(LTable& table, const json& in, const std::string& key)
    {
        table.shape = ShapeIn(in, "shape", key);
        const std::vector<int32_t> v = Ints(r.Field(in, "values", key), Sub(key, "values"), 7);
        table.tableType = v[0];
        table.render = v[1];
        table.alignment = v[2];
        table.leftIndent = v[3];
        table.rightIndent = v[4];
        table.spaceBefore = v[5];
        table.spaceAfter = v[6];
        table.heights = Sizes(in, "heights", key);
        table.widths = Sizes(in, "widths", key);
        // A grid of 2 rows and 3 columns needs (2 + 1) * 3 = 9 horizontal pieces and 2 * (3 + 1) =
        // 8 vertical ones, because the outer edges count as well. The factors are widened to
        // size_t before the product is taken.
        table.horizontal = Lines(in, "horizontal", key, size_t(table.Rows() + 1) * size_t(table.Cols()));
        table.vertical = Lines(in, "vertical", key, size_t(table.Rows()) * size_t(table.Cols() + 1));
        List(in, "children", key, table.cells, {L_OT_LCELL});
        for (size_t i = 0; i < table.cells.Size(); ++i)
        {
            const auto& cell = static_cast<const LCell&>(*table.cells.At(i));
            // The high row and column are inclusive, as the grid itself must hold them: rows [1,
            // 1] is a cell of one row. With both corners held and low not above high, everything
            // between them lies inside too.
            if (!table.Holds(cell.rows.low, cell.cols.low) || !table.Holds(cell.rows.high, cell.cols.high) ||
                cell.rows.low > cell.rows.high || cell.cols.low > cell.cols.high)
                r.Fail(At(Sub(key, "children"), i), "a cell outside its grid");
        }
        Links(in, "physical", key, table.physicalTables);
    }

    std::vector<int32_t> Sizes(const json& object, const char* name, const std::string& key) const
    {
        const std::string at = Sub(key, name);
        const json& list = r.Array(r.Field(object, name, key), at);
        std::vector<int32_t> sizes;
        for (size_t i = 0; i < list.size(); ++i)
            sizes.push_back(r.Length(list[i], At(at, i)));
        return sizes;
    }

    std::vector<_ZS_LINEATTR> Lines(const json& object, const char* name, const std::string& key, size_t count) const
    {
        const std::string at = Sub(key, name);
        const json& list = r.Array(r.Field(object, name, key), at);
        if (list.size() != count)
            r.Fail(at, "one line an edge of the grid");
        std::vector<_ZS_LINEATTR> lines;
        for (size_t i = 0; i < list.size(); ++i)
            lines.push_back(r.Line(list[i], At(at, i)));
        return lines;
    }

    void Runs(LLogicalPage& page, const json& half, const std::string& key, const PageHeader& header) const
    {
        const PPage* physical = PhysicalPageOf(header);
        // Without a physical page the limit is 0 and any run fails, while an empty list of runs
        // still passes.
        const int64_t letters = physical == nullptr ? 0 : int64_t(physical->letters.size());
        const std::string at = Sub(key, "runs");
        const json& runs = r.Array(r.Field(half, "runs", key), at);
        for (size_t i = 0; i < runs.size(); ++i)
        {
            const std::string runKey = At(at, i);
            const json& run = r.Array(runs[i], runKey);
            if (run.size() != 5)
                r.Fail(runKey, "a run is [low, high, format, font, character style]");
            const L_COUNTRANGE range{r.Int(run[0], runKey), r.Int(run[1], runKey)};
            // With 10 letters [8, 10] passes and [8, 11] fails. The empty range [3, 3] is refused
            // too, which fits the writer, whose stretches have at least one letter.
            if (range.low < 0 || range.high <= range.low || range.high > letters)
                r.Fail(runKey, "a range outside the letters");
            const LetterRun attributes{CharFormat(run[2], runKey), r.Id(run[3], runKey), r.Id(run[4], runKey)};
            // Grows only as far as the furthest run and never shrinks, so runs may come in any
            // order. After [0, 2] and [5, 6] the list has 6 entries, and letters 2 to 4 keep the
            // default LetterRun.
            if (page.letterRuns.size() < size_t(range.high))
                page.letterRuns.resize(size_t(range.high));
            // Where runs overlap, the later one in the file replaces the whole entry: format, font
            // and style are not merged.
            for (int32_t letter = range.low; letter < range.high; ++letter)
                page.letterRuns[size_t(letter)] = attributes;
        }
    }

    PageFileReader& r;
};

void ReadLogicalHalf(PageHeader& header, const json& half, PageFileReader& reader)
{
    LogicalReader(reader).Page(header, half);
}

// The variable exists for its initialiser, which registers the two functions during static
// initialisation. The order between source files is not fixed at that stage, so
// RegisterPageFileHalf must not rely on another file's global being built already.
const bool registered = []
{
    RegisterPageFileHalf({"logical", 1, WriteLogicalHalf, ReadLogicalHalf});
    return true;
}();

} // namespace
} // namespace Zelto
