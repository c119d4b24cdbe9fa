// Reading-order commands: page-level objects, or objects inside one, put into a new reading order, and page-level
// objects deleted with the zones they were made from.
//
// The reading order of areas is the order of their area groups in the member list of the group that holds them,
// so a reordering moves area groups, never areas: the listed areas' groups come first in the target group, in the
// order of the list, ahead of its other members.
#include "Formatter/RTPageFormatter/RTGuarded.h"
#include "Formatter/RTPageFormatter/RTLookups.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Physical/VimaPZone.h"

#include <stdexcept>

namespace
{

// Ends a handler the way an exception does: logged, answered with 40, what was done so far kept.
[[noreturn]] void StopCommand(const char* reason)
{
    throw std::runtime_error(reason);
}

// The group goes right after the previously moved one in the target, in its child list and its member list
// alike; the first one goes first.
void MoveAreaGroup(CRTPageFormatter& formatter, const VimaPtr& group, const VimaPtr& target, const VimaPtr& previous)
{
    formatter.AddModification(group, MI_ModifyObject, true);
    formatter.UndoList().PushMoveObject().Set(group, group->m_Parent, ChildPredecessor(group), target, previous);
    MoveObjectAfter(group, target, previous, previous);
}

// Moves the area groups of the areas, in order, to the front of the target group.
void MoveAreaGroups(CRTPageFormatter& formatter, const RTNodeSet& areas, VimaTypedPtr<VimaLGroup>& target)
{
    VimaPtr previous;
    for (const VimaPtr& area : areas)
    {
        const VimaPtr group = formatter.GroupListingArea(area).group;
        if (!group)
        {
            RT_LOG(formatter.Log(), RTLogKind::Error) << "Can't find AreaGroup";
            continue;
        }
        if (group == previous)
            continue; // two areas whose text is one group
        if (!target)
            target = group->m_Parent;
        if (!target)
            StopCommand("the area group stands in no group");
        MoveAreaGroup(formatter, group, target, previous);
        previous = group;
    }
}

} // namespace

void CRTPageFormatter::ChangeRODOfTLO(const std::vector<_ZS_OBJID>& ids)
{
    Guarded("CRTPageFormatter::ChangeRODOfTLO",
            [&]
            {
                RTNodeSet areas;
                CollectOfTypeInObjects(ids, areas, VN_LAREA);
                VimaTypedPtr<VimaLGroup> target;
                MoveAreaGroups(*this, areas, target);
                AddModification(target, MI_ModifyObject, true);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

void CRTPageFormatter::ChangeRODInPTLO(_ZS_OBJID container, const std::vector<_ZS_OBJID>& ids)
{
    Guarded("CRTPageFormatter::ChangeRODInPTLO",
            [&]
            {
                const VimaPtr object = FindPageObject(container);
                if (!object)
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"Error ObjId\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_UNKNOWN_OBJECT));
                    return;
                }
                std::list<VimaPtr> inside;
                for (const _ZS_OBJID& id : ids)
                {
                    VimaPtr node;
                    FindNodeInSubtree(id, object, node);
                    if (!node)
                        StopCommand("the id names nothing inside the object");
                    inside.push_back(node);
                }
                RTNodeSet areas;
                CollectOfTypeInNodes(inside, areas, VN_LAREA);
                const VimaPtr firstGroup = areas.empty() ? VimaPtr() : GroupListingArea(*areas.begin()).group;
                if (!firstGroup)
                    StopCommand("the objects hold no area of the reading order");
                VimaTypedPtr<VimaLGroup> target(firstGroup->m_Parent);
                if (!target)
                {
                    RT_LOG(Log(), RTLogKind::Error) << "\"parentGroup == NULL\"";
                    AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_HANDLER_FAILED));
                    return;
                }
                MoveAreaGroups(*this, areas, target);
                AddModification(target, MI_ModifyObject, true);
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}

void CRTPageFormatter::DeleteTLO(const std::vector<_ZS_OBJID>& ids)
{
    // An area goes with the zone it was made from; one without a zone goes alone.
    const auto removeArea = [this](const VimaPtr& node)
    {
        const VimaTypedPtr<VimaLArea> area(node);
        if (area->m_zone)
            RemoveZone(area->m_zone, true);
        else
            RemoveArea(area, true);
    };
    Guarded("CRTPageFormatter::DeleteTLO",
            [&]
            {
                for (const _ZS_OBJID& id : ids)
                {
                    VimaPtr previous;
                    const VimaPtr object = FindPageObjectAndPrevious(id, previous);
                    if (!object)
                        StopCommand("the id names no object of the page");
                    if (object->GetType() == VN_LAREA)
                        removeArea(object);
                    else if (object->GetType() == VN_LRULELINE)
                        RemoveNode(object);
                    else
                    {
                        RTNodeSet areas;
                        CollectOfTypeInNodes({object}, areas, VN_LAREA);
                        for (const VimaPtr& area : areas)
                            removeArea(area);
                    }
                }
                AddErrorCodeAttr(static_cast<_ZE_ERROR>(RT_OK));
            });
}
