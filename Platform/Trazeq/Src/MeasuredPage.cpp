/*
 * Measures an object on first asking and answers later calls from maps keyed by id. A miss reads
 * the store through ShapeBox, ReadContainer or MultiColumnChildren, and empty results are kept
 * too. The returned references stay good as more is measured, since a std::map does not move its
 * entries.
 */
#include "MeasuredPage.h"

#include <algorithm>

namespace trazeq
{
namespace
{
// How far up the tree an object's frame, column and area are looked for.
constexpr int MAX_NESTING = 64;

// Climbs from parent to parent, keeping the nearest of each kind, until the page, a missing parent
// or MAX_NESTING steps.
Container ReadContainer(_ZS_OBJID id)
{
    Container c;
    _ZS_OBJID current = id;
    for (int depth = 0; depth < MAX_NESTING; ++depth)
    {
        _ZS_OBJID parent{};
        if (L_LOGetParentId(current, &parent) != ZE_OK || IsNullId(parent))
            break;
        const L_OBJTYPE type = L_GetObjType(parent);
        // An area counts only when met before a frame; a column or multi-column is taken even from
        // above the frame.
        if (type == L_OT_LAREA && IsNullId(c.area) && IsNullId(c.frame))
            c.area = parent;
        else if (type == L_OT_LFRAMED && IsNullId(c.frame))
            c.frame = parent;
        else if (type == L_OT_LCOLUMN && IsNullId(c.column))
            c.column = parent;
        else if (type == L_OT_LMULTICOLUMN && IsNullId(c.multiColumn))
            c.multiColumn = parent;
        else if (type == L_OT_LOGPAGE || type == L_OT_PAGEHEADER)
            break;
        current = parent;
    }
    return c;
}
} // namespace

// The id alone is the key, so the type matters only on the first call.
const _ZS_RECT& MeasuredPage::Box(_ZS_OBJID id, L_OBJTYPE type) const
{
    auto found = m_boxes.find(id);
    if (found == m_boxes.end())
        found = m_boxes.emplace(id, ShapeBox(id, type)).first;
    return found->second;
}

const Container& MeasuredPage::ContainerOf(_ZS_OBJID id) const
{
    auto found = m_containers.find(id);
    if (found == m_containers.end())
        found = m_containers.emplace(id, ReadContainer(id)).first;
    return found->second;
}

int MeasuredPage::ColumnsOf(_ZS_OBJID multiColumn) const
{
    if (IsNullId(multiColumn))
        return 0;
    auto found = m_columnCounts.find(multiColumn);
    if (found == m_columnCounts.end())
    {
        const std::vector<Child> children = MultiColumnChildren(multiColumn);
        const auto columns =
            std::count_if(children.begin(), children.end(), [](const Child& c) { return c.type == L_OT_LCOLUMN; });
        found = m_columnCounts.emplace(multiColumn, static_cast<int>(columns)).first;
    }
    return found->second;
}

} // namespace trazeq
