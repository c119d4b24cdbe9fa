// Object lookups of the command handlers: objects by id, neighbours in a child list, nodes of one type below a set
// of objects, the page's objects in a neighbour map, and columns cut from a set of nodes.
#include "Formatter/RTPageFormatter/RTLookups.h"

#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Formatter/ReadOrder/RodNodeCoord.h"
#include "Vima/Geometry/ObjectIds.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>
#include <stdexcept>

namespace
{

// The node types that stand in a layout list: containers, areas, rule lines and what areas hold.
bool IsLayoutSibling(tagVN type)
{
    switch (type)
    {
    case VN_LAREA:
    case VN_LCOLUMN:
    case VN_LMULTICOLUMN:
    case VN_LFRAMED:
    case VN_LRULELINE:
    case VN_LTEXTLINE:
    case VN_LPARA:
    case VN_LTABLE:
    case VN_LPICTURE:
        return true;
    default:
        return false;
    }
}

// The only kinds whose neighbours of the same kind mark a place of their own.
bool HasSameTypeNeighbours(tagVN type)
{
    return type == VN_PFRAME || type == VN_PRULELINE || type == VN_PZONE || type == VN_PTABLE;
}

// The nearest sibling before the node that qualifies; null when none does or the node is not in its parent.
template <class Qualifies>
VimaPtr NearestPrevious(const VimaPtr& node, Qualifies qualifies)
{
    if (!node || !node->m_Parent)
        return {};
    VimaPtr found;
    for (const VimaPtr& child : node->m_Parent->Children())
    {
        if (child == node)
            return found;
        if (qualifies(child->GetType()))
            found = child;
    }
    return {};
}

// Depth first, parents before children; a match's own subtree is not searched, and a later match wins.
void SearchById(_ZS_OBJID id, const VimaPtr& node, VimaPtr& out)
{
    if (ObjIdEqual(node->m_ownID, id))
    {
        out = node;
        return;
    }
    for (const VimaPtr& child : node->Children())
        SearchById(id, child, out);
}

std::list<VimaPtr> TopmostOfType(const VimaPtr& node, tagVN type)
{
    std::list<VimaPtr> found;
    node->CollectOfType(type, found);
    return found;
}

} // namespace

// ---- Node sets ---------------------------------------------------------------------------------------------------

bool RTNodeSet::Insert(const VimaPtr& node)
{
    if (!node || Contains(node))
        return false;
    m_nodes.push_back(node);
    return true;
}

bool RTNodeSet::Contains(const VimaPtr& node) const
{
    return std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end();
}

void CRTNeighbourMap::CollectMarkedAreas(std::list<VimaPtr>& out) const
{
    for (const auto& item : GetItems())
    {
        if (item->m_kind != RT_ITEM_LISTED || !item->m_node)
            continue;
        if (item->m_node->GetType() == VN_LAREA)
            out.push_back(item->m_node);
        else
            item->m_node->CollectOfType(VN_LAREA, out);
    }
}

bool RectsOverlapVertically(const _ZS_RECT& a, const _ZS_RECT& b)
{
    return std::max(a.top, b.top) <= std::min(a.bottom, b.bottom) - 1;
}

// ---- Lookups by id -----------------------------------------------------------------------------------------------

VimaPtr CRTPageFormatter::FindNodeById(_ZS_OBJID id) const
{
    VimaPtr found;
    if (m_pageHeader)
        SearchById(id, m_pageHeader, found);
    return found;
}

void CRTPageFormatter::FindNodeInSubtree(_ZS_OBJID id, const VimaPtr& start, VimaPtr& out)
{
    if (start)
        SearchById(id, start, out);
}

VimaPtr CRTPageFormatter::FindPageObject(_ZS_OBJID id) const
{
    VimaPtr previous;
    return FindPageObjectAndPrevious(id, previous);
}

VimaPtr CRTPageFormatter::FindPageObjectAndPrevious(_ZS_OBJID id, VimaPtr& previous) const
{
    previous.Reset();
    if (!m_logPage)
        return {};
    VimaPtr before;
    for (const VimaPtr& child : m_logPage->Children())
    {
        if (ObjIdEqual(child->m_ownID, id))
        {
            previous = before;
            return child;
        }
        before = child;
    }
    return {};
}

VimaTypedPtr<VimaPZone> CRTPageFormatter::FindZone(_ZS_OBJID id) const
{
    if (!m_physPage)
        return {};
    for (const VimaPtr& child : m_physPage->Children())
        if (ObjIdEqual(child->m_ownID, id))
            return {child};
    return {};
}

// ---- Neighbours --------------------------------------------------------------------------------------------------

VimaPtr CRTPageFormatter::GetPrevGroupNode(const VimaPtr& node)
{
    return NearestPrevious(node, [](tagVN type) { return type == VN_LARTICLE || type == VN_LGROUP; });
}

VimaPtr CRTPageFormatter::GetPrevLayoutNode(const VimaPtr& node) const
{
    try
    {
        return NearestPrevious(node, IsLayoutSibling);
    }
    catch (...)
    {
        RT_LOG(Log(), RTLogKind::Error) << "\"Exception by GetPrevLayoutNode\"";
        return {};
    }
}

VimaPtr CRTPageFormatter::GetPrevSameTypeNode(const VimaPtr& node)
{
    if (!node || !HasSameTypeNeighbours(node->GetType()))
        return {};
    const tagVN own = node->GetType();
    return NearestPrevious(node, [own](tagVN type) { return type == own; });
}

// ---- Nodes of one type -------------------------------------------------------------------------------------------

void CRTPageFormatter::CollectOfTypeInObjects(const std::vector<_ZS_OBJID>& ids, RTNodeSet& out, tagVN type) const
{
    for (const _ZS_OBJID& id : ids)
    {
        const VimaPtr object = FindPageObject(id);
        if (!object)
            throw std::invalid_argument("the id names no object of the page");
        for (const VimaPtr& node : TopmostOfType(object, type))
            out.Insert(node);
    }
}

void CRTPageFormatter::CollectOfTypeInNodes(const std::list<VimaPtr>& nodes, RTNodeSet& out, tagVN type)
{
    for (const VimaPtr& object : nodes)
        if (object)
            for (const VimaPtr& node : TopmostOfType(object, type))
                out.Insert(node);
}

void CRTPageFormatter::AddOfTypeInObjects(const std::vector<_ZS_OBJID>& ids, std::list<VimaPtr>& nodes,
                                          tagVN type) const
{
    RTNodeSet found;
    CollectOfTypeInObjects(ids, found, type);
    for (const VimaPtr& node : found)
        if (std::find(nodes.begin(), nodes.end(), node) == nodes.end())
            nodes.push_back(node);
}

// ---- Neighbour maps ----------------------------------------------------------------------------------------------

// The map refuses what leaves its bounds and a second object of the same bounding rectangle.
void CRTPageFormatter::AddPageObjectsToMap(CRTNeighbourMap& map, const std::vector<_ZS_OBJID>& ids) const
{
    if (m_logPage)
        for (const VimaPtr& child : m_logPage->Children())
        {
            const bool listed = std::any_of(ids.begin(), ids.end(),
                                            [&](const _ZS_OBJID& id) { return ObjIdEqual(child->m_ownID, id); });
            map.AddItem(child->m_shape, child, listed ? RT_ITEM_LISTED : RT_ITEM_OTHER);
        }
    map.Rebuild();
}

void CRTPageFormatter::AddZonesToMap(CRTNeighbourMap& map) const
{
    if (m_physPage)
        for (const VimaPtr& child : m_physPage->Children())
            if (child->GetType() == VN_PZONE)
                map.AddItem(child->m_shape, child, RT_ITEM_OTHER);
    map.Rebuild();
}

void CRTPageFormatter::AddAreasToMap(CRTNeighbourMap& map) const
{
    if (m_logPage)
        for (const VimaPtr& area : TopmostOfType(m_logPage, VN_LAREA))
            map.AddItem(area->m_shape, area, RT_ITEM_OTHER);
    map.Rebuild();
}

// ---- Columns -----------------------------------------------------------------------------------------------------

// Nodes sorted by left edge fall into one column while each starts no further right than the one before it ends;
// a column whose nodes overlap top to bottom means that the set forms no columns at all.
void CRTPageFormatter::BuildColumnRanges(std::list<VimaPtr>& nodes, std::list<ColumnInfo>& columns)
{
    nodes.sort([](const VimaPtr& a, const VimaPtr& b)
               { return a->m_shape.GetBoundingRect().left < b->m_shape.GetBoundingRect().left; });
    std::list<ColumnInfo> built;
    for (auto pos = nodes.begin(); pos != nodes.end();)
    {
        ColumnInfo column;
        column.m_nodes.push_back(*pos);
        int32_t previousRight = (*pos)->m_shape.GetBoundingRect().right;
        for (++pos; pos != nodes.end() && (*pos)->m_shape.GetBoundingRect().left <= previousRight; ++pos)
        {
            column.m_nodes.push_back(*pos);
            previousRight = (*pos)->m_shape.GetBoundingRect().right;
        }
        SortNodeListByCoord(column.m_nodes, NODE_COORD_TOP);
        const VimaPtr* above = nullptr;
        column.m_beginPos = INT32_MAX;
        column.m_endPos = INT32_MIN;
        for (const VimaPtr& node : column.m_nodes)
        {
            const _ZS_RECT box = node->m_shape.GetBoundingRect();
            if (above && box.top < (*above)->m_shape.GetBoundingRect().bottom)
            {
                columns.clear(); // the columns built so far go with this one
                return;
            }
            column.m_beginPos = std::min(column.m_beginPos, box.left);
            column.m_endPos = std::max(column.m_endPos, box.right);
            above = &node;
        }
        built.push_back(std::move(column));
    }
    columns.splice(columns.end(), built);
}
