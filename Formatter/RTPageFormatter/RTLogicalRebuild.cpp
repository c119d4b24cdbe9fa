// The logical rebuild of a zone change: the new zones and their areas take the old zones' places in the physical
// and the logical page, each new area with an area group of its own, and the old zones go with their areas,
// groups and content. The new areas get their paragraphs when they are formatted.
//
// New zones, areas and groups go right after the old one, or after the one made before them, in the mirror and
// the store alike; each is stored at once, reported and recorded as new.
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
#include "Formatter/RTPageFormatter/RTZoneShapes.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Physical/VimaPZone.h"

#include <map>
#include <utility>
#include <vector>

namespace
{

bool IsLayoutObject(tagVN type)
{
    return type >= VN_LAREA && type <= VN_LRULELINE;
}

// The last child of the type, or null.
VimaPtr FindLastChildOfType(const VimaPtr& node, tagVN type)
{
    VimaPtr last;
    for (const VimaPtr& child : node->Children())
        if (child->GetType() == type)
            last = child;
    return last;
}

VimaPtr LastLayoutChild(const VimaPtr& node)
{
    VimaPtr last;
    for (const VimaPtr& child : node->Children())
        if (IsLayoutObject(child->GetType()))
            last = child;
    return last;
}

bool HoldsAreas(const VimaPtr& node)
{
    return node && (node->GetType() == VN_LOGPAGE || node->GetType() == VN_LCOLUMN || node->GetType() == VN_LFRAMED);
}

// The share of the old zone's area that lies in rectangles the new zone covers whole.
float CoveredFraction(const VimaShape& oldShape, const VimaShape& newShape)
{
    float total = 0.0F;
    float covered = 0.0F;
    for (const _ZS_RECT& r : oldShape.Rects())
    {
        const auto area = static_cast<float>(static_cast<int64_t>(r.bottom - r.top) * (r.right - r.left));
        total += area;
        float fraction = 0.0F;
        if (CoversRect(newShape, r, fraction))
            covered += area * fraction;
    }
    return total == 0.0F ? 0.0F : covered / total;
}

} // namespace

void CRTPageFormatter::RebuildLogicalObjects(std::list<VimaPtr>& oldZones, std::list<VimaPtr>& newZones)
{
    if (oldZones.empty())
        return AddNewZones(newZones);
    if (newZones.empty())
    {
        for (const VimaPtr& zone : oldZones)
            RemoveZone(zone, true);
        return;
    }
    if (oldZones.size() == 1)
        return ReplaceZoneObjects(oldZones.front(), newZones);

    // Each new zone goes to the old zone it covers most; an old zone lying wholly inside one new zone is offered
    // to no later one, and ties go to the earlier old zone.
    std::vector<std::pair<VimaPtr, std::list<VimaPtr>>> assigned;
    for (const VimaPtr& old : oldZones)
        assigned.emplace_back(old, std::list<VimaPtr>());
    std::list<VimaPtr> unmatched;
    std::list<VimaPtr> offered(oldZones);
    for (const VimaPtr& made : newZones)
    {
        std::map<float, VimaPtr> candidates;
        for (auto old = offered.begin(); old != offered.end();)
        {
            const float fraction = CoveredFraction((*old)->m_shape, made->m_shape);
            if (fraction > 0.0F)
                candidates.emplace(fraction, *old);
            old = fraction == 1.0F ? offered.erase(old) : std::next(old);
        }
        if (candidates.empty())
        {
            unmatched.push_back(made);
            continue;
        }
        for (auto& [old, list] : assigned)
            if (old == candidates.rbegin()->second)
                list.push_back(made);
    }
    AddNewZones(unmatched);
    for (const auto& [old, list] : assigned)
        ReplaceZoneObjects(old, list);
}

void CRTPageFormatter::ReplaceZoneObjects(const VimaPtr& oldZone, const std::list<VimaPtr>& newZones)
{
    if (newZones.size() == 1)
        return ReplaceSingleZone(oldZone, newZones.front());
    const VimaTypedPtr<VimaPZone> zone(oldZone);
    if (!zone || !zone->m_Parent)
        return;
    const VimaTypedPtr<VimaLArea> area(zone->m_pArea);
    const VimaPtr zoneParent = zone->m_Parent;
    const VimaPtr areaParent = area && HoldsAreas(area->m_Parent) ? area->m_Parent : VimaPtr(m_logPage);
    VimaPtr zonePrevious = zone;
    VimaPtr areaPrevious = area && area->m_Parent == areaParent ? VimaPtr(area) : LastLayoutChild(areaParent);

    const RTAreaGroupPlace place = GroupListingArea(area);
    const VimaPtr areaGroup = place.group;
    VimaPtr memberBefore = place.previous;
    const VimaPtr groupParent = areaGroup ? areaGroup->m_Parent : VimaPtr();

    for (const VimaPtr& node : newZones)
    {
        const VimaTypedPtr<VimaPZone> made(node);
        if (!made)
            continue;
        InsertObjectAfter(made, zoneParent, zonePrevious);
        AddModification(made, MI_NewObject, true);
        m_undoList.PushNewObject().Set(made, zoneParent, zonePrevious);
        zonePrevious = made;

        const VimaTypedPtr<VimaLArea> madeArea(made->m_pArea);
        if (!madeArea)
            continue;
        InsertObjectAfter(madeArea, areaParent, areaPrevious);
        made->SaveAnchor();
        AddModification(madeArea, MI_NewObject, true);
        m_undoList.PushNewObject().Set(madeArea, areaParent, areaPrevious);
        areaPrevious = madeArea;
        // The new area's group stands where the old one did; without one the area joins the page's body.
        if (groupParent)
            memberBefore = MakeAreaGroup(madeArea, groupParent, memberBefore);
        else
            AddAreaToArticle(madeArea);
    }
    AddModification(zoneParent, MI_ModifyObject, true);
    AddModification(areaParent, MI_ModifyObject, true);
    AddModification(groupParent, MI_ModifyObject, true);
    RemoveZone(zone, true);
}

void CRTPageFormatter::ReplaceSingleZone(const VimaPtr& oldNode, const VimaPtr& newNode)
{
    const VimaTypedPtr<VimaPZone> oldZone(oldNode);
    const VimaTypedPtr<VimaPZone> newZone(newNode);
    if (!oldZone || !newZone)
        return;
    if (!ShapesOverlap(newZone->m_shape, oldZone->m_shape))
    {
        AddNewZones({newZone});
        RemoveZone(oldZone, true);
        return;
    }
    // The old zone stays and takes over the new one's content; the new zone mirror is not put into the page.
    const VimaTypedPtr<VimaLArea> oldArea(oldZone->m_pArea);
    const VimaTypedPtr<VimaLArea> newArea(newZone->m_pArea);
    if (!oldArea || !newArea)
        return;
    const VimaPtr parent = oldArea->m_Parent;
    const VimaPtr previous = GetPrevLayoutNode(oldArea);
    const RTAreaGroupPlace place = GroupListingArea(oldArea);
    const VimaPtr areaGroup = place.group;
    VimaPtr memberBefore = place.previous;
    VimaPtr groupParent = areaGroup ? areaGroup->m_Parent : VimaPtr();
    if (!areaGroup)
    {
        VimaPtr article;
        VimaPtr further1;
        VimaPtr further2;
        m_logPage->FindGroupsByType(article, groupParent, further1, further2);
        memberBefore.Reset();
    }

    CRTUndoModifyObject& zoneEntry = m_undoList.PushModifyObject();
    zoneEntry.Set(oldZone);
    RemoveArea(oldArea, false);

    if (parent)
    {
        InsertObjectAfter(newArea, parent, previous);
        newArea->m_zone = oldZone;
        AddModification(newArea, MI_NewObject, true);
        m_undoList.PushNewObject().Set(newArea, parent, previous);
        AddModification(parent, MI_ModifyObject, true);
    }

    // A new table replaces the old one, each recorded; a table zone without one keeps its own table, which the
    // area's formatting then reads. A zone that is no longer a table zone gives its table up.
    const VimaPtr newTable = newZone->FindChildByType(VN_PTABLE);
    const bool keepTable = !newTable && newZone->m_zoneType == L_ZT_TABLE;
    for (const VimaPtr& child : std::vector<VimaPtr>(oldZone->Children().begin(), oldZone->Children().end()))
    {
        if (child->GetType() == VN_PTABLE && keepTable)
            continue;
        if (child->GetType() == VN_PTABLE)
        {
            m_undoList.PushDeleteObject().Set(child, oldZone, VimaPtr());
            TakeOutObject(child);
        }
        else
            child->Detach();
    }
    oldZone->CopyAttributes(newZone);
    oldZone->m_pArea = newArea;
    if (newTable)
    {
        newTable->Detach();
        oldZone->AddChild(newTable);
    }
    SaveUnderParent(oldZone);
    if (newTable)
        m_undoList.PushNewObject().Set(newTable, oldZone, VimaPtr());
    AddModification(oldZone, MI_ModifyObject, true);
    zoneEntry.SetAfter(oldZone);

    if (groupParent)
    {
        MakeAreaGroup(newArea, groupParent, memberBefore);
        AddModification(groupParent, MI_ModifyObject, true);
    }
    else
        AddAreaToArticle(newArea);
}

void CRTPageFormatter::AddNewZones(const std::list<VimaPtr>& zones)
{
    for (const VimaPtr& node : zones)
    {
        const VimaTypedPtr<VimaPZone> zone(node);
        const VimaTypedPtr<VimaLArea> area(zone ? zone->m_pArea : VimaPtr());
        // A zone without an area has nothing to show; it is left out rather than kept in the mirror alone.
        if (!area)
            continue;
        const VimaPtr zoneBefore = FindLastChildOfType(m_physPage, VN_PZONE);
        const VimaPtr areaBefore = LastLayoutChild(m_logPage);
        InsertObjectAfter(area, m_logPage, areaBefore);
        InsertObjectAfter(zone, m_physPage, zoneBefore);
        AddModification(zone, MI_NewObject, true);
        m_undoList.PushNewObject().Set(zone, m_physPage, zoneBefore);
        AddModification(area, MI_NewObject, true);
        m_undoList.PushNewObject().Set(area, m_logPage, areaBefore);
        AddAreaToArticle(area);
    }
    AddModification(m_logPage, MI_ModifyObject, true);
    AddModification(m_physPage, MI_ModifyObject, true);
}

void CRTPageFormatter::AddAreaToArticle(const VimaPtr& area)
{
    VimaPtr body;
    m_logPage->FindGroupOfType(L_GT_BODY, body);
    if (!body)
    {
        // The logical page itself is not recorded: its attributes are not written back, so there is nothing for
        // undo to exchange; the new article's own entry takes it out again.
        VimaPtr article = FindLastChildOfType(m_logPage, VN_LARTICLE);
        if (!article)
        {
            AddModification(m_logPage, MI_ModifyObject, true);
            article = VimaFactory::Create(VN_LARTICLE);
            InsertObjectAfter(article, m_logPage, VimaPtr());
            m_undoList.PushNewObject().Set(article, m_logPage, VimaPtr());
            AddModification(article, MI_NewObject, true);
        }
        else
            AddModification(article, MI_ModifyObject, true);
        const VimaPtr groupBefore = FindLastChildOfType(article, VN_LGROUP);
        const VimaTypedPtr<VimaLGroup> made(VimaFactory::Create(VN_LGROUP));
        made->m_groupType = L_GT_BODY;
        made->m_level = 0;
        InsertObjectAfter(made, article, groupBefore);
        m_undoList.PushNewObject().Set(made, article, groupBefore);
        AddModification(made, MI_NewObject, true);
        body = made;
    }
    const VimaPtr last = FindLastChildOfType(body, VN_LGROUP);
    AddModification(body, MI_ModifyObject, true);
    MakeAreaGroup(area, body, last);
}

// A new area group for the area under the parent, after the sibling in the child list and, in a parent group,
// in the member list (first when the sibling is none or no member).
VimaPtr CRTPageFormatter::MakeAreaGroup(const VimaPtr& area, const VimaPtr& parent, const VimaPtr& sibling)
{
    VimaTypedPtr<VimaLGroup> group(VimaFactory::Create(VN_LGROUP));
    group->m_groupType = L_GT_AREA;
    group->AddGrouplikesOfArea(area);
    InsertObjectAfter(group, parent, sibling);
    if (const VimaTypedPtr<VimaLGroup> parentGroup(parent); parentGroup)
    {
        const bool member = sibling && std::find(parentGroup->m_grouplikes.begin(), parentGroup->m_grouplikes.end(),
                                                 sibling) != parentGroup->m_grouplikes.end();
        parentGroup->InsertGrouplikeAfter(group, member ? sibling : VimaPtr());
        parentGroup->WriteAttributes();
    }
    group->m_pArea = area;
    if (const VimaTypedPtr<VimaLArea> logArea(area); logArea)
        logArea->m_pGroup = group;
    AddModification(group, MI_NewObject, true);
    m_undoList.PushNewObject().Set(group, parent, sibling);
    return group;
}
