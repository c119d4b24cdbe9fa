// What stands above each object of a page's flow, as the objects are placed down it in reading order: the
// paragraph above in its area and in its column, the top of the page's text, and the foot of a multi-column's
// columns. Plain values in and out, no store and no XML.
#pragma once

#include "Ids.h"
#include "Placed/FlowObject.h"

#include <optional>

namespace trazeq
{

// An object of the flow as the walk down the page meets it, in page twips: its kind, its box, its area and the
// area's box, its column (null for the page's one column), whether it begins a column of its section, and whether
// it stands wholly above all that its column held before its area (read out of its place).
struct FlowStep
{
    enum class Kind
    {
        Paragraph,
        Picture,
        Table,
    };
    Kind kind = Kind::Paragraph;
    _ZS_RECT box{};
    _ZS_OBJID area{};
    _ZS_RECT areaBox{};
    _ZS_OBJID column{};
    bool columnBreakBefore = false;
    bool outOfPlace = false;
};

// What a paragraph or picture of the flow keeps once placed, in twips, that what follows stands from: its space
// after, the pitch and count of its lines, where its last baseline stands on the page and how far that line
// reaches below it in the document. A picture stands on its paragraph's baseline, and reaches no lower.
struct FlowKept
{
    int32_t after = 0;
    int32_t pitch = 0;
    int32_t lines = 0;
    std::optional<int32_t> lastBaseline;
    std::optional<int32_t> lastBelow;
};

// What stands above an object of the flow, for its placement (`Placement` says what each one means).
struct StandsAbove
{
    int32_t pageGapAbove = -1;
    int32_t pitchAbove = 0;
    int32_t areaTopGap = -1;
    std::optional<LineAbove> lineAbove;
};

// Follows the flow down one page. A paragraph stands from the last line of the paragraph or the foot of the picture
// right above it in its column (a paragraph read out of its place only for what follows it in its own area or is
// also out of its place), or from the foot of the table right above it; a column's first from the paragraph above
// the columns; the page's first paragraph, and
// the first of every column of its first section, from the top of the text; the first after a multi-column from
// the lowest last line of its columns, unless a table of theirs reaches lower.
class LinesAbove
{
public:
    explicit LinesAbove(int32_t textTop) : m_textTop(textTop) {}

    // What stands above the object, which is placed next. `columnsLine` is the line every column's first paragraph
    // of the multi-column being placed stands from, once its first column's first is placed; `columnsOpen` says
    // that the top of a multi-column is being placed, whose first column stands below the paragraph above the
    // columns.
    StandsAbove Above(const FlowStep& step, const std::optional<LineAbove>& columnsLine, bool columnsOpen);
    // The object is placed: `written` where its writing gives an element, and what it keeps.
    void Placed(const FlowStep& step, bool written, FlowKept kept);
    // Where the object placed last ends on the page as the document sets it, space after included: a picture is
    // as deep as its box; a paragraph's lines at their pitch fill its box. None where the document sets it
    // otherwise (a table's rows grow with their text).
    std::optional<int32_t> EndOnPage(const FlowStep& step) const;

    // A section ends within the page; `toOneColumn` where a multi-column's section gives way to the page's one
    // column. Gives the last line of the object placed last, with its space after, for a multi-column that follows:
    // every column's first paragraph stands from it. None where that object was read out of its place.
    std::optional<LineAbove> EndSection(bool toOneColumn);

private:
    // The paragraph or picture of the flow placed last.
    struct Last
    {
        _ZS_OBJID area{};
        int32_t top = 0;
        int32_t bottom = 0;
        FlowKept kept;
        _ZS_OBJID column{};
        bool outOfPlace = false;
    };

    bool BelowParagraph(const FlowStep& step, bool columnsOpen) const;

    int32_t m_textTop;
    bool m_firstSection = true;
    bool m_atTextTop = true; // nothing of the flow stands above in the column, down to the top of the page's text
    _ZS_OBJID m_lastArea{};  // of the flow's object placed last
    Last m_above;
    // The lowest last line of the section's paragraphs and pictures, and the foot of its lowest table; after a
    // multi-column, the lowest line of its columns, where no table stands lower, until the flow below it has its
    // first object.
    std::optional<LineAbove> m_sectionFoot;
    std::optional<int32_t> m_tableBottom;
    // The table of the flow placed last, where nothing was written after it: its column and where its last row ends
    // as the document sets it.
    struct TableAbove
    {
        _ZS_OBJID column{};
        int32_t foot = 0;
    };
    std::optional<TableAbove> m_tableAbove;
    std::optional<LineAbove> m_belowSection;
};

} // namespace trazeq
