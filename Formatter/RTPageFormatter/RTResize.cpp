// Resizing a page-level object: the new shape must still cover the zones of its areas; the other page-level
// objects it reaches give up the overlap, and the areas around are grown into the free space the page had.
#include "Formatter/RTPageFormatter/RTGuarded.h"
#include "Formatter/RTPageFormatter/RTLookups.h"
#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Physical/VimaPZone.h"

#include <algorithm>
#include <climits>

namespace
{

// Every rectangle of the zone of every area lies wholly inside the new shape; an area without zone has none.
bool CoversZones(const std::list<VimaPtr>& areas, const VimaShape& shape)
{
    for (const VimaPtr& node : areas)
    {
        const VimaTypedPtr<VimaLArea> area(node);
        if (!area || !area->m_zone)
            continue;
        for (const _ZS_RECT& rect : area->m_zone->m_shape.Rects())
            if (float fraction = 0.0F; !CoversRect(shape, rect, fraction))
                return false;
    }
    return true;
}

// Only areas, multi-columns and the page's extra framed areas may give up part of their place.
bool MayGiveWay(const VimaPtr& node)
{
    switch (node->GetType())
    {
    case VN_LAREA:
    case VN_LMULTICOLUMN:
        return true;
    case VN_LFRAMED:
        return VimaTypedPtr<VimaLFramed>(node)->m_extra;
    default:
        return false;
    }
}

// Only these kinds keep a shape in the store. A rule line is its two end points, and articles, fonts and styles
// have no place on the page: a shape given to them would live in the open page alone.
bool KeepsShape(const VimaNode& node)
{
    const tagVN type = node.GetType();
    return type == VN_LAREA || type == VN_LMULTICOLUMN || type == VN_LFRAMED;
}

VimaShape ListedBox(const CRTNeighbourMap& map)
{
    _ZS_RECT box{};
    for (const auto& item : map.GetItems())
        if (item->m_kind == RT_ITEM_LISTED)
            RectUnion(box, item->m_shape.GetBoundingRect());
    return VimaShape(box);
}

std::list<VimaPtr> NodesOf(const RODNeighbourMap::ItemList& items)
{
    std::list<VimaPtr> nodes;
    for (const auto& item : items)
        nodes.push_back((*item)->m_node);
    return nodes;
}

} // namespace

void CRTPageFormatter::ResizingPTLO(_ZS_OBJID objectId, const VimaShape& shape)
{
    Guarded("CRTPageFormatter::ResizingPTLO",
            [&]
            {
                const VimaPtr object = FindPageObject(objectId);
                if (!object)
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"Error Parameter\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_UNKNOWN_OBJECT));
                    return;
                }
                if (!KeepsShape(*object))
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjType\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_REFUSED));
                    return;
                }
                std::list<VimaPtr> areas;
                object->CollectOfType(VN_LAREA, areas);
                if (!CoversZones(areas, shape))
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"Error Parameter\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_BAD_ATTRIBUTES));
                    return;
                }

                CRTNeighbourMap map;
                AddPageObjectsToMap(map, {objectId});
                const VimaShape oldBox = ListedBox(map);
                RODNeighbourMap::ItemList reached;
                map.FindOverlappingItems(shape, reached, RT_ITEM_OTHER, true);
                const std::list<VimaPtr> reachedNodes = NodesOf(reached);
                for (const VimaPtr& node : reachedNodes)
                    if (!MayGiveWay(node) || !node->m_Parent || node->m_Parent->GetType() != VN_LOGPAGE ||
                        !RemoveShapeFromNodes({node}, shape, true))
                    {
                        RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjType\"";
                        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_REFUSED));
                        return;
                    }

                RODNeighbourMap::ItemList near;
                map.FindOverlappingItems(oldBox, near, ROD_ITEM_ANY, true);
                for (const VimaPtr& node : NodesOf(near))
                    if (node->GetType() == VN_LMULTICOLUMN)
                        for (const VimaPtr& column :
                             std::list<VimaPtr>(node->Children().begin(), node->Children().end()))
                            if (column->GetType() == VN_LCOLUMN)
                                for (const VimaPtr& child :
                                     std::list<VimaPtr>(column->Children().begin(), column->Children().end()))
                                    GrowIntoFreeSpace(child, map);

                RemoveShapeFromNodes(reachedNodes, shape, false);
                m_undoList.PushReplaceObject().Set(object);
                object->m_shape = shape;
                for (const VimaPtr& area : areas)
                    GrowIntoFreeSpace(area, map);
                object->WriteAttributes();
                AddModification(object, MI_ModifyObject, true);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

bool CRTPageFormatter::GrowIntoFreeSpace(const VimaPtr& node, CRTNeighbourMap& map)
{
    if (!node || !node->m_Parent)
        return false;
    const _ZS_RECT box = node->m_shape.GetBoundingRect();
    const _ZS_RECT room = node->m_Parent->m_shape.GetBoundingRect();
    if (!(box.left > room.left && box.right < room.right))
        return false;
    const auto item = map.FindItem(node);
    if (item == map.End())
    {
        // Only page-level objects are items: nothing is known of the space around this one.
        RT_CHECK_FAILED(Log(), "shapeIterator != shapes.end()");
        return false;
    }
    m_undoList.PushReplaceObject().Set(node);
    const int32_t left = map.GetMinFreeLeft(item);
    const int32_t right = map.GetMinFreeRight(item);
    const int32_t top = map.GetFreeAbove(item);
    const int32_t bottom = map.GetFreeBelow(item);
    node->ExtendLeft(std::min(left, box.left - room.left));
    node->ExtendRight(std::min(right, room.right - box.right));
    node->ExtendTop(std::min(top, box.top - room.top));
    node->ExtendBottom(std::min(bottom, room.bottom - box.bottom));
    node->WriteAttributes();
    AddModification(node, MI_ModifyObject, true);
    return true;
}
