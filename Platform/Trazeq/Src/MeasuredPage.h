// What the page writer reads of a logical page's objects: each box and each object's containers, read from the
// store once and kept for the page, however many rules ask for them.
#pragma once

#include "StoreCalls.h"

#include <map>

namespace trazeq
{

// What contains an object: the innermost frame, or the column and multi-column of the flow, and its area.
struct Container
{
    _ZS_OBJID frame{};
    _ZS_OBJID column{};
    _ZS_OBJID multiColumn{};
    _ZS_OBJID area{};
};

// The boxes and containers of one page's objects, measured on first asking. The store is not changed while the
// page is written, so a measure holds for the whole page. Owned by the page's writer, on its thread.
class MeasuredPage
{
public:
    // The object's box on the page; empty where it has none.
    const _ZS_RECT& Box(_ZS_OBJID id, L_OBJTYPE type) const;
    const Container& ContainerOf(_ZS_OBJID id) const;
    // How many columns the multi-column holds; none for a null one.
    int ColumnsOf(_ZS_OBJID multiColumn) const;

private:
    // What was measured so far: asking again gives the same.
    mutable std::map<_ZS_OBJID, _ZS_RECT, IdLess> m_boxes;
    mutable std::map<_ZS_OBJID, Container, IdLess> m_containers;
    mutable std::map<_ZS_OBJID, int, IdLess> m_columnCounts;
};

} // namespace trazeq
