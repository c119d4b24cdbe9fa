// The area group of an area: found by the content it lists, emptied when that content goes and filled again from
// the area's new paragraphs, tables and pictures, each change one undoable step.
#include "Formatter/RTPageFormatter/RTPageFormatter.h"

#include "Formatter/RTPageFormatter/RTShapes.h"
#include "Formatter/RTPageFormatter/RTUndoEntries.h"

#include <vector>

RTAreaGroupPlace CRTPageFormatter::GroupListingArea(const VimaPtr& area) const
{
    if (!m_logPage)
        return {};
    VimaPtr group;
    VimaPtr previous;
    m_logPage->FindArticleOfArea(area, group, previous);
    return {VimaTypedPtr<VimaLGroup>(group), previous};
}

void CRTPageFormatter::RemoveNestedGroup(const VimaPtr& group)
{
    AddModification(group, MI_DeleteObject, true);
    SendOpenObject(group, true);
    m_undoList.PushDeleteObject().Set(group, group->m_Parent, GetPrevGroupNode(group));
    TakeOutObject(group);
}

void CRTPageFormatter::ChangeGroupMembers(const VimaTypedPtr<VimaLGroup>& group, const std::function<void()>& change)
{
    CRTUndoModifyObject& entry = m_undoList.PushModifyObject();
    entry.Set(group);
    change();
    SaveUnderParent(group);
    entry.SetAfter(group);
}

void CRTPageFormatter::EmptyAreaGroup(const VimaTypedPtr<VimaLGroup>& group)
{
    if (!group)
        return;
    // Groups nested in the area's group hold parts of the old content only; they go with it, so that no group is
    // left naming paragraphs that are gone.
    for (const VimaPtr& member : std::vector<VimaPtr>(group->m_grouplikes.begin(), group->m_grouplikes.end()))
        if (member && member->GetType() == VN_LGROUP && member->m_Parent == group)
            RemoveNestedGroup(member);
    ChangeGroupMembers(group, [&] { group->m_grouplikes.clear(); });
}

void CRTPageFormatter::FillAreaGroup(const VimaTypedPtr<VimaLGroup>& group, const VimaPtr& area)
{
    if (group)
        ChangeGroupMembers(group, [&] { group->AddGrouplikesOfArea(area); });
}
