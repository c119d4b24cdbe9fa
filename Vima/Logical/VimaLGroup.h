// The mirror of a group: a typed part of an article that names its members, the paragraphs, tables and pictures
// that belong to it and nested groups, in reading order.
//
// The members live in the layout tree under their areas and cells; the group only counts them in m_grouplikes. A
// nested group is both a child and a member. Saving writes the member list so that the store's list equals it:
// members added since the last save are listed, removed ones unlisted, and nothing is listed twice.
//
// Stands in an article or in another group.
#pragma once

#include "Vima/Core/VimaStoreProtocol.h"

#include <list>
#include <utility>
#include <vector>

// Whether the list holds this very node.
bool NodeListContains(const std::list<VimaPtr>& list, const VimaPtr& item);

class VimaLGroup : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LGROUP;

    explicit VimaLGroup(const VimaPtr& parent);
    ~VimaLGroup() override;

    tagVN GetType() const override { return NODE_TYPE; }
    void ReleaseTree() override;
    void LoadChildren(VimaLoadFilter filter) override;
    void Save(_ZS_OBJID parentId, tagVN parentType) override;
    void WriteAttributes() override;
    void Copy(const VimaPtr& source) override;
    void DeleteChildren() override;
    void Unsupported() override;
    void DumpNode(FILE* file) override;

    // This group when it has the type, else the first such group among its member groups.
    void FindGroupOfType(int32_t groupType, VimaPtr& result);
    // The area group among the members (walked depth first) whose content holds the item; previous, when given,
    // becomes the member met just before it, and null when nothing is found.
    void FindAreaGroup(const VimaPtr& item, VimaPtr& areaGroup, VimaPtr* previous);
    // Appends the paragraphs, tables and pictures of the group, member groups walked in place.
    void CollectGrouplikes(std::list<VimaPtr>& out) const;

    // Member-list changes; the store learns of them when the group is next saved.
    // Puts the item right after the first entry of the preceding member, or first when that is null or no member.
    void InsertGrouplikeAfter(const VimaPtr& item, const VimaPtr& preceding);
    void RemoveGrouplike(const VimaPtr& item);
    // Appends the area's paragraphs, tables and pictures; nothing for a node that is not an area.
    void AddGrouplikesOfArea(const VimaPtr& area);

    int32_t m_groupType = 0;
    int32_t m_level = 0;
    // The members, in reading order; counted, not owned.
    std::list<VimaPtr> m_grouplikes;
    // The area an area group belongs to; set by the formatters.
    VimaPtr m_pArea;
    // Members read from the store that are not in the tree (a load filter skipped their area); written back.
    std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>> m_unloadedMembers;

protected:
    void DescribeStore(VimaStoreTable& table) override;

private:
    using StoredMemberList = std::vector<std::pair<L_OBJTYPE, _ZS_OBJID>>;
    void WriteMembers();
    // The store's member list as it stands.
    StoredMemberList StoredMembers();
    // Unlists the stored members the mirror no longer has; what stays listed is left in stored.
    void UnlistRemovedMembers(StoredMemberList& stored);
    bool StillChild(const _ZS_OBJID& id) const;
    bool ListedInOrder(const StoredMemberList& stored) const;
    void ListMember(const VimaPtr& member, const _ZS_OBJID& after, bool relist);
};
