// Where a page's flow starts a section or breaks to the next column. A section holds one set of columns: the
// page's one column, or the columns of one multi-column. Plain values in and out, no store and no XML.
#pragma once

#include "Ids.h"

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

} // namespace trazeq
