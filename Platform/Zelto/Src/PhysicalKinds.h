// The physical half of a page in the object model: one struct a kind, and what other families of the store need
// of it (the letter array and its listeners).
#pragma once

#include "Model.h"
#include "Zelto/ZeltoPhysical.h"

#include <functional>
#include <string>
#include <vector>

namespace Zelto
{

// Cursors of the physical kinds, one for each walk an object offers.
enum PhysicalWalk : int
{
    WALK_FONTS = 1,
    WALK_IMAGES,
    WALK_ZONES,
    WALK_WORDS,
    WALK_RULE_LINES,
    WALK_FRAMES,
    WALK_NESTED_FRAMES,
};

// What few words have: a shape of other rectangles than its box, alternative words.
struct WordMore
{
    std::vector<_ZS_RECT> rects; // the shape's rectangles, when the record says they are kept here
    std::vector<std::u16string> alternatives;
    size_t nextAlternative = 0;
};

// A word as recognition saw it: its letters, its box and what recognition said of it. A page holds hundreds, so
// it keeps them as records in one vector rather than as objects of their own; the store's calls reach a word by
// its id all the same.
struct WordRecord
{
    uint32_t localId = 0;
    int32_t openCount = 0;
    _ZS_RANGE range{};
    _ZS_RECT box{};
    uint32_t flags = 0;
    // The rectangles of the word's shape: none (a word not given a shape), the box alone (nearly every word), or
    // those kept in `more`.
    enum class Rects : uint8_t
    {
        None,
        Box,
        More,
    } rects = Rects::None;
    std::unique_ptr<WordMore> more; // null for a word with nothing more

    WordMore& More();
    Shape ShapeOf() const;
    void SetShape(const Shape& shape);
    const std::vector<std::u16string>* Alternatives() const { return more ? &more->alternatives : nullptr; }
};

// A page's words by local id, which is also their order in the store: a new word takes the next id of its page,
// and a file's words come in the order of their ids. Walks over it follow insertions and removals as walks over
// owned children do.
class WordTable : public ListBase
{
public:
    size_t Size() const override { return m_records.size(); }
    const std::vector<WordRecord>& Items() const { return m_records; }
    std::vector<WordRecord>& Items() { return m_records; }
    WordRecord* Find(uint32_t localId);
    // A new word under the id, which no word holds, at its place by id.
    WordRecord& Add(uint32_t localId);
    void Remove(uint32_t localId);

private:
    std::vector<WordRecord> m_records;
};

struct PPage : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_PHYSPAGE;
    PPage() : Object(Kind) {}

    _ZS_SIZE size{};
    _ZS_MARGIN margin{};
    std::vector<_ZS_LETTER> letters;
    ChildList fonts{this};
    ChildList images{this};
    ChildList zones{this};
    WordTable words;
    ChildList ruleLines{this};
    ChildList frames{this};
};

struct PFont : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_PFONT;
    PFont() : Object(Kind) {}

    _ZS_PFONT record{};
};

struct PImage : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_PIMAGE;
    PImage() : Object(Kind) {}
    ~PImage() override;

    std::string fileName;
    int32_t pageNumber = 0;
    int32_t appPageId = -1;
    _ZS_IMGINFO info{};
    bool pageResolution = false; // info's resolution is the one its page gave, which holds over the file's
    L_HIMG handle = 0;           // given out on first request, freed with the image
    std::string sourcePath;      // the file as the store reaches it, for the layer that reads pixels
};

struct PZone : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_PZONE;
    PZone() : Object(Kind) {}

    int32_t type = L_ZT_TEXT;
    int32_t origin = L_ZO_RECOGNITION;
    Shape shape;
    _ZS_RANGE range{};
    int32_t language = 0;
    uint32_t backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    int32_t contents = L_ZC_DEFAULT;
    int32_t appZoneId = -1;
    _ZS_OBJID image{};
    _ZS_OBJID area{};
    ChildList table{this}; // at most one physical table
};

struct PRuleLine : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_PRULELINE;
    PRuleLine() : Object(Kind) {}

    _ZS_LINEATTR line{};
    _ZS_POINT origStart{};
    _ZS_POINT origEnd{};
    _ZS_POINT start{};
    _ZS_POINT end{};
    uint32_t status = 0;
};

struct PFrame : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_PFRAME;
    PFrame() : Object(Kind) {}

    Shape shape;
    _ZS_BORDER border{};
    uint32_t backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
    int32_t frameType = 0;
    ChildList frames{this};
};

struct PCell : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_PCELL;
    PCell() : Object(Kind) {}

    _ZS_RANGE rows{}; // inclusive
    _ZS_RANGE cols{}; // inclusive
    Shape shape;
    uint32_t backgroundColor = L_COLOR_DEFAULT_BACKGROUND;
};

struct PTable : Object
{
    static constexpr L_OBJTYPE Kind = L_OT_PTABLE;
    PTable() : Object(Kind) {}

    Shape shape;
    int32_t tableType = 0;
    std::vector<int32_t> heights;
    std::vector<int32_t> widths;
    // The local id of the cell covering each position, row after row.
    std::vector<uint32_t> grid;
    // Edges: (rows + 1) x cols horizontal, rows x (cols + 1) vertical, row after row.
    std::vector<_ZS_LINEATTR> horizontal;
    std::vector<_ZS_LINEATTR> vertical;
    ChildList cells{this};
    std::vector<int32_t> outSizes; // the heights or widths last handed out

    int32_t Rows() const { return static_cast<int32_t>(heights.size()); }
    int32_t Cols() const { return static_cast<int32_t>(widths.size()); }
    bool Holds(int32_t row, int32_t col) const { return row >= 0 && col >= 0 && row < Rows() && col < Cols(); }
    PCell* CellAt(int32_t row, int32_t col) const;
    _ZS_LINEATTR& Horizontal(int32_t row, int32_t col)
    {
        return horizontal[size_t(row) * size_t(Cols()) + size_t(col)];
    }
    _ZS_LINEATTR& Vertical(int32_t row, int32_t col)
    {
        return vertical[size_t(row) * size_t(Cols() + 1) + size_t(col)];
    }
    // Lays out one single cell a position and undrawn edges, dropping the cells there were.
    void LayOut();
    // Makes one cell of a rectangle of positions; null when the rectangle cuts a cell or leaves the grid.
    PCell* Merge(_ZS_RANGE rowRange, _ZS_RANGE colRange);
};

// ---- Border lines of a block of cells, kept alike by physical and logical tables ---------------------------

// A block of cells: ranges that run upwards and lie inside the grid.
template <class Table>
bool ValidBlock(const Table& table, const _ZS_RANGE& rows, const _ZS_RANGE& cols)
{
    return rows.low <= rows.high && cols.low <= cols.high && table.Holds(rows.low, cols.low) &&
           table.Holds(rows.high, cols.high);
}

// Gives the block's outer edges and the edges between its rows and between its columns their lines.
template <class Table>
void SetLines(Table& table, const _ZS_RANGE& rows, const _ZS_RANGE& cols, const _ZS_TABLELINES& lines)
{
    for (int32_t c = cols.low; c <= cols.high; ++c)
    {
        table.Horizontal(rows.low, c) = lines.top;
        table.Horizontal(rows.high + 1, c) = lines.bottom;
        for (int32_t r = rows.low + 1; r <= rows.high; ++r)
            table.Horizontal(r, c) = lines.insideHorizontal;
    }
    for (int32_t r = rows.low; r <= rows.high; ++r)
    {
        table.Vertical(r, cols.low) = lines.left;
        table.Vertical(r, cols.high + 1) = lines.right;
        for (int32_t c = cols.low + 1; c <= cols.high; ++c)
            table.Vertical(r, c) = lines.insideVertical;
    }
}

// ---- The letter array, for the other halves of the store --------------------------------------------------

// Appends letters to a page's array (count 0 is legal; font keys are not checked).
_ZE_ERROR AppendLetters(PPage& page, const _ZS_LETTER* letters, int32_t count);

// Told, under the store lock, when letters [low, high) of a page have been removed and the letters behind them
// moved down; the listener lowers the ranges and per-letter values it keeps. The physical half lowers its own.
using LettersRemovedListener = std::function<void(PPage& page, int32_t low, int32_t high)>;
void ListenToRemovedLetters(LettersRemovedListener listener);

// A range after letters [low, high) were removed: ends behind the gap move down, ends inside it go to its start.
_ZS_RANGE LowerRange(_ZS_RANGE range, int32_t low, int32_t high);

// A link as it reads: the null id when the object it names is gone.
_ZS_OBJID LiveLink(const _ZS_OBJID& id);

// Names the image's file and page and derives what the file's header tells of it.
void PlaceImageFile(PImage& image, std::string fileName, int32_t pageNumber);
// Gives the placed image the resolution its page file states, which holds over its file's own and stays with the
// page for an image it stores anew for the same file.
void GivePageResolution(PImage& image, int32_t dpi);

// The physical page of a page header, or null.
PPage* PhysicalPageOf(const PageHeader& header);

// The word an id names and its page; null when the id names no living word.
WordRecord* FindWord(const _ZS_OBJID& id, PPage** page = nullptr);
// The next word of a walk over the page's words that `owner` keeps under `iterator`, and that `accept` takes
// (all, when empty); null at the end, which ends the walk.
const WordRecord* NextWord(Object& owner, PPage& page, int iterator,
                           const std::function<bool(const WordRecord&)>& accept = {});
// Makes a word at the end of a page's words, with the next id of its page or `localId` when not 0; null when the
// page has no id left.
WordRecord* AddWord(PPage& page, uint32_t localId = 0);

} // namespace Zelto

// ---- Walks over a kind's own lists ----------------------------------------------------------------------------

namespace Zelto
{

template <class Owner>
_ZE_ERROR InitOver(const _ZS_OBJID& id, PhysicalWalk walk, ChildList Owner::*list, L_BOOL backwards)
{
    return Write<Owner>(id, [&](Owner& owner) { return InitWalk(owner, walk, owner.*list, backwards); });
}

template <class Owner>
_ZE_ERROR NextOver(const _ZS_OBJID& id, PhysicalWalk walk, _ZS_OBJID* child, L_OBJTYPE* type)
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

} // namespace Zelto
