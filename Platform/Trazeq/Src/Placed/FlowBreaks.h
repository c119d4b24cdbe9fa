// Where a page's flow starts a section or breaks to the next column. A section holds one set of columns: the
// page's one column, or the columns of one multi-column. Plain values in and out, no store and no XML.
#pragma once

#include "Ids.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace trazeq
{

// What stands between the object placed last and the next one of the page's flow.
enum class FlowBreak
{
    PageStart,  // the next one is the page's first
    Flows,      // it flows on in the same column
    NextColumn, // it begins the next column of its section
    NewSection, // it stands in other columns, which start a section of their own
};

// Where an object of the flow stands: the multi-column whose columns its section takes and its column in it, both
// null for the page's one column.
struct FlowColumn
{
    _ZS_OBJID columns{};
    _ZS_OBJID column{};
};

// A multi-column of a single column makes no section of its own: its areas flow on in the section of the one-column
// text around them, in the page's text width. `count` is how many columns the multi-column holds.
FlowColumn FlowColumnOf(_ZS_OBJID multiColumn, _ZS_OBJID column, int count);

// Follows the columns down one page's flow. A multi-column is named by its id, null for the page's one column (a
// multi-column of a single column among them), and a column by its id, null in the page's one column.
class FlowBreaks
{
public:
    // The break before an object of the flow in `column` of `columns`.
    FlowBreak Before(_ZS_OBJID columns, _ZS_OBJID column) const;
    // The object is placed: what follows it is measured from its section and column.
    void Enter(_ZS_OBJID columns, _ZS_OBJID column);
    // The multi-column whose columns the section placed last takes; null for the page's one column.
    _ZS_OBJID Columns() const { return m_columns; }

private:
    bool m_started = false;
    _ZS_OBJID m_columns{};
    _ZS_OBJID m_column{};
};

// The paragraphs that end a page's sections, which write their properties. The objects are named by the steps
// that write them, in the order the page is written. A table holds no section's properties: a section whose last
// object is one closes with an empty paragraph of its own, so low that it adds no line.
class SectionEnds
{
public:
    // The height of the paragraph that closes the section being placed, in twips: 0 where its last object is a
    // paragraph or picture that can close it.
    int32_t Closer() const;
    // A paragraph or picture of the section is written at `step` (the closer too), below what it held so far.
    void Paragraph(size_t step);
    // A table of the section is written: the section has no last paragraph below it.
    void Table() { m_last.reset(); }
    // The section's last paragraph so far; none where it holds none or ends in a table.
    std::optional<size_t> Last() const { return m_last; }
    // The section ends at its last paragraph, the closer where it ends in a table (written before this is called):
    // gives that paragraph's step.
    size_t End();
    // The last paragraph of the section ended last; none before the page's first ends.
    std::optional<size_t> EndedAt() const { return m_ended; }
    // The page's first paragraph, a closer where its first section ends in a table.
    std::optional<size_t> First() const { return m_first; }

private:
    std::optional<size_t> m_last;
    std::optional<size_t> m_ended;
    std::optional<size_t> m_first;
};

} // namespace trazeq
