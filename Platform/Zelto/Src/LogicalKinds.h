// The logical half of a page in the object model: one struct a kind, and the helpers that the logical families
// share (tolerant placing, moves with their listings, run attributes of letters).
#pragma once

#include "Model.h"
#include "PhysicalKinds.h"
#include "Zelto/ZeltoLogical.h"

#include <map>
#include <string>
#include <vector>

namespace Zelto
{

// Cursors of the logical kinds, one for each walk an object offers.
enum LogicalWalk : int
{
    LWALK_AREALIKES = 101,
    LWALK_EXTRA_FRAMES,
    LWALK_ARTICLES,
    LWALK_FONTS,
    LWALK_CHAR_STYLES,
    LWALK_PARA_STYLES,
    LWALK_GROUPLIKES,
    LWALK_PARALIKES,
    LWALK_TEXT_LINES,
    LWALK_FIELD_CODES,
    LWALK_CROSS_REFS,
    LWALK_WORDS,
    LWALK_CELLS,
    LWALK_PHYSICAL_TABLES,
    LWALK_PHYSICAL_RULE_LINES,
};

// The three run attributes of one letter. A letter that no call has formatted has an empty format and no links.
struct LetterRun
{
    _ZS_CHARFORMAT format{};
    _ZS_OBJID font{};
    _ZS_OBJID charStyle{};

    friend bool operator==(const LetterRun&, const LetterRun&) = default;
};

// The run attributes of a page's letters by letter index; letters past the end read as unformatted. A page has
// few distinct attributes, so each letter keeps only the number of its own in a table of them: four bytes a
// letter instead of the whole record, which keeps a long document's letters in the cache.
class LetterRuns
{
public:
    size_t Size() const { return m_letters.size(); }
    const LetterRun& At(size_t letter) const { return m_distinct[m_letters[letter]]; }
    // The number of the letter's attributes: letters of one number have equal attributes.
    uint32_t NumberAt(size_t letter) const { return m_letters[letter]; }
    void Set(size_t letter, const LetterRun& run);
    // Letters added at the end are unformatted.
    void Resize(size_t letters) { m_letters.resize(letters, 0); }
    // Letters [low, high) leave; those behind them move down.
    void Erase(size_t low, size_t high);

private:
    struct Order
    {
        bool operator()(const LetterRun& a, const LetterRun& b) const;
    };
    uint32_t Number(const LetterRun& run);
    // Drops the attributes no letter has any more.
    void Compact();

    std::vector<LetterRun> m_distinct{LetterRun{}}; // number 0 is the unformatted letter
    std::map<LetterRun, uint32_t, Order> m_numbers;
    std::vector<uint32_t> m_letters;
};

struct LLogicalPage : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LOGPAGE;
    LLogicalPage() : Object(Kind) {}

    _ZS_SIZE size{};
    _ZS_MARGIN margin{};
    ChildList fonts{this};
    ChildList charStyles{this};
    ChildList paraStyles{this};
    ChildList arealikes{this}; // areas, columns, multi-columns, frames and rule lines in one order
    ChildList extraFrames{this};
    ChildList articles{this};
    LetterRuns letterRuns;
};

struct LArticle : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LARTICLE;
    LArticle() : Object(Kind) {}

    ChildList grouplikes{this}; // articles and groups
};

// A group owns its nested groups and lists them, with its paragraphs, tables and pictures, in `members`.
struct LGroup : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LGROUP;
    LGroup() : Object(Kind) {}

    int32_t groupType = 0;
    int32_t level = 0;
    ChildList groups{this};
    IdList members;
};

struct LArea : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LAREA;
    LArea() : Object(Kind) {}

    int32_t areaType = L_AREA_TEXT;
    uint32_t backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    Shape shape;
    Shape originalShape;
    _ZS_DISTFROMTEXT distance{};
    _ZS_ANCHOR anchor{};
    ChildList paralikes{this}; // paragraphs, tables and pictures
};

struct LColumn : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LCOLUMN;
    LColumn() : Object(Kind) {}

    Shape shape;
    Shape originalShape;
    ChildList arealikes{this}; // areas and rule lines
};

struct LMultiColumn : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LMULTICOLUMN;
    LMultiColumn() : Object(Kind) {}

    Shape shape;
    Shape originalShape;
    ChildList arealikes{this}; // columns and rule lines
};

struct LFramed : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LFRAMED;
    LFramed() : Object(Kind) {}

    Shape shape;
    Shape originalShape;
    _ZS_BORDER border{}; // undrawn lines
    uint32_t backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    _ZS_DISTFROMTEXT distance{};
    _ZS_ANCHOR anchor{};
    ChildList arealikes{this};
};

struct LRuleLine : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LRULELINE;
    LRuleLine() : Object(Kind) {}

    _ZS_LINEATTR line{};
    _ZS_POINT start{-1, -1};
    _ZS_POINT end{-1, -1};
    uint32_t status = 0;
    _ZS_ANCHOR anchor{};
    IdList physicalRuleLines;
};

// Where a paragraph's run walk stands: the run last delivered, relative to the paragraph.
struct RunWalk
{
    int32_t next = 0;
    bool delivered = false;
    L_COUNTRANGE range{};
    LetterRun run{};
    uint16_t lastMakeUp = 0;
};

struct LPara : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LPARA;
    LPara() : Object(Kind) {}

    L_COUNTRANGE region{};
    ParaFormat format;
    ParaFormat originalFormat;
    _ZS_OBJID dParaAttr{};
    _ZS_OBJID paraStyle{};
    Shape shape;
    ChildList textLines{this};
    ChildList fieldCodes{this};
    ChildList crossRefs{this};
    // Not kept in page files: the run walk and its end mask last until the paragraph is closed.
    RunWalk runWalk;
    uint16_t runEndMask = 0;
};

struct LTextLine : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LTEXTLINE;
    LTextLine() : Object(Kind) {}

    L_COUNTRANGE range{};
    _ZS_RECT rect{};
};

struct LFieldCode : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LFIELDCODE;
    LFieldCode() : Object(Kind) {}

    L_COUNTRANGE range{};
    uint32_t fieldType = 0;
};

struct LCrossRef : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LCROSSREF;
    LCrossRef() : Object(Kind) {}

    L_COUNTRANGE range{};
    std::u16string url;
    _ZS_OBJID object{};
};

struct LFont : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LFONT;
    LFont() : Object(Kind) {}

    FontAttr attributes;
};

struct LCharStyle : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LCHARSTYLE;
    LCharStyle() : Object(Kind) {}

    _ZS_CHARFORMAT format{};
    _ZS_OBJID font{};
    std::u16string name;
};

struct LParaStyle : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LPARASTYLE;
    LParaStyle() : Object(Kind) {}

    ParaFormat format;
    _ZS_OBJID charStyle{};
    std::u16string name;
};

struct LCell : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LCELL;
    LCell() : Object(Kind) {}

    _ZS_RANGE rows{};
    _ZS_RANGE cols{};
    uint32_t backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    _ZS_MARGIN innerMargin{};
    int32_t vertAlignment = 1;
    int32_t alignment = L_ALIGN_LEFT;
    int32_t leader = 0;
    int32_t cellType = 0;
    std::u16string format;
    ChildList paralikes{this}; // paragraphs and pictures
};

// The cell at each position of a table's grid, row after row: the first cell of the list that covers it, or null.
// It holds while the list and the counts are as they were when it was made.
struct CellIndex
{
    std::vector<LCell*> atPosition;
    uint64_t listChanges = 0;
    int32_t rows = -1;
    int32_t cols = -1;
    bool overlaps = false; // some position is covered by more than one cell (only a hand-made file does that)
};

struct LTable : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LTABLE;
    LTable() : Object(Kind) {}

    Shape shape;
    int32_t tableType = 0;
    int32_t render = 1;
    int32_t alignment = L_ALIGN_LEFT;
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
    int32_t spaceBefore = 0;
    int32_t spaceAfter = 0;
    std::vector<int32_t> heights;
    std::vector<int32_t> widths;
    // Edges: (rows + 1) x cols horizontal, rows x (cols + 1) vertical, row after row.
    std::vector<_ZS_LINEATTR> horizontal;
    std::vector<_ZS_LINEATTR> vertical;
    ChildList cells{this}; // in grid order of their top left positions
    IdList physicalTables;
    std::vector<int32_t> sizesOut; // the copy of the heights or widths last handed out
    CellIndex cellIndex;           // the cell at each position, worked out from the cells when asked

    int32_t Rows() const { return static_cast<int32_t>(heights.size()); }
    int32_t Cols() const { return static_cast<int32_t>(widths.size()); }
    bool Holds(int32_t row, int32_t col) const { return row >= 0 && col >= 0 && row < Rows() && col < Cols(); }
    _ZS_LINEATTR& Horizontal(int32_t row, int32_t col)
    {
        return horizontal[size_t(row) * size_t(Cols()) + size_t(col)];
    }
    _ZS_LINEATTR& Vertical(int32_t row, int32_t col)
    {
        return vertical[size_t(row) * size_t(Cols() + 1) + size_t(col)];
    }
};

struct LPicture : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_LPICTURE;
    LPicture() : Object(Kind) {}

    _ZS_OBJID image{};
    Shape imageShape;
    Shape shape;
    int32_t pictureType = 1;
    int32_t dpi = -1;
    int32_t pixelDepth = -1;
    int32_t embedded = 1;
    int32_t appPageId = -1;
    int32_t appZoneId = -1;
    int32_t alignment = L_ALIGN_LEFT;
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
    int32_t spaceBefore = 0;
    int32_t spaceAfter = 0;
};

// ---- Shared helpers ------------------------------------------------------------------------------------------

// Getters and setters of one field, the shape of most logical calls.
template <class Kind, class Value, class Field>
_ZE_ERROR GetField(const _ZS_OBJID& id, Value* out, Field Kind::*field)
{
    if (!Need(out))
        return ZE_BAD_ARGUMENT;
    return Read<Kind>(id, [&](Kind& object) { *out = static_cast<Value>(object.*field); });
}

template <class Kind, class Value, class Field>
_ZE_ERROR SetField(const _ZS_OBJID& id, Value value, Field Kind::*field)
{
    return Write<Kind>(id, [&](Kind& object) { object.*field = static_cast<Field>(value); });
}

template <class Kind>
_ZE_ERROR GetShapeOf(const _ZS_OBJID& id, _ZS_SHAPE* out, Shape Kind::*field)
{
    if (!Need(out))
        return ZE_BAD_ARGUMENT;
    return Read<Kind>(id, [&](Kind& object) { CopyOut(object, object.*field, out); });
}

template <class Kind>
_ZE_ERROR SetShapeOf(const _ZS_OBJID& id, const _ZS_SHAPE& in, Shape Kind::*field)
{
    return Write<Kind>(id,
                       [&](Kind& object)
                       {
                           Shape shape;
                           if (const _ZE_ERROR error = CopyIn(&in, shape); error != ZE_OK)
                               return error;
                           object.*field = std::move(shape);
                           return ZE_OK;
                       });
}

template <class Kind>
_ZE_ERROR SetTextOf(const _ZS_OBJID& id, const char16_t* text, std::u16string Kind::*field)
{
    return Write<Kind>(id, [&](Kind& object) { object.*field = FromWide(text); });
}

template <class Kind>
_ZE_ERROR GetTextOf(const _ZS_OBJID& id, const char16_t** out, std::u16string Kind::*field)
{
    if (!Need(out))
        return ZE_BAD_ARGUMENT;
    return Read<Kind>(id, [&](Kind& object) { *out = CopyOut(object, object.*field); });
}

// Iterators over an owned list of the object, with or without the child's type.
template <class Owner>
_ZE_ERROR InitList(const _ZS_OBJID& id, LogicalWalk walk, ChildList Owner::*list, L_BOOL backwards)
{
    return Write<Owner>(id, [&](Owner& owner) { return InitWalk(owner, walk, owner.*list, backwards); });
}

template <class Owner>
_ZE_ERROR NextInList(const _ZS_OBJID& id, LogicalWalk walk, _ZS_OBJID* child, L_OBJTYPE* type)
{
    if (!Need(child))
        return ZE_BAD_ARGUMENT;
    return Write<Owner>(id,
                        [&](Owner& owner)
                        {
                            int32_t kind = L_OT_NONE;
                            const _ZE_ERROR error = NextChild(owner, walk, child, &kind);
                            if (type != nullptr)
                                *type = static_cast<L_OBJTYPE>(kind);
                            return error;
                        });
}

template <class Owner>
_ZE_ERROR CountList(const _ZS_OBJID& id, int32_t* count, ChildList Owner::*list)
{
    if (!Need(count))
        return ZE_BAD_ARGUMENT;
    return Read<Owner>(id, [&](Owner& owner) { *count = CountChildren(owner.*list); });
}

// Listed ids: Init, Next and adding a link that is not there yet.
template <class Owner>
_ZE_ERROR InitLinks(const _ZS_OBJID& id, LogicalWalk walk, IdList Owner::*list, L_BOOL backwards)
{
    return Write<Owner>(id, [&](Owner& owner) { return InitWalk(owner, walk, owner.*list, backwards); });
}

template <class Owner>
_ZE_ERROR NextLink(const _ZS_OBJID& id, LogicalWalk walk, _ZS_OBJID* linked)
{
    if (!Need(linked))
        return ZE_BAD_ARGUMENT;
    return Write<Owner>(id, [&](Owner& owner) { return NextListed(owner, walk, linked, nullptr); });
}

template <class Owner, class Target>
_ZE_ERROR AddLink(const _ZS_OBJID& id, const _ZS_OBJID& target, IdList Owner::*list)
{
    return Write<Owner>(id,
                        [&](Owner& owner)
                        {
                            Target* object = nullptr;
                            if (const _ZE_ERROR error = Resolve(target, object); error != ZE_OK)
                                return error;
                            (owner.*list).Append(target);
                            return ZE_OK;
                        });
}

// Where a new or moved child goes after `after` in `list`: null for first, the object when it is in the list.
// A living `after` from another list (the page's other frame list, say) appends rather than fails.
const Object* PlaceAfter(const ChildList& list, const Object* after);

// InsertThis: moves the object that Save marked on this thread under the parent, after `after`. A nested group
// leaves the members of the group it came from and joins those of a group it goes to.
_ZE_ERROR MovePending(ChildList& list, const _ZS_OBJID& after, L_OBJTYPE wanted);

template <class Child, class Parent>
_ZE_ERROR MoveHere(const _ZS_OBJID& parentId, ChildList Parent::*list, const _ZS_OBJID& after)
{
    return Write<Parent>(parentId, [&](Parent& parent) { return MovePending(parent.*list, after, Child::Kind); });
}

// Add and Insert under a parent with the tolerant "after".
template <class Kind, class Parent>
_ZS_OBJID AddAfter(const _ZS_OBJID& parentId, ChildList Parent::*list, const _ZS_OBJID& after)
{
    std::scoped_lock lock(StoreLock());
    Parent* parent = nullptr;
    if (Resolve(parentId, parent) != ZE_OK)
        return L_NULL_ID;
    const Object* afterObject = IsNullId(after) ? nullptr : Find(after);
    if (!IsNullId(after) && afterObject == nullptr)
        return L_NULL_ID;
    Object* added = AdoptAfter(parent->*list, std::make_unique<Kind>(), PlaceAfter(parent->*list, afterObject));
    if (added == nullptr)
        return L_NULL_ID;
    added->openCount = 1;
    return added->id;
}

// The logical page an object belongs to, and its physical page; null when the page has none.
LLogicalPage* LogicalPageOf(const Object& object);
PPage* PhysicalPageOfLogical(const Object& object);

// Run attributes of the page's letters in [low, high) (page indices); a range outside the letters is refused.
_ZE_ERROR ApplyFormat(LLogicalPage& page, L_COUNTRANGE range, const _ZS_CHARFORMAT& format);
_ZE_ERROR ApplyFont(LLogicalPage& page, L_COUNTRANGE range, const _ZS_OBJID& font);
_ZE_ERROR ApplyCharStyle(LLogicalPage& page, L_COUNTRANGE range, const _ZS_OBJID& style);
LetterRun RunOf(const LLogicalPage& page, int32_t letter);

// Formats as they are kept: a field outside its mask reads as the record's fixed value.
_ZS_CHARFORMAT NormalCharFormat(const _ZS_CHARFORMAT& format);
void NormaliseParaFormat(ParaFormat& format);
// `over` on top of `base`, group by group under `over`'s mask.
_ZS_CHARFORMAT MergeCharFormat(const _ZS_CHARFORMAT& base, const _ZS_CHARFORMAT& over);
ParaFormat MergeParaFormat(const ParaFormat& base, const ParaFormat& over);

// Lays a table's grid out again after its counts changed: cells that still fit keep their place, content and id,
// uncovered positions get single cells, cells that fall outside go; edges keep their lines where they still are.
void LayOutGrid(LTable& table, int32_t oldRows, int32_t oldCols);
// The first cell of the list that covers the position; null for a position outside the grid or not covered.
LCell* CellAt(LTable& table, int32_t row, int32_t col);
// The table's index of cells by position, made again when the cells or the counts have changed.
const CellIndex& IndexOfCells(LTable& table);

} // namespace Zelto
