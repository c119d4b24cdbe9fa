// Text-flow commands: framed objects and multi-columns broken into their parts, and page-level objects joined into
// a new framed object or a new multi-column.
//
// A broken object's parts stand, in their former order, where the object stood. A join refuses to take in objects
// that it would cover without listing them; the multi-column join cuts the listed areas into columns by their
// geometry and moves their area groups to the place of the leftmost one, in column order.
#include "Formatter/RTPageFormatter/RTGuarded.h"
#include "Formatter/RTPageFormatter/RTLookups.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLGroup.h"

#include <algorithm>
#include <stdexcept>

namespace
{

enum class Report
{
    Silent,
    Modified,
};

// The object leaves its parent for the new one, right after the predecessor (null: first).
void MoveLayoutObject(CRTPageFormatter& formatter, const VimaPtr& object, const VimaPtr& parent,
                      const VimaPtr& predecessor, Report report)
{
    const VimaPtr keep = object;
    if (report == Report::Modified)
        formatter.AddModification(keep, MI_ModifyObject, true);
    formatter.UndoList().PushMoveObject().Set(keep, keep->m_Parent, formatter.GetPrevLayoutNode(keep), parent,
                                              predecessor);
    MoveObjectAfter(keep, parent, predecessor, nullptr);
}

// A container that its parts have left.
void DeleteContainer(CRTPageFormatter& formatter, const VimaPtr& container)
{
    const VimaPtr keep = container;
    const VimaPtr predecessor = formatter.GetPrevLayoutNode(keep);
    formatter.AddModification(keep, MI_DeleteObject, true);
    formatter.SendOpenObject(keep, true);
    formatter.UndoList().PushDeleteObject().Set(keep, keep->m_Parent, predecessor);
    TakeOutObject(keep);
    formatter.AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
}

// A new container under the parent right after the predecessor, stored and recorded.
void PlaceContainer(CRTPageFormatter& formatter, const VimaPtr& container, const VimaPtr& parent,
                    const VimaPtr& predecessor)
{
    InsertObjectAfter(container, parent, predecessor);
    formatter.AddModification(container, MI_NewObject, true);
    formatter.UndoList().PushNewObject().Set(container, parent, predecessor);
}

// The union of the listed items' bounding rectangles.
_ZS_RECT ListedUnion(const CRTNeighbourMap& map)
{
    _ZS_RECT united{};
    for (const auto& item : map.GetItems())
        if (item->m_kind == RT_ITEM_LISTED)
            RectUnion(united, item->m_shape.GetBoundingRect());
    return united;
}

// Some rectangle of the shape shares both columns and rows with the rectangle.
bool OverlapsBothWays(const VimaShape& shape, const _ZS_RECT& rect)
{
    for (const _ZS_RECT& own : shape.Rects())
        if (RectsOverlapHorizontally(own, rect) && RectsOverlapVertically(own, rect))
            return true;
    return false;
}

} // namespace

// ---- Break -------------------------------------------------------------------------------------------------------

void CRTPageFormatter::BreakTLO(const std::vector<_ZS_OBJID>& ids)
{
    Guarded("CRTPageFormatter::BreakTLO",
            [&]
            {
                for (const _ZS_OBJID& id : ids)
                {
                    VimaPtr previous;
                    const VimaPtr broken = FindPageObjectAndPrevious(id, previous);
                    if (!broken)
                    {
                        RT_CHECK_FAILED(Log(), "breakNode != NULL");
                        RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjId\"";
                        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_UNKNOWN_OBJECT));
                        continue;
                    }
                    const tagVN type = broken->GetType();
                    if (type == VN_LAREA)
                        continue;
                    // What cannot be broken keeps its parts.
                    if (type == VN_LCOLUMN)
                    {
                        RT_LOG(Log(), RTLogKind::Error) << "\"The LogPage can't contain VN_LCOLUMN\"";
                        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_UNKNOWN_OBJECT));
                        continue;
                    }
                    if (type != VN_LFRAMED && type != VN_LMULTICOLUMN)
                    {
                        RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjId\"";
                        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_UNKNOWN_OBJECT));
                        continue;
                    }
                    VimaPtr predecessor = broken;
                    const std::list<VimaPtr> parts(broken->Children().begin(), broken->Children().end());
                    for (const VimaPtr& part : parts)
                    {
                        if (part->GetType() != VN_LCOLUMN)
                        {
                            MoveLayoutObject(*this, part, m_logPage, predecessor, Report::Modified);
                            predecessor = part;
                            continue;
                        }
                        const std::list<VimaPtr> inColumn(part->Children().begin(), part->Children().end());
                        for (const VimaPtr& node : inColumn)
                        {
                            MoveLayoutObject(*this, node, m_logPage, predecessor, Report::Silent);
                            predecessor = node;
                        }
                        DeleteContainer(*this, part);
                    }
                    DeleteContainer(*this, broken);
                    AddModification(m_logPage, MI_ModifyObject, true);
                }
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

// ---- Join into a framed object ----------------------------------------------------------------------------------

void CRTPageFormatter::JoinPTLO(const std::vector<_ZS_OBJID>& ids)
{
    Guarded("CRTPageFormatter::JoinPTLO",
            [&]
            {
                CRTNeighbourMap map;
                AddPageObjectsToMap(map, ids);
                const _ZS_RECT united = ListedUnion(map);
                VimaShape frameShape;
                frameShape.SetRect(united.left, united.top, united.right, united.bottom);
                // The frame may cover unlisted rule lines and the like, which give it room; never text.
                std::list<VimaPtr> covered;
                std::list<VimaPtr> listed;
                for (const auto& item : map.GetItems())
                {
                    if (item->m_kind == RT_ITEM_LISTED)
                        listed.push_back(item->m_node);
                    else if (OverlapsBothWays(item->m_shape, united))
                        covered.push_back(item->m_node);
                }
                const bool coversText = std::any_of(
                    covered.begin(), covered.end(),
                    [](const VimaPtr& node) { return node->GetType() == VN_LAREA || node->GetType() == VN_LFRAMED; });
                if (coversText || listed.empty())
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjType\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_REFUSED));
                    return;
                }
                const VimaPtr frame = VimaFactory::Create(VN_LFRAMED);
                frame->m_shape = frameShape;
                PlaceContainer(*this, frame, m_logPage, listed.front());
                VimaPtr predecessor;
                for (const VimaPtr& node : listed)
                {
                    MoveLayoutObject(*this, node, frame, predecessor, Report::Modified);
                    predecessor = node;
                }
                for (const VimaPtr& node : covered)
                    RemoveShapeFromObjs(node, &frameShape, false);
                AddModification(m_logPage, MI_ModifyObject, true);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

// ---- Join into a multi-column ------------------------------------------------------------------------------------

void CRTPageFormatter::JoinMTLO(const std::vector<_ZS_OBJID>& ids)
{
    Guarded("CRTPageFormatter::JoinMTLO",
            [&]
            {
                CRTNeighbourMap map;
                AddPageObjectsToMap(map, ids);
                const _ZS_RECT united = ListedUnion(map);
                VimaShape joinShape;
                joinShape.SetRect(united.left, united.top, united.right, united.bottom);
                // Multi-columns do not stand side by side: none may share the new one's band.
                for (const auto& item : map.GetItems())
                    if (item->m_kind == RT_ITEM_OTHER && item->m_node->GetType() == VN_LMULTICOLUMN &&
                        RectsOverlapVertically(item->m_shape.GetBoundingRect(), united))
                    {
                        RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjType\"";
                        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_REFUSED));
                        return;
                    }
                std::list<VimaPtr> areas;
                map.CollectMarkedAreas(areas);
                std::list<ColumnInfo> columns;
                BuildColumnRanges(areas, columns);
                if (columns.empty())
                {
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
                    return;
                }
                const VimaPtr firstGroup = GroupListingArea(areas.front()).group;
                if (!firstGroup)
                    throw std::runtime_error("the leftmost area has no area group");
                const VimaTypedPtr<VimaLGroup> target(firstGroup->m_Parent);
                VimaPtr groupPredecessor = firstGroup;

                const VimaPtr anchor = ids.empty() ? VimaPtr() : FindNodeById(ids.front());
                const VimaPtr multiColumn = VimaFactory::Create(VN_LMULTICOLUMN);
                multiColumn->m_shape = joinShape;
                PlaceContainer(*this, multiColumn, m_logPage, anchor);

                VimaPtr previousColumn;
                for (const ColumnInfo& info : columns)
                {
                    const VimaPtr column = VimaFactory::Create(VN_LCOLUMN);
                    PlaceContainer(*this, column, multiColumn, previousColumn);
                    m_undoList.PushReplaceObject().Set(column);
                    column->m_shape.AddRect(MakeRect(info.m_beginPos, united.top, info.m_endPos, united.bottom));
                    AddModification(column, MI_ModifyObject, true);
                    column->WriteAttributes();

                    VimaPtr areaPredecessor;
                    for (const VimaPtr& area : info.m_nodes)
                    {
                        const _ZS_RECT box = area->m_shape.GetBoundingRect();
                        if (box.left < info.m_beginPos || box.right > info.m_endPos)
                            RT_CHECK_FAILED(Log(), "tmpNode->m_shape.boundingRect.left >= tmpColumnInfo.m_beginPos && "
                                                   "tmpNode->m_shape.boundingRect.right <= tmpColumnInfo.m_endPos");
                        const auto [group, member] = GroupListingArea(area);
                        if (group && group == groupPredecessor)
                            groupPredecessor = member && member->GetType() == VN_LGROUP ? member : VimaPtr();
                        if (!group || !target)
                            throw std::runtime_error("an area of the join has no area group in a group");
                        AddModification(group, MI_ModifyObject, true);
                        m_undoList.PushMoveObject().Set(group, group->m_Parent, ChildPredecessor(group), target,
                                                        groupPredecessor);
                        MoveObjectAfter(group, target, groupPredecessor, groupPredecessor);
                        groupPredecessor = group;

                        AddModification(area, MI_ModifyObject, true);
                        m_undoList.PushReplaceObject().Set(area);
                        const VimaPtr oldParent = area->m_Parent;
                        MoveLayoutObject(*this, area, column, areaPredecessor, Report::Modified);
                        RemoveEmptyContainers(oldParent);
                        areaPredecessor = area;
                    }
                    previousColumn = column;
                }
                AddModification(target, MI_ModifyObject, true);
                AddModification(m_logPage, MI_ModifyObject, true);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}
