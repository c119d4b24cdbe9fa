// Reading the logical half of a page file. Every value is checked; a kind that cannot stand in its list, a cell
// outside its grid or a run outside the letters refuses the whole page.
#include "LogicalPageFile.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace Zelto
{
namespace
{

// With left and top at the largest value and right and bottom at 0, a union by minimum and maximum
// takes over the first rectangle's own edges: joining {10, 20, 110, 70} gives min(2147483647, 10)
// = 10 on the left and max(0, 110) = 110 on the right.
constexpr _ZS_RECT kEmptyBox{INT32_MAX, INT32_MAX, 0, 0}; // a shape's box before any rectangle joins it
// Logical objects inside logical objects (articles in articles, groups in groups, frames in frames); a page
// nests a handful, and every level costs the reader stack.
constexpr int MAX_LOGICAL_NESTING = 64;

// Answers only whether the value is exactly [2147483647, 2147483647, 0, 0]. Anything else,
// malformed values included, is just false here, so that ShapeRect hands it on to r.Rect, which
// has the key for the error.
bool IsEmptyBox(const FileValue& value)
{
    FileArray list;
    if (value.get_array().get(list) != simdjson::SUCCESS || list.size() != 4)
        return false;
    // Same order as the list in the file: left, top, right, bottom. The size test above keeps
    // box[i++] within these four.
    const int64_t box[] = {kEmptyBox.left, kEmptyBox.top, kEmptyBox.right, kEmptyBox.bottom};
    size_t i = 0;
    for (const FileValue item : list)
    {
        int64_t number = 0;
        if (item.get_int64().get(number) != simdjson::SUCCESS || number != box[i++])
            return false;
    }
    return true;
}

// Rebuilds the logical page from its half of the file. Page makes the root and fills its lists;
// List hands each item to Child, which checks the kind, makes the object in its parent's list and
// lets Fields pick the In overload for it, and In calls List again for the object's own children.
// The small readers between fetch one named field and extend the key, so that an error names the
// exact place. An object serves one page: it borrows the PageFileReader and carries the nesting
// depth between calls.
class LogicalReader
{
public:
    explicit LogicalReader(PageFileReader& reader) : r(reader) {}

    // Fills the page in a fixed order with the letter runs last. The runs are measured against the
    // physical page in the same header, so that page has to be in place before this is called.
    void Page(PageHeader& header, const FileValue& half)
    {
        const std::string key = "logical";
        // The page is made directly and not through Child: its kind has no entry in the table of
        // names, and the half itself carries the page's id and fields.
        auto& page = static_cast<LLogicalPage&>(r.Make(L_OT_LOGPAGE, &header.logical, r.LocalId(half, key), key));
        const std::vector<int32_t> size = Ints(r.Field(half, "size", key), SubKey(key, "size"), 2);
        page.size = {size[0], size[1]};
        const std::vector<int32_t> margin = Ints(r.Field(half, "margin", key), SubKey(key, "margin"), 4);
        // The record is filled by position, so the writer's order of the four numbers has to be
        // the order of the record's members. The same goes for the other records built from Ints.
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
    // The kinds that may stand directly on the page and inside a frame. As frames are among them,
    // a frame can hold frames, which is one of the ways the nesting can grow.
    static constexpr std::initializer_list<L_OBJTYPE> LAYOUT_KINDS = {L_OT_LAREA, L_OT_LCOLUMN, L_OT_LMULTICOLUMN,
                                                                      L_OT_LFRAMED, L_OT_LRULELINE};

    // Reads an array of exactly count numbers. Callers index the result without looking at its
    // size, so a wrong length has to end in r.Fail, which is relied on not to return.
    std::vector<int32_t> Ints(const FileValue& value, const FileKey& key, size_t count) const
    {
        const FileArray list = r.Array(value, key);
        if (list.size() != count)
            r.Fail(key, "expected " + std::to_string(count) + " numbers");
        std::vector<int32_t> out;
        out.reserve(count);
        // out.size() is the index of the number being read, as it is taken before the push: the
        // third number is reported under index 2.
        for (const FileValue item : list)
            out.push_back(r.Int(item, ItemKey(key, out.size())));
        return out;
    }

    // A record's numbers, one for each of its fields in order.
    void FieldsIn(const FileValue& value, const FileKey& key, std::span<int32_t* const> fields) const
    {
        // All numbers are read and checked before the first one is stored, so a bad list leaves
        // the record's fields as they were.
        const std::vector<int32_t> v = Ints(value, key, fields.size());
        for (size_t i = 0; i < v.size(); ++i)
            *fields[i] = v[i];
    }

    int32_t Int(const FileValue& object, const char* name, const FileKey& key) const
    {
        return r.Int(r.Field(object, name, key), SubKey(key, name));
    }

    uint32_t Unsigned(const FileValue& object, const char* name, const FileKey& key) const
    {
        return r.Unsigned(r.Field(object, name, key), SubKey(key, name));
    }

    _ZS_OBJID Id(const FileValue& object, const char* name, const FileKey& key) const
    {
        return r.Id(r.Field(object, name, key), SubKey(key, name));
    }

    std::u16string Text(const FileValue& object, const char* name, const FileKey& key) const
    {
        return r.Text(r.Field(object, name, key), SubKey(key, name));
    }

    // Takes low and high as they stand in the file, without comparing them. TableFields does that
    // for the cells, once the size of the grid is known.
    L_COUNTRANGE Range(const FileValue& object, const char* name, const FileKey& key) const
    {
        const std::vector<int32_t> range = Ints(r.Field(object, name, key), SubKey(key, name), 2);
        return {range[0], range[1]};
    }

    // A shape not yet given its extent holds the empty box that unions of rectangles start from; the
    // formatter keeps one so on a paragraph without lines.
    _ZS_RECT ShapeRect(const FileValue& value, const FileKey& key) const
    {
        // The empty box has its left beyond its right, so it is recognised before r.Rect sees it.
        // It has to come back unchanged, or a later union would start from the wrong edges.
        if (IsEmptyBox(value))
            return kEmptyBox;
        return r.Rect(value, key);
    }

    // Reads the list of rectangles and the bounding box as separate values. The box is taken from
    // the file and not worked out from the rectangles, so the two are not compared.
    Shape ShapeIn(const FileValue& object, const char* name, const FileKey& key) const
    {
        const FileValue value = r.Field(object, name, key);
        const FileKey at = SubKey(key, name);
        const FileKey rectsKey = SubKey(at, "rects");
        Shape shape;
        for (const FileValue rect : r.Array(r.Field(value, "rects", at), rectsKey))
            shape.rects.push_back(ShapeRect(rect, ItemKey(rectsKey, shape.rects.size())));
        shape.boundingBox = ShapeRect(r.Field(value, "box", at), SubKey(at, "box"));
        return shape;
    }

    _ZS_DISTFROMTEXT Distance(const FileValue& object, const FileKey& key) const
    {
        const std::vector<int32_t> d = Ints(r.Field(object, "distance", key), SubKey(key, "distance"), 4);
        return {d[0], d[1], d[2], d[3]};
    }

    // Type and id share one key, so an error in either is reported for the anchor as a whole.
    _ZS_ANCHOR Anchor(const FileValue& object, const FileKey& key) const
    {
        const FileKey at = SubKey(key, "anchor");
        const auto [type, id] = r.Items<2>(r.Field(object, "anchor", key), at, "an anchor is [type, id]");
        return {r.Int(type, at), r.Id(id, at)};
    }

    // Ten numbers by position, in the order CharFormatOut writes them. The set mask and the two
    // colours are read as unsigned, since a value with the top bit set, such as 0xFF000000, does
    // not fit an int32_t. The result goes through NormalCharFormat, so styles and letter runs both
    // hold the normal form.
    _ZS_CHARFORMAT CharFormat(const FileValue& value, const FileKey& key) const
    {
        const auto list = r.Items<10>(value, key, "a character format is ten numbers");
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

    // Reads the 23 numbers of the record, its set mask and its tab stops, then normalises the
    // whole. The mask stands apart from the numbers because it is unsigned.
    ParaFormat ParaFormatIn(const FileValue& object, const char* name, const FileKey& key) const
    {
        const FileValue value = r.Field(object, name, key);
        const FileKey at = SubKey(key, name);
        ParaFormat format;
        _ZS_PARAFORMAT& f = format.record;
        // The order is the file format: it has to match the "values" array in ParaFormatOut entry
        // for entry. All 23 are plain numbers, so two swapped entries would pass every check and
        // only show as a wrong layout; a missing one fails on the count.
        int32_t* fields[] = {&f.alignment,       &f.firstLineIndent, &f.leftIndent,   &f.rightIndent, &f.spaceBefore,
                             &f.spaceAfter,      &f.lineSpacingType, &f.lineSpacing,  &f.bulletChar,  &f.bulletNumber,
                             &f.bulletType,      &f.bulletFormat,    &f.bulletSpace,  &f.bulletLevel, &f.bulletRestart,
                             &f.pagination,      &f.keepWithNext,    &f.keepTogether, &f.dropCapType, &f.sizeInLine,
                             &f.dropCapDistance, &f.charNumber,      &f.dropCapExtra};
        FieldsIn(r.Field(value, "values", at), SubKey(at, "values"), fields);
        f.set = Unsigned(value, "set", at);
        const FileKey tabsKey = SubKey(at, "tabs");
        for (const FileValue item : r.Array(r.Field(value, "tabs", at), tabsKey))
        {
            const std::vector<int32_t> tab = Ints(item, ItemKey(tabsKey, format.tabs.size()), 3);
            format.tabs.push_back({tab[0], tab[1], tab[2]});
        }
        // Comes after both the record and the tabs are filled, as it works on the format as a
        // whole.
        NormaliseParaFormat(format);
        return format;
    }

    // Reads a list of ids that refer to objects, as opposed to List, which makes the objects. The
    // order of the file is kept.
    void Links(const FileValue& object, const char* name, const FileKey& key, IdList& list) const
    {
        const FileKey at = SubKey(key, name);
        size_t i = 0;
        for (const FileValue id : r.Array(r.Field(object, name, key), at))
            list.Append(r.Id(id, ItemKey(at, i++)));
    }

    // Reads an array of objects into list, in file order. kinds names what may stand there, so
    // each call of List is also the rule for what its parent can hold. An empty array adds
    // nothing.
    void List(const FileValue& object, const char* name, const FileKey& key, ChildList& list,
              std::initializer_list<L_OBJTYPE> kinds)
    {
        const FileKey at = SubKey(key, name);
        size_t i = 0;
        for (const FileValue item : r.Array(r.Field(object, name, key), at))
            Child(item, ItemKey(at, i++), list, kinds);
    }

    // Reads one object with everything below it. The kind, its place and the depth are checked
    // before the object is made, so a refused item never enters the list.
    void Child(const FileValue& item, const FileKey& key, ChildList& list, std::initializer_list<L_OBJTYPE> kinds)
    {
        const FileKey at = SubKey(key, "kind");
        std::string_view kindName;
        if (r.Field(item, "kind", key).get_string().get(kindName) != simdjson::SUCCESS)
            r.Fail(at, "not a string");
        // A name that is not in the table gives L_OT_NONE. No list of allowed kinds contains that,
        // so unknown names are refused by the same test as misplaced ones.
        const L_OBJTYPE kind = LogicalKindNamed(std::string(kindName));
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            r.Fail(at, "a kind that cannot stand here");
        // Children of the page are read at depth 0, so 64 levels are accepted and an object on a
        // 65th is refused. The test comes before the recursion, which is what bounds the stack.
        if (m_depth == MAX_LOGICAL_NESTING)
            r.Fail(key, "nests logical objects too deeply");
        // The object joins its parent's list before its own fields are read, so its children are
        // made below an object that already has its place and its id.
        Object& object = r.Make(kind, &list, r.LocalId(item, key), key);
        // Raised only around the object's own fields, so siblings are read at the same depth: a
        // page with a thousand areas side by side still reads each of them at depth 0.
        ++m_depth;
        Fields(object, item, key);
        --m_depth;
    }

    // VisitLogical casts the object to its own class, and overload resolution then selects the In
    // for it. A new logical kind needs a case there, an In here, an Out in the writer and a name
    // in KIND_NAMES.
    void Fields(Object& object, const FileValue& in, const FileKey& key)
    {
        VisitLogical(object, [this, &in, &key](auto& kind) { this->In(kind, in, key); });
    }

    // The In overloads mirror the Out overloads of the writer: the same field names, and the same
    // order inside each array. A change to one side needs the same change on the other.
    void In(LArea& a, const FileValue& in, const FileKey& key)
    {
        a.areaType = Int(in, "type", key);
        a.backgroundColor = Unsigned(in, "background", key);
        a.shape = ShapeIn(in, "shape", key);
        a.originalShape = ShapeIn(in, "originalShape", key);
        a.distance = Distance(in, key);
        a.anchor = Anchor(in, key);
        List(in, "children", key, a.paralikes, {L_OT_LPARA, L_OT_LTABLE, L_OT_LPICTURE});
    }

    void In(LColumn& c, const FileValue& in, const FileKey& key)
    {
        c.shape = ShapeIn(in, "shape", key);
        c.originalShape = ShapeIn(in, "originalShape", key);
        // A column holds areas and rule lines only; a frame or another column in it refuses the
        // page.
        List(in, "children", key, c.arealikes, {L_OT_LAREA, L_OT_LRULELINE});
    }

    void In(LMultiColumn& m, const FileValue& in, const FileKey& key)
    {
        m.shape = ShapeIn(in, "shape", key);
        m.originalShape = ShapeIn(in, "originalShape", key);
        List(in, "children", key, m.arealikes, {L_OT_LCOLUMN, L_OT_LRULELINE});
    }

    void In(LFramed& f, const FileValue& in, const FileKey& key)
    {
        f.shape = ShapeIn(in, "shape", key);
        f.originalShape = ShapeIn(in, "originalShape", key);
        f.border = r.Border(r.Field(in, "border", key), SubKey(key, "border"));
        f.backgroundColor = Unsigned(in, "background", key);
        f.distance = Distance(in, key);
        f.anchor = Anchor(in, key);
        List(in, "children", key, f.arealikes, LAYOUT_KINDS);
    }

    void In(LRuleLine& rl, const FileValue& in, const FileKey& key)
    {
        rl.line = r.Line(r.Field(in, "line", key), SubKey(key, "line"));
        const std::vector<int32_t> p = Ints(r.Field(in, "position", key), SubKey(key, "position"), 4);
        rl.start = {p[0], p[1]};
        rl.end = {p[2], p[3]};
        rl.status = Unsigned(in, "status", key);
        rl.anchor = Anchor(in, key);
        Links(in, "physical", key, rl.physicalRuleLines);
    }

    // Articles can hold articles as well as groups, so this recursion is held only by the depth
    // limit, as is that of groups in groups.
    void In(LArticle& art, const FileValue& in, const FileKey& key)
    {
        List(in, "children", key, art.grouplikes, {L_OT_LARTICLE, L_OT_LGROUP});
    }

    void In(LGroup& g, const FileValue& in, const FileKey& key)
    {
        g.groupType = Int(in, "groupType", key);
        g.level = Int(in, "level", key);
        List(in, "children", key, g.groups, {L_OT_LGROUP});
        // Members are links to objects that live elsewhere, while the children above are groups
        // owned by this one.
        Links(in, "members", key, g.members);
    }

    void In(LPara& p, const FileValue& in, const FileKey& key)
    {
        p.region = Range(in, "region", key);
        p.format = ParaFormatIn(in, "format", key);
        p.originalFormat = ParaFormatIn(in, "originalFormat", key);
        p.dParaAttr = Id(in, "paraAttribute", key);
        p.paraStyle = Id(in, "paraStyle", key);
        p.shape = ShapeIn(in, "shape", key);
        List(in, "textLines", key, p.textLines, {L_OT_LTEXTLINE});
        List(in, "fieldCodes", key, p.fieldCodes, {L_OT_LFIELDCODE});
        List(in, "crossRefs", key, p.crossRefs, {L_OT_LCROSSREF});
    }

    void In(LTextLine& t, const FileValue& in, const FileKey& key)
    {
        t.range = Range(in, "range", key);
        // Read with r.Rect and not ShapeRect: the allowance for the empty box is made for shapes,
        // not for the rectangle of a line.
        t.rect = r.Rect(r.Field(in, "rect", key), SubKey(key, "rect"));
    }

    void In(LFieldCode& fc, const FileValue& in, const FileKey& key)
    {
        fc.range = Range(in, "range", key);
        fc.fieldType = Unsigned(in, "fieldType", key);
    }

    void In(LCrossRef& cr, const FileValue& in, const FileKey& key)
    {
        cr.range = Range(in, "range", key);
        cr.url = Text(in, "url", key);
        cr.object = Id(in, "object", key);
    }

    void In(LFont& font, const FileValue& in, const FileKey& key)
    {
        font.attributes.name = Text(in, "name", key);
        font.attributes.family = Int(in, "family", key);
        font.attributes.pitch = Int(in, "pitch", key);
    }

    void In(LCharStyle& cs, const FileValue& in, const FileKey& key)
    {
        cs.name = Text(in, "name", key);
        cs.format = CharFormat(r.Field(in, "format", key), SubKey(key, "format"));
        cs.font = Id(in, "font", key);
    }

    void In(LParaStyle& ps, const FileValue& in, const FileKey& key)
    {
        ps.name = Text(in, "name", key);
        ps.format = ParaFormatIn(in, "format", key);
        ps.charStyle = Id(in, "charStyle", key);
    }

    void In(LTable& table, const FileValue& in, const FileKey& key) { TableFields(table, in, key); }

    void In(LCell& cell, const FileValue& in, const FileKey& key)
    {
        cell.rows = Range(in, "rows", key);
        cell.cols = Range(in, "cols", key);
        cell.backgroundColor = Unsigned(in, "background", key);
        const std::vector<int32_t> inner = Ints(r.Field(in, "innerMargin", key), SubKey(key, "innerMargin"), 4);
        cell.innerMargin = {inner[0], inner[1], inner[2], inner[3]};
        const std::vector<int32_t> v = Ints(r.Field(in, "values", key), SubKey(key, "values"), 4);
        cell.vertAlignment = v[0];
        cell.alignment = v[1];
        cell.leader = v[2];
        cell.cellType = v[3];
        cell.format = Text(in, "format", key);
        // A cell takes paragraphs and pictures but no table, so tables do not nest through their
        // cells.
        List(in, "children", key, cell.paralikes, {L_OT_LPARA, L_OT_LPICTURE});
    }

    void In(LPicture& pic, const FileValue& in, const FileKey& key)
    {
        pic.image = Id(in, "image", key);
        pic.imageShape = ShapeIn(in, "imageShape", key);
        pic.shape = ShapeIn(in, "shape", key);
        // Eleven numbers in the order of the writer's "values" array for a picture; the position
        // alone says which field a number belongs to.
        int32_t* fields[] = {&pic.pictureType, &pic.dpi,         &pic.pixelDepth, &pic.embedded,
                             &pic.appPageId,   &pic.appZoneId,   &pic.alignment,  &pic.leftIndent,
                             &pic.rightIndent, &pic.spaceBefore, &pic.spaceAfter};
        FieldsIn(r.Field(in, "values", key), SubKey(key, "values"), fields);
    }

    // Reads the table in an order that matters: first the row heights and column widths, then the
    // edges counted from them, then the cells, which are checked against the finished grid.
    void TableFields(LTable& table, const FileValue& in, const FileKey& key)
    {
        table.shape = ShapeIn(in, "shape", key);
        int32_t* fields[] = {&table.tableType,   &table.render,      &table.alignment, &table.leftIndent,
                             &table.rightIndent, &table.spaceBefore, &table.spaceAfter};
        FieldsIn(r.Field(in, "values", key), SubKey(key, "values"), fields);
        table.heights = Sizes(in, "heights", key);
        table.widths = Sizes(in, "widths", key);
        // Each column has one more horizontal edge than there are rows, and each row one more
        // vertical edge than there are columns. A grid of 2 rows and 3 columns needs (2 + 1) * 3 =
        // 9 horizontal and 2 * (3 + 1) = 8 vertical lines.
        table.horizontal = Lines(in, "horizontal", key, size_t(table.Rows() + 1) * size_t(table.Cols()));
        table.vertical = Lines(in, "vertical", key, size_t(table.Rows()) * size_t(table.Cols() + 1));
        List(in, "children", key, table.cells, {L_OT_LCELL});
        for (size_t i = 0; i < table.cells.Size(); ++i)
        {
            // The cast holds because the list was read with L_OT_LCELL as its only kind.
            const auto& cell = static_cast<const LCell&>(*table.cells.At(i));
            // Both ends of a cell's ranges are inclusive, so both corners have to lie in the grid.
            // The corners alone would let a reversed range through, such as rows [1, 0] in a table
            // of two rows, hence the comparison of low with high.
            if (!table.Holds(cell.rows.low, cell.cols.low) || !table.Holds(cell.rows.high, cell.cols.high) ||
                cell.rows.low > cell.rows.high || cell.cols.low > cell.cols.high)
                r.Fail(ItemKey(SubKey(key, "children"), i), "a cell outside its grid");
        }
        Links(in, "physical", key, table.physicalTables);
    }

    std::vector<int32_t> Sizes(const FileValue& object, const char* name, const FileKey& key) const
    {
        const FileKey at = SubKey(key, name);
        std::vector<int32_t> sizes;
        for (const FileValue item : r.Array(r.Field(object, name, key), at))
            sizes.push_back(r.Length(item, ItemKey(at, sizes.size())));
        return sizes;
    }

    // count is the number of edges the grid asks for. A list of any other length is refused, so
    // code that finds an edge by row and column stays within the array.
    std::vector<_ZS_LINEATTR> Lines(const FileValue& object, const char* name, const FileKey& key, size_t count) const
    {
        const FileKey at = SubKey(key, name);
        const FileArray list = r.Array(r.Field(object, name, key), at);
        if (PageFileReader::Count(list) != count)
            r.Fail(at, "one line an edge of the grid");
        std::vector<_ZS_LINEATTR> lines;
        lines.reserve(count);
        for (const FileValue item : list)
            lines.push_back(r.Line(item, ItemKey(at, lines.size())));
        return lines;
    }

    // Spreads the stretches of the file over single letters, the reverse of RunsOut. Letters that
    // no run covers get no attributes set here, and where runs overlap the later one wins.
    void Runs(LLogicalPage& page, const FileValue& half, const FileKey& key, const PageHeader& header) const
    {
        const PPage* physical = PhysicalPageOf(header);
        // Without a physical page there are no letters. Any run then fails the test below, since
        // its high is at least 1, while an empty list of runs is still accepted.
        const int64_t letters = physical == nullptr ? 0 : int64_t(physical->letters.size());
        const FileKey at = SubKey(key, "runs");
        size_t i = 0;
        for (const FileValue item : r.Array(r.Field(half, "runs", key), at))
        {
            const FileKey runKey = ItemKey(at, i++);
            const auto run = r.Items<5>(item, runKey, "a run is [low, high, format, font, character style]");
            const L_COUNTRANGE range{r.Int(run[0], runKey), r.Int(run[1], runKey)};
            // The range is half open: with 5 letters [3, 5] is good and sets letters 3 and 4,
            // while [3, 6] and the empty [3, 3] are refused. low is tested for its sign before the
            // casts to size_t below, which would turn -1 into a huge index.
            if (range.low < 0 || range.high <= range.low || range.high > letters)
                r.Fail(runKey, "a range outside the letters");
            const LetterRun attributes{CharFormat(run[2], runKey), r.Id(run[3], runKey), r.Id(run[4], runKey)};
            // Grows to the end of the run and never shrinks, so runs may come in any order.
            // Letters after the last run stay outside the list: a single run [0, 3] on a page of
            // 10 letters leaves a size of 3.
            if (page.letterRuns.Size() < size_t(range.high))
                page.letterRuns.Resize(size_t(range.high));
            for (int32_t letter = range.low; letter < range.high; ++letter)
                page.letterRuns.Set(size_t(letter), attributes);
        }
    }

    PageFileReader& r;
    int m_depth = 0; // logical objects above the one being read
};

} // namespace

// The reader lives for this one call, so each page starts at depth 0.
void ReadLogicalHalf(PageHeader& header, const FileValue& half, PageFileReader& reader)
{
    LogicalReader(reader).Page(header, half);
}

} // namespace Zelto
