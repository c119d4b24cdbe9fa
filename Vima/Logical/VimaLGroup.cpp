/*
 * Keeps the ordered member list of a group and carries it to and from the store. Loading creates
 * nested groups as children, links paragraphs, tables and pictures to mirrors found in the
 * registry, and sets aside the ids it cannot find; the areas must therefore be loaded before the
 * groups. Saving reads the stored list, unlists what the mirror dropped, checks the order of the
 * rest and then walks the members from first to last. The searches and list edits work on
 * m_grouplikes in memory.
 */
#include "Vima/Logical/VimaLGroup.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Zelto/Zelto.h"

#include <algorithm>

VIMA_REGISTER_NODE(VimaLGroup)

namespace
{
using StoredMember = std::pair<L_OBJTYPE, _ZS_OBJID>;

bool IsParalike(tagVN type)
{
    return type == VN_LPARA || type == VN_LTABLE || type == VN_LPICTURE;
}

bool HoldsId(const std::vector<StoredMember>& members, const _ZS_OBJID& id)
{
    return std::any_of(members.begin(), members.end(), [&](const StoredMember& m) { return ObjIdEqual(m.second, id); });
}
} // namespace

bool NodeListContains(const std::list<VimaPtr>& list, const VimaPtr& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

VimaLGroup::VimaLGroup(const VimaPtr& parent) : VimaStoredNode(parent) {}

VimaLGroup::~VimaLGroup() = default;

void VimaLGroup::ReleaseTree()
{
    m_pArea.Reset();
    // The members are counted links into the layout tree; a released tree must not keep them alive.
    m_grouplikes.clear();
    VimaStoredNode::ReleaseTree();
}

void VimaLGroup::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LGOpenLGroup(m_ownID)));
    table.Close(VIMA_CALL(L_LGCloseLGroup(m_ownID)));
    table.Field(VIMA_CALL(L_LGGetType(m_ownID, &m_groupType)), VIMA_CALL(L_LGSetType(m_ownID, m_groupType)));
    table.Field(VIMA_CALL(L_LGGetLevel(m_ownID, &m_level)), VIMA_CALL(L_LGSetLevel(m_ownID, m_level)));
    table.OnWrite([this] { WriteMembers(); });
    table.Children(VIMA_CALL(L_LGInitLGrouplikeIterator(m_ownID, nullptr, L_FALSE)),
                   VIMA_NEXT(L_LGNextLGrouplikeId(m_ownID, &child, &type, nullptr)));
    // Nested groups are saved through the member list, in member order.
    table.SavedChildren({});
    table.Place(VN_LARTICLE, VIMA_ADD(L_LARTAddLGroup(parentId)), VIMA_ADD(L_LARTInsertLGroup(parentId, afterId)),
                VIMA_PLACE_CALL(L_LARTInsertThisLGroup(parentId, afterId)));
    table.Place(VN_LGROUP, VIMA_ADD(L_LGAddLGroup(parentId)), VIMA_ADD(L_LGInsertLGroup(parentId, afterId)),
                VIMA_PLACE_CALL(L_LGInsertThisLGroup(parentId, afterId)));
    table.TakeOut(VIMA_CALL(L_LGSave(m_ownID)));
    table.Remove(VIMA_CALL(L_LGDeleteLGroup(m_ownID)));
}

void VimaLGroup::LoadChildren(VimaLoadFilter filter)
{
    // Loading again reflects the store again.
    for (const VimaPtr& child : Children())
        child->ReleaseTree();
    // The children and both member lists are emptied together. A nested group stands among the
    // children and in m_grouplikes, so a leftover entry would keep a released group as a member.
    RemoveAllChildren();
    m_grouplikes.clear();
    m_unloadedMembers.clear();
    for (const auto& [storeType, id] : m_collectedChildren)
    {
        if (filter && !filter(L_OT_LGROUP, storeType))
            continue;
        if (storeType == L_OT_LGROUP)
        {
            // The new group becomes a child here and a member two steps on, at the position the
            // store gave it, so reading order survives the load.
            const VimaPtr group = CreateChild(VN_LGROUP, id);
            group->Load(filter);
            m_grouplikes.push_back(group);
        }
        else if (storeType == L_OT_LPARA || storeType == L_OT_LPICTURE || storeType == L_OT_LTABLE)
        {
            // A member whose area was not loaded is kept by id, so that saving the group does not unlist it.
            if (VimaPtr member = m_registry ? m_registry->Find(id) : VimaPtr(); member)
                m_grouplikes.push_back(member);
            else
                m_unloadedMembers.emplace_back(storeType, id);
        }
    }
}

void VimaLGroup::Save(_ZS_OBJID parentId, tagVN parentType)
{
    // Each parent type other than an article is handled as a group.
    if (parentType != VN_LARTICLE)
        parentType = VN_LGROUP;
    VimaStoredNode::Save(parentId, parentType);
}

void VimaLGroup::WriteAttributes()
{
    // Without an id there is no record to take the type, the level or the members, so nothing is
    // written, for instance after a failed creation.
    if (!IsNullId(m_ownID))
        VimaStoredNode::WriteAttributes();
}

VimaLGroup::StoredMemberList VimaLGroup::StoredMembers()
{
    std::vector<StoredMember> members;
    if (!VIMA_CHECK(L_LGInitLGrouplikeIterator(m_ownID, nullptr, L_FALSE)))
        return members;
    for (;;)
    {
        _ZS_OBJID grouplikeId{};
        L_OBJTYPE objType = L_OT_NONE;
        // A null id marks the end of the list. A failing call ends the walk too, and the members
        // read up to then are returned.
        if (!VIMA_CHECK(L_LGNextLGrouplikeId(m_ownID, &grouplikeId, &objType, nullptr)) || IsNullId(grouplikeId))
            return members;
        members.emplace_back(objType, grouplikeId);
    }
}

// Compares by id and removes what neither m_grouplikes nor m_unloadedMembers holds. With P1, T2,
// P3 stored and P1, P3 in the mirror, T2 is unlisted through the table call and stored comes back
// as P1, P3.
void VimaLGroup::UnlistRemovedMembers(std::vector<StoredMember>& stored)
{
    std::vector<StoredMember> wanted;
    for (const VimaPtr& member : m_grouplikes)
        wanted.emplace_back(VimaStoreTypeOf(member->GetType()), member->m_ownID);
    std::vector<StoredMember> kept;
    for (const auto& [objType, id] : stored)
    {
        if (HoldsId(wanted, id) || HoldsId(m_unloadedMembers, id))
        {
            kept.emplace_back(objType, id);
            continue;
        }
        // Each type has its own unlisting call, which takes the group's id and the member's. The
        // object itself stands under its area or cell and is not the group's to delete.
        if (objType == L_OT_LPARA)
            VIMA_CHECK(L_LGDeleteLParaId(m_ownID, id));
        else if (objType == L_OT_LTABLE)
            VIMA_CHECK(L_LGDeleteLTableId(m_ownID, id));
        else if (objType == L_OT_LPICTURE)
            VIMA_CHECK(L_LGDeleteLPictureId(m_ownID, id));
        else if (objType == L_OT_LGROUP && !StillChild(id))
            VIMA_CHECK(L_LGDeleteLGroup(id)); // a nested group is owned: unlisting it is deleting it
        else
            kept.emplace_back(objType, id);
    }
    // The caller goes on with the reduced list. It also holds nested groups that are still
    // children though no longer members, and entries of types not handled above.
    stored = std::move(kept);
}

// Asks the child list, not the member list: a nested group may have left m_grouplikes and still be
// owned here, and deleting its record would leave a live child without one.
bool VimaLGroup::StillChild(const _ZS_OBJID& id) const
{
    return std::any_of(Children().begin(), Children().end(),
                       [&](const VimaPtr& child) { return ObjIdEqual(child->m_ownID, id); });
}

// Walks both lists side by side and passes over members the store does not list yet. With P1, P2,
// P3 stored, a mirror of P1, N, P2, P3 is in order, while P1, P3, P2 fails at P3, where the store
// has P2.
bool VimaLGroup::ListedInOrder(const std::vector<StoredMember>& stored) const
{
    // The members already listed must stand in the store as they stand in the mirror.
    auto next = stored.begin();
    for (const VimaPtr& member : m_grouplikes)
    {
        if (!HoldsId(stored, member->m_ownID))
            continue;
        // Entries kept by id alone have no node in the mirror to compare with, so they are stepped
        // over and do not count as disorder.
        while (next != stored.end() && HoldsId(m_unloadedMembers, next->second))
            ++next;
        if (next == stored.end() || !ObjIdEqual(next->second, member->m_ownID))
            return false;
        ++next;
    }
    return true;
}

// Lists one paragraph, table or picture behind the member named by after. With relist set its old
// entry is removed before the insertion, so the member moves and is not listed a second time.
void VimaLGroup::ListMember(const VimaPtr& member, const _ZS_OBJID& after, bool relist)
{
    const _ZS_OBJID id = member->m_ownID;
    // A member that has not been saved has no id the store could list.
    if (IsNullId(id))
        return;
    switch (member->GetType())
    {
    case VN_LPARA:
        if (relist)
            VIMA_CHECK(L_LGDeleteLParaId(m_ownID, id));
        VIMA_CHECK(L_LGInsertLParaId(m_ownID, after, id));
        break;
    case VN_LTABLE:
        if (relist)
            VIMA_CHECK(L_LGDeleteLTableId(m_ownID, id));
        VIMA_CHECK(L_LGInsertLTableId(m_ownID, after, id));
        break;
    case VN_LPICTURE:
        if (relist)
            VIMA_CHECK(L_LGDeleteLPictureId(m_ownID, id));
        VIMA_CHECK(L_LGInsertLPictureId(m_ownID, after, id));
        break;
    default:
        break;
    }
}

void VimaLGroup::WriteMembers()
{
    // The store's list is made equal to the mirror's: removed members are unlisted, new ones placed after their
    // predecessor, and members already listed stay listed once.
    std::vector<StoredMember> stored = StoredMembers();
    UnlistRemovedMembers(stored);
    // The order is judged after unlisting. With 1, 2, 3 stored and 1, 3 in the mirror, the removed
    // 2 would otherwise stand in the way of 3 and force a needless relisting.
    const bool relist = !ListedInOrder(stored);
    _ZS_OBJID after = L_NULL_ID;
    // Walks a copy, so that a change to m_grouplikes while a nested group saves itself cannot
    // invalidate the loop.
    for (const VimaPtr& member : std::vector<VimaPtr>(m_grouplikes.begin(), m_grouplikes.end()))
    {
        if (!member)
            continue;
        if (member->GetType() == VN_LGROUP)
            member->Save(m_ownID, VN_LGROUP);
        else if (IsParalike(member->GetType()))
            ListMember(member, after, relist && HoldsId(stored, member->m_ownID));
        else
            continue;
        // A member without an id cannot serve as a predecessor. For members 1, one unsaved and 3,
        // the third is placed after 1.
        if (!IsNullId(member->m_ownID))
            after = member->m_ownID;
    }
}

void VimaLGroup::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    const VimaTypedPtr<VimaLGroup> group(source);
    if (!group)
        return;
    m_groupType = group->m_groupType;
    m_level = group->m_level;
    // The links are copied, not the nodes: both groups then name the same paragraphs, tables,
    // pictures and nested groups.
    m_grouplikes = group->m_grouplikes;
}

void VimaLGroup::DeleteChildren()
{
    VimaNode::DeleteChildren();
}

void VimaLGroup::Unsupported()
{
    throw ZE_REFUSED;
}

void VimaLGroup::DumpNode(FILE* file)
{
    VimaNode::DumpNode(file);
    std::fprintf(file, " VimaLGroup\n");
    std::fprintf(file, "  Group Type: %s\n", L_GetGroupTypeName(m_groupType));
    std::fprintf(file, "  Level: %d\n", m_level);
    std::fprintf(file, "  Grouplike List:\n");
    for (const VimaPtr& member : m_grouplikes)
        if (member)
            std::fprintf(file, "    %s [0x%08X]\n", member->GetClassName(),
                         static_cast<unsigned>(reinterpret_cast<uintptr_t>(member.Get())));
}

void VimaLGroup::FindGroupOfType(int32_t groupType, VimaPtr& result)
{
    // The group tests itself before its members, so an outer group wins over a nested one of the
    // same type.
    if (m_groupType == groupType)
    {
        result = VimaPtr(this);
        return;
    }
    for (const VimaPtr& member : m_grouplikes)
    {
        // The result doubles as the stop signal, so it has to be empty when the search starts; one
        // set beforehand ends the walk at once.
        if (result)
            return;
        if (const VimaTypedPtr<VimaLGroup> group(member); group)
            group->FindGroupOfType(groupType, result);
    }
}

// For members A1, P, A2 with the item in A2, areaGroup becomes A2 and previous becomes P. If the
// item's area group is the first member of a nested group, previous stays at the member before
// that nested group. The areaGroup argument must come in empty, since a set one is taken as a
// find.
void VimaLGroup::FindAreaGroup(const VimaPtr& item, VimaPtr& areaGroup, VimaPtr* previous)
{
    for (const VimaPtr& member : m_grouplikes)
    {
        if (const VimaTypedPtr<VimaLGroup> group(member); group)
        {
            if (group->m_groupType == L_GT_AREA)
            {
                std::list<VimaPtr> content;
                // The content is flattened first, so an item in a group nested inside the area
                // group is found as well, and the outer area group is the one returned.
                group->CollectGrouplikes(content);
                if (NodeListContains(content, item))
                {
                    areaGroup = member;
                    return;
                }
            }
            else
            {
                group->FindAreaGroup(item, areaGroup, previous);
                if (areaGroup)
                    return;
            }
        }
        // This also replaces the null that an unsuccessful search of a nested group has just left
        // in previous.
        if (previous)
            *previous = member;
    }
    if (previous)
        previous->Reset();
}

void VimaLGroup::CollectGrouplikes(std::list<VimaPtr>& out) const
{
    for (const VimaPtr& member : m_grouplikes)
    {
        if (!member)
            continue;
        // Nested groups are replaced by their content: P1, a group of T2 and P3, then P4 gives P1,
        // T2, P3, P4. The list passed in is appended to, not cleared.
        if (IsParalike(member->GetType()))
            out.push_back(member);
        else if (const VimaTypedPtr<VimaLGroup> group(member); group)
            group->CollectGrouplikes(out);
    }
}

void VimaLGroup::InsertGrouplikeAfter(const VimaPtr& item, const VimaPtr& preceding)
{
    // The end position stands both for no preceding member and for one that is not listed. Both
    // cases insert at the front, and std::next is never applied to the end.
    auto pos = preceding ? std::find(m_grouplikes.begin(), m_grouplikes.end(), preceding) : m_grouplikes.end();
    m_grouplikes.insert(pos == m_grouplikes.end() ? m_grouplikes.begin() : std::next(pos), item);
}

void VimaLGroup::RemoveGrouplike(const VimaPtr& item)
{
    // Only the first entry goes; an item that is not listed changes nothing.
    if (const auto pos = std::find(m_grouplikes.begin(), m_grouplikes.end(), item); pos != m_grouplikes.end())
        m_grouplikes.erase(pos);
}

void VimaLGroup::AddGrouplikesOfArea(const VimaPtr& area)
{
    if (!area || area->GetType() != VN_LAREA)
        return;
    // Members follow the order of the area's children. There is no test for entries already
    // present, so calling this twice for one area lists its members twice.
    for (const VimaPtr& child : area->Children())
        if (IsParalike(child->GetType()))
            m_grouplikes.push_back(child);
}
