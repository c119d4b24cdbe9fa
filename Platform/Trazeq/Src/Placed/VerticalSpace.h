// The space between the objects of a page's flow, where the page has it: the gaps between areas, one space
// between two paragraphs, and the top of a multi-column's columns. Plain values in and out, no store and no XML.
#pragma once

#include "Ids.h"
#include "Placed/FlowObject.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace trazeq
{

// The page formatter places a paragraph within its area; the areas themselves stand where the page has them.
// The flow keeps, per column of the current section, how far down the page the areas written so far reach, so that
// the gap down to the next area becomes space before it, and a section starts below the lowest area of the one
// before. An area read out of its place, standing above what the column already holds, is written below it and
// leaves the column reaching as far down as before. A column is named by its id; null is the page's one column.
class AreaGaps
{
public:
    explicit AreaGaps(int32_t pageTop) : m_sectionTop(pageTop), m_sectionBottom(pageTop) {}

    // The gap above an object of the flow in `area` (at `areaBox` on the page) of `column`: nonzero only for the
    // first object written of its area.
    int32_t Before(_ZS_OBJID area, _ZS_OBJID column, const _ZS_RECT& areaBox);
    // Whether an object at `box` of the current area of `column` stands wholly above all that the column held
    // before its area: read out of its place. An area that opens its column's part of the section follows nothing.
    bool OutOfPlace(_ZS_OBJID column, const _ZS_RECT& box) const;
    // Where the object of the flow written last in a column ends on the page, space after included, where the
    // document sets it as deep as the page has it. An area that reaches lower than its last object holds room that
    // nothing in the document keeps: the gap down to the next area is measured from that object's end.
    void NoteEnd(_ZS_OBJID column, std::optional<int32_t> end);
    void EndSection();

private:
    struct Column
    {
        int32_t reachedAbove = 0;   // by the areas before the current one
        int32_t areaBottom = 0;     // the current area's
        std::optional<int32_t> end; // of the current area's last object written
        bool follows = false;       // whether the current area follows others of the section

        int32_t Reach() const { return std::max(reachedAbove, std::min(areaBottom, end.value_or(areaBottom))); }
    };

    int32_t m_sectionTop;
    int32_t m_sectionBottom;
    std::map<_ZS_OBJID, Column, IdLess> m_columns;
    _ZS_OBJID m_lastArea{};
};

// Where the flow's last record, just placed, begins: flowing on below the record above it, at the top of the next
// column, or as the first of a multi-column's first column, whose space goes to the paragraph above the columns
// instead.
enum class RecordBegins
{
    Flowing,
    NextColumn,
    ColumnsTop,
};

// Word processors differ on the space between two paragraphs, one adding the space after the upper to the space
// before the lower and another taking the larger: where the lower one (the flow's last record, just placed) sets its
// first baseline below the upper's last line and flows on below it, the gap is kept whole before it. A record that
// begins a column, or the columns' top, stands from no space after above it in its column.
void OneSpaceBetween(std::vector<FlowObject>& flow, RecordBegins begins);

// What a section holds last at a point of the flow, where a table or a multi-column's columns come next: the
// flow's last record, as a paragraph or as a picture; another paragraph, which is no record of the flow (one in a
// frame, or the paragraph that closes a section below a table); or nothing, where the section holds nothing yet or
// ends in a table.
enum class StandsBefore
{
    Paragraph,
    Picture,
    Other,
    Nothing,
};

// A table of the flow as its space is placed, in twips: the space before and after it that the page formatter gave
// it, the gap above its area, and whether it begins a column.
struct FlowTable
{
    int32_t before = 0;
    int32_t after = 0;
    int32_t gap = 0;
    bool beginsColumn = false;
};

// A table has no spacing of its own in the document. The space above it, its own and its area's gap, goes below the
// paragraph of the flow right before it; where none stands before it in its section (nothing does, or a picture, or a
// paragraph in a frame), it is an empty line of its own, but not at the top of a column, where the table starts with
// its column. Its space after is taken by the next object of the flow, above it.
class TableSpaces
{
public:
    // The space after the table placed last, for the object of the flow placed next: given once.
    int32_t TakeAfter() { return std::exchange(m_after, 0); }
    // A table of the flow below what `before` says stands before it in its section; the flow's last record is the
    // paragraph before it, if any. Gives the height of the empty line to write above it, 0 for none.
    int32_t Place(std::vector<FlowObject>& flow, const FlowTable& table, StandsBefore before);

private:
    int32_t m_after = 0;
};

// Where the multi-column section being written begins: the paragraph above it, the first paragraph of its first
// column and those of the columns after it in the flow, and the columns' common top: the space moved from the
// first one's top to the other's foot (or, at the top of the page, the space the first one keeps).
struct ColumnsTop
{
    std::optional<size_t> above; // none at the top of the page
    std::optional<size_t> first;
    std::vector<size_t> others;
    int32_t moved = 0;
    // The last line of the paragraph above, with its space after as the page formatter gave it: every column's
    // first paragraph is measured from it.
    std::optional<LineAbove> line;
};

// A word processor adds the space before a multi-column's first paragraph to the top of every one of its
// columns, where the page measures each column's first paragraph from the columns' common top. That space goes
// below the paragraph above the columns instead, and every column's first paragraph keeps only what it has beyond
// it. At the top of the page, with no paragraph above, the first column keeps it, and the others take it off their
// own. A column that begins higher than the first lowers the common top to its own: the first column keeps the
// difference in an empty line above its first paragraph, since a space before it would join the common top again,
// and the columns placed before take it into their own space. With no paragraph above, that empty line is the
// columns' first paragraph, so their common top is none and every column keeps its own space. Called once the
// flow's last object is written: `lastInFlow` when it is a paragraph or picture of the flow, and `startsColumn` when
// it begins a column. False once the top is placed and no column's first is to come.
bool KeepColumnTop(ColumnsTop& top, std::vector<FlowObject>& flow, bool lastInFlow, bool startsColumn);

// The top of a multi-column's columns as they open below what the page holds last above them (`above`): the flow's
// last record `aboveRecord`, whose last line with its space after is `line`, where that is a paragraph. Below a
// paragraph of the flow, every column's first stands from it; below the paragraph that closes a section after a
// table, which keeps no space after, or at the top of the page, the first column keeps its space; below a picture
// the columns keep their own spaces, and there is no common top to place.
std::optional<ColumnsTop> OpenColumns(StandsBefore above, size_t aboveRecord, const std::optional<LineAbove>& line);

// A cell's paragraph as a word processor stacks it in its row: its space before and after, and its lines at their
// pitch (0 where they take the face's own height).
struct CellParagraph
{
    int32_t before = 0;
    int32_t after = 0;
    int32_t pitch = 0;
    int32_t lines = 0;
};

// A word processor makes a row taller where its cell's text needs more room than the row has, but the space the page
// formatter keeps below a cell's last paragraph can reach past the row's foot on the page. That paragraph keeps no
// more space after than `room`, the row's height within the cell's margins, leaves below the cell's text. Gives
// the space after it keeps, where that is less than its own; none where the text fits, or where a paragraph's
// lines take the face's own height and give no measure.
std::optional<int32_t> AfterWithinRow(int32_t room, const std::vector<CellParagraph>& paragraphs);

// How low the page's text reaches as the document sets it. The page's bottom margin ends at its lowest ink, but a
// word processor moves a line to the next page once the line's foot falls below the margin, and a line reaches
// lower than its letters: a line without descenders, or one of an exact pitch, a fifth of which lies below its
// baseline. A section that ends in a table ends in a paragraph of its own below the table, which needs its room too.
class PageFoot
{
public:
    // A line of the flow: where its baseline stands on the page and how far the document sets it below.
    void Line(int32_t baseline, int32_t below) { Reach(baseline + std::max(0, below)); }
    // An object of the flow that ends at `bottom` on the page, as deep as the page has it (a table).
    void Box(int32_t bottom) { Reach(bottom); }
    // A paragraph `height` high that closes the section below the object noted last.
    void Closer(int32_t height)
    {
        if (m_last)
            Reach(*m_last + height);
    }
    // The bottom margin that leaves the lowest foot on the page, no larger than the page's own.
    int32_t BottomMargin(int32_t pageHeight, int32_t margin) const;

private:
    void Reach(int32_t foot)
    {
        m_last = foot;
        m_lowest = std::max(m_lowest.value_or(foot), foot);
    }

    std::optional<int32_t> m_last;
    std::optional<int32_t> m_lowest;
};

} // namespace trazeq
