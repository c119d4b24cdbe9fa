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
    if (report == Report::Modified)
        formatter.AddModification(object, MI_ModifyObject, true);
    formatter.UndoList().PushMoveObject().Set(object, object->m_Parent, formatter.GetPrevLayoutNode(object), parent,
                                              predecessor);
    MoveObjectAfter(object, parent, predecessor, nullptr);
}

// A container that its parts have left.
void DeleteContainer(CRTPageFormatter& formatter, const VimaPtr& container)
{
    const VimaPtr predecessor = formatter.GetPrevLayoutNode(container);
    formatter.AddModification(container, MI_DeleteObject, true);
    formatter.SendOpenObject(container, true);
    formatter.UndoList().PushDeleteObject().Set(container, container->m_Parent, predecessor);
    TakeOutObject(container);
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
    return std::any_of(shape.Rects().begin(), shape.Rects().end(),
                       [&](const _ZS_RECT& own)
                       { return RectsOverlapHorizontally(own, rect) && RectsOverlapVertically(own, rect); });
}

// The broken object's parts take its place on the page in their order, a column's content instead of the column;
// the emptied containers go.
void BreakContainer(CRTPageFormatter& formatter, const VimaPtr& broken)
{
    const VimaPtr page = formatter.LogPage();
    VimaPtr predecessor = broken;
    const std::list<VimaPtr> pieces(broken->Children().begin(), broken->Children().end());
    for (const VimaPtr& piece : pieces)
    {
        if (piece->GetType() != VN_LCOLUMN)
        {
            MoveLayoutObject(formatter, piece, page, predecessor, Report::Modified);
            predecessor = piece;
            continue;
        }
        const std::list<VimaPtr> inColumn(piece->Children().begin(), piece->Children().end());
        for (const VimaPtr& node : inColumn)
        {
            MoveLayoutObject(formatter, node, page, predecessor, Report::Silent);
            predecessor = node;
        }
        DeleteContainer(formatter, piece);
    }
    DeleteContainer(formatter, broken);
}

// Multi-columns do not stand side by side: another one sharing the rows of the join refuses it.
bool MultiColumnInRows(const CRTNeighbourMap& map, const _ZS_RECT& rows)
{
    return std::any_of(map.GetItems().begin(), map.GetItems().end(),
                       [&](const auto& item)
                       {
                           return item->m_kind == RT_ITEM_OTHER && item->m_node->GetType() == VN_LMULTICOLUMN &&
                                  RectsOverlapVertically(item->m_shape.GetBoundingRect(), rows);
                       });
}

// A new column after the previous one, over the rows of the join and the column's own extent.
VimaPtr NewColumn(CRTPageFormatter& formatter, const VimaPtr& multiColumn, const VimaPtr& previous,
                  const ColumnInfo& info, const _ZS_RECT& rows)
{
    VimaPtr column = VimaFactory::Create(VN_LCOLUMN);
    PlaceContainer(formatter, column, multiColumn, previous);
    formatter.UndoList().PushReplaceObject().Set(column);
    column->m_shape.AddRect(MakeRect(info.m_beginPos, rows.top, info.m_endPos, rows.bottom));
    formatter.AddModification(column, MI_ModifyObject, true);
    column->WriteAttributes();
    return column;
}

// The area's group goes into the target group after the group predecessor and becomes it; a group that is the
// predecessor itself hands that place to the member before it.
void MoveAreaGroupAfter(CRTPageFormatter& formatter, const VimaPtr& area, const VimaTypedPtr<VimaLGroup>& target,
                        VimaPtr& groupPredecessor)
{
    const auto [group, member] = formatter.GroupListingArea(area);
    if (group && group == groupPredecessor)
        groupPredecessor = member && member->GetType() == VN_LGROUP ? member : VimaPtr();
    if (!group || !target)
        throw std::runtime_error("an area of the join has no area group in a group");
    formatter.AddModification(group, MI_ModifyObject, true);
    formatter.UndoList().PushMoveObject().Set(group, group->m_Parent, ChildPredecessor(group), target,
                                              groupPredecessor);
    MoveObjectAfter(group, target, groupPredecessor, groupPredecessor);
    groupPredecessor = group;
}

// The columns are cut so that each area lies within its column; one that does not is logged and still moved.
void CheckInColumn(const CRTPageFormatter& formatter, const VimaPtr& area, const ColumnInfo& info)
{
    const _ZS_RECT box = area->m_shape.GetBoundingRect();
    if (box.left < info.m_beginPos || box.right > info.m_endPos)
        RT_CHECK_FAILED(formatter.Log(), "tmpNode->m_shape.boundingRect.left >= tmpColumnInfo.m_beginPos && "
                                         "tmpNode->m_shape.boundingRect.right <= tmpColumnInfo.m_endPos");
}

// The area moves into its column after the predecessor; the container it leaves goes once it is empty.
void MoveAreaIntoColumn(CRTPageFormatter& formatter, const VimaPtr& area, const VimaPtr& column,
                        const VimaPtr& predecessor)
{
    formatter.AddModification(area, MI_ModifyObject, true);
    formatter.UndoList().PushReplaceObject().Set(area);
    const VimaPtr oldParent = area->m_Parent;
    MoveLayoutObject(formatter, area, column, predecessor, Report::Modified);
    formatter.RemoveEmptyContainers(oldParent);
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
                    BreakContainer(*this, broken);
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
                if (MultiColumnInRows(map, united))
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
                    const VimaPtr column = NewColumn(*this, multiColumn, previousColumn, info, united);
                    VimaPtr areaPredecessor;
                    for (const VimaPtr& area : info.m_nodes)
                    {
                        CheckInColumn(*this, area, info);
                        MoveAreaGroupAfter(*this, area, target, groupPredecessor);
                        MoveAreaIntoColumn(*this, area, column, areaPredecessor);
                        areaPredecessor = area;
                    }
                    previousColumn = column;
                }
                AddModification(target, MI_ModifyObject, true);
                AddModification(m_logPage, MI_ModifyObject, true);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}
