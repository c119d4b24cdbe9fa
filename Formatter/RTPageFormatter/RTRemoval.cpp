// Removal of page objects: zones with the areas made from them, areas with their groups and contents, groups, and
// the containers and groups that a removal leaves empty.
//
// Every removed object is reported as deleted, recorded for undo with the predecessor it has at that moment and
// taken out of the tree and the store with its subtree, so that undo, walking back, puts each one right after the
// object that stood before it and writes it again whole.
#include "Formatter/RTPageFormatter/RTLookups.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Physical/VimaPZone.h"

namespace
{

bool IsStored(const VimaPtr& node)
{
    return !IsNullId(node->m_ownID);
}

bool IsContainer(tagVN type)
{
    return type == VN_LAREA || type == VN_LCOLUMN || type == VN_LMULTICOLUMN || type == VN_LFRAMED;
}

// The other clients hear that the object goes before it goes.
void NoticeRemoval(CRTPageFormatter& formatter, const VimaPtr& object)
{
    formatter.AddModification(object, MI_DeleteObject, true);
    formatter.SendOpenObject(object, true);
}

void RecordRemoval(CRTPageFormatter& formatter, const VimaPtr& object, const VimaPtr& sibling)
{
    formatter.UndoList().PushDeleteObject().Set(object, object->m_Parent, sibling);
}

// Notices, undo entry and removal of one object whose place is marked by the sibling.
void RemoveWithSibling(CRTPageFormatter& formatter, const VimaPtr& object, const VimaPtr& sibling)
{
    NoticeRemoval(formatter, object);
    RecordRemoval(formatter, object, sibling);
    TakeOutObject(object);
}

} // namespace

void CRTPageFormatter::RemoveZone(const VimaPtr& node, bool removeEmptied)
{
    const VimaTypedPtr<VimaPZone> zone(node);
    if (!zone)
        return;
    NoticeRemoval(*this, zone);
    RecordRemoval(*this, zone, ChildPredecessor(zone));
    // The area goes after the zone's entry, so that undo puts the area back first and the zone then names it.
    RemoveArea(zone->m_pArea, removeEmptied);
    TakeOutObject(zone);
    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
}

void CRTPageFormatter::RemoveArea(const VimaPtr& node, bool removeEmptied)
{
    const VimaTypedPtr<VimaLArea> area(node);
    if (!area)
    {
        RT_CHECK_FAILED(Log(), "area != NULL");
        RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjId\"";
        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_UNKNOWN_OBJECT));
        return;
    }
    const VimaPtr parent = area->m_Parent;
    RemoveGroup(GroupListingArea(area).group, removeEmptied);

    // The paragraphs, tables and pictures go whole, each recorded; what else the area holds goes with it.
    const std::list<VimaPtr> children(area->Children().begin(), area->Children().end());
    for (const VimaPtr& child : children)
        if (IsAreaContent(child->GetType()))
            RemoveWithSibling(*this, child, ChildPredecessor(child));
    for (const VimaPtr& child : children)
        if (!IsAreaContent(child->GetType()))
            child->Detach();

    RemoveWithSibling(*this, area, GetPrevLayoutNode(area));
    if (removeEmptied)
        RemoveEmptyContainers(parent);
    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
}

void CRTPageFormatter::RemoveGroup(const VimaPtr& node, bool removeEmptied)
{
    const VimaTypedPtr<VimaLGroup> group(node);
    if (!group)
    {
        RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjId\"";
        AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_UNKNOWN_OBJECT));
        return;
    }
    const VimaPtr parent = group->m_Parent;
    RemoveWithSibling(*this, group, GetPrevGroupNode(group));
    if (removeEmptied)
        RemoveEmptyGroups(parent);
    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
}

void CRTPageFormatter::RemoveEmptyGroups(const VimaPtr& start)
{
    VimaPtr node = start;
    while (node && node->GetType() == VN_LGROUP && node->Children().empty())
    {
        const VimaPtr parent = node->m_Parent;
        RemoveWithSibling(*this, node, GetPrevGroupNode(node));
        node = parent;
    }
    AddModification(node, MI_ModifyObject, true);
}

void CRTPageFormatter::RemoveEmptyContainers(const VimaPtr& start)
{
    VimaPtr node = start;
    while (node && IsContainer(node->GetType()) && node->Children().empty())
    {
        const VimaPtr parent = node->m_Parent;
        const bool column = node->GetType() == VN_LCOLUMN;
        RemoveWithSibling(*this, node, GetPrevLayoutNode(node));
        // A multi-column that lost a column spans what its other columns span.
        if (column && parent)
        {
            m_undoList.PushReplaceObject().Set(parent);
            parent->UpdateShape();
            parent->WriteAttributes();
            AddModification(parent, MI_ModifyObject, true);
        }
        node = parent;
    }
    AddModification(node, MI_ModifyObject, true);
}

void CRTPageFormatter::RemoveChildren(const VimaPtr& node)
{
    if (!node)
        return;
    const std::list<VimaPtr> children(node->Children().begin(), node->Children().end());
    for (const VimaPtr& child : children)
    {
        if (!IsAreaContent(child->GetType()))
            continue;
        if (IsStored(child))
            NoticeRemoval(*this, child);
        RecordRemoval(*this, child, ChildPredecessor(child));
        TakeOutObject(child);
    }
}

void CRTPageFormatter::RemoveNode(const VimaPtr& node)
{
    if (!node)
        return;
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): holds the node while it leaves its lists
    const VimaPtr keep = node;
    if (IsStored(keep))
    {
        AddModification(keep->m_Parent, MI_ModifyObject, true);
        NoticeRemoval(*this, keep);
    }
    RecordRemoval(*this, keep, GetPrevLayoutNode(keep));
    TakeOutObject(keep);
}
