// Placing objects in the open page: in the mirror's child list and in the store alike, with the member lists of
// parent groups and the anchors that point at them kept in step.
#include "Formatter/RTPageFormatter/RTPlacement.h"
#include "Formatter/RTPageFormatter/RTShapes.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Physical/VimaPhysPage.h"
#include "Zelto/ZeltoNames.h"

#include <algorithm>
#include <iterator>

namespace
{

// The layout objects of a page or container form one list in the store; every other kind keeps a list of its own.
bool IsLayoutObject(tagVN type)
{
    return type >= VN_LAREA && type <= VN_LRULELINE;
}

bool SameStoreList(tagVN a, tagVN b)
{
    return a == b || (IsLayoutObject(a) && IsLayoutObject(b)) || (IsAreaContent(a) && IsAreaContent(b));
}

// Where a child's store list comes when the parent loads: a physical page reads its fonts, images, zones, word
// information, rule lines and frames in that order, a logical page its fonts, styles, layout objects and articles.
// Other parents keep one list, or their lists in no fixed order.
int PhysicalLoadRank(tagVN child)
{
    switch (child)
    {
    case VN_PFONT:
        return 0;
    case VN_PIMAGE:
        return 1;
    case VN_PZONE:
        return 2;
    case VN_PWORDINFO:
        return 3;
    case VN_PRULELINE:
        return 4;
    default:
        return 5;
    }
}

// Puts the object into the parent's child list right after the predecessor. Without one it goes first, as the
// store puts it: before the first child of its own store list or, when it is the only one of its list, where a
// load puts that list. The object leaves its old place first, so that a move inside one parent never leaves it
// listed twice. The caller holds a count on the object.
void PlaceInMirror(const VimaPtr& parent, const VimaPtr& predecessor, const VimaPtr& object)
{
    if (object->m_Parent)
        object->Detach();
    if (predecessor)
    {
        parent->InsertChildAfter(predecessor, object);
        return;
    }
    const tagVN type = object->GetType();
    const int rank = LoadRank(parent->GetType(), type);
    for (auto pos = parent->BeginChildren(); pos != parent->EndChildren(); ++pos)
        if (SameStoreList((*pos)->GetType(), type) || LoadRank(parent->GetType(), (*pos)->GetType()) > rank)
        {
            parent->InsertChildAt(pos, object);
            return;
        }
    parent->AddChild(object);
}

bool IsChildOf(const VimaPtr& node, const VimaPtr& parent)
{
    return node && parent && node->m_Parent == parent &&
           std::find(parent->Children().begin(), parent->Children().end(), node) != parent->Children().end();
}

// The predecessor that placing can use: the sibling while it is a child of the parent in the object's own store
// list, else none (first).
VimaPtr UsablePredecessor(const VimaPtr& parent, const VimaPtr& sibling, const VimaPtr& object)
{
    return IsChildOf(sibling, parent) && SameStoreList(sibling->GetType(), object->GetType()) ? sibling : VimaPtr();
}

void AddMember(const VimaPtr& parent, const VimaPtr& object, const VimaPtr& memberSibling)
{
    const auto group = GroupParent(parent);
    if (!group || NodeListContains(group->m_grouplikes, object))
        return;
    group->InsertGrouplikeAfter(object,
                                NodeListContains(group->m_grouplikes, memberSibling) ? memberSibling : VimaPtr());
    group->WriteAttributes();
}

void DropMember(const VimaPtr& parent, const VimaPtr& object)
{
    const auto group = GroupParent(parent);
    if (!group || !NodeListContains(group->m_grouplikes, object))
        return;
    group->RemoveGrouplike(object);
    group->WriteAttributes();
}

// An object stored again has new ids: what is anchored to it, or to an object inside it, is written again.
void RewriteAnchorsTo(const VimaPtr& object)
{
    for (const VimaPtr& node : AnchoredTo(object))
        node->SaveAnchor();
}

} // namespace

VimaTypedPtr<VimaLGroup> GroupParent(const VimaPtr& parent)
{
    return {parent};
}

// The member before the object in the group's member list; whether it is a member at all.
bool FindMemberPlace(const VimaTypedPtr<VimaLGroup>& group, const VimaPtr& object, VimaPtr& before)
{
    before.Reset();
    if (!group)
        return false;
    VimaPtr previous;
    for (const VimaPtr& member : group->m_grouplikes)
    {
        if (member == object)
        {
            before = previous;
            return true;
        }
        previous = member;
    }
    return false;
}

bool WithinSubtree(VimaPtr node, const VimaPtr& root)
{
    for (; node; node = node->m_Parent)
        if (node == root)
            return true;
    return false;
}

// The anchor of an area, a framed object or a rule line; null for other kinds.
VimaAnchor* AnchorOf(const VimaPtr& node)
{
    switch (node->GetType())
    {
    case VN_LAREA:
        return &static_cast<VimaLArea&>(*node).m_anchor;
    case VN_LFRAMED:
        return &static_cast<VimaLFramed&>(*node).m_anchor;
    case VN_LRULELINE:
        return &static_cast<VimaLRuleLine&>(*node).m_anchor;
    default:
        return nullptr;
    }
}

// Every anchored node of the tree that holds the object whose anchor points at the object or into it. Anchored
// objects nest (a framed object holds areas), so the walk visits every node.
std::vector<VimaPtr> AnchoredTo(const VimaPtr& object)
{
    VimaPtr root = object;
    while (root->m_Parent)
        root = root->m_Parent;
    std::vector<VimaPtr> found;
    std::list<VimaPtr> pending{root};
    while (!pending.empty())
    {
        const VimaPtr node = pending.front();
        pending.pop_front();
        if (const VimaAnchor* anchor = AnchorOf(node);
            anchor && anchor->m_node && WithinSubtree(anchor->m_node, object))
            found.push_back(node);
        pending.insert(pending.end(), node->Children().begin(), node->Children().end());
    }
    return found;
}

void PutBack(const VimaPtr& object, const VimaPtr& parent, const VimaPtr& sibling, bool wasMember,
             const VimaPtr& memberSibling)
{
    const VimaPtr predecessor = UsablePredecessor(parent, sibling, object);
    PlaceInMirror(parent, predecessor, object);
    object->InsertAfter(parent, predecessor);
    object->Save(parent->m_ownID, parent->GetType());
    if (wasMember)
        AddMember(parent, object, memberSibling);
    RewriteAnchorsTo(object);
}

// The store drops the anchors that pointed into the object, and so does the mirror.
void TakeOut(const VimaPtr& object, bool& wasMember, VimaPtr& memberSibling)
{
    for (const VimaPtr& node : AnchoredTo(object))
        if (!WithinSubtree(node, object))
            AnchorOf(node)->m_node.Reset();
    const VimaPtr parent = object->m_Parent;
    wasMember = FindMemberPlace(GroupParent(parent), object, memberSibling);
    object->Detach();
    if (wasMember)
        DropMember(parent, object);
    // A nested group that its parent group unlisted is gone from the store already: unlisting it deleted it.
    if (!IsNullId(object->m_ownID) && L_GetObjType(object->m_ownID) != L_OT_NONE)
        object->Delete();
    object->ClearObjectIds();
}

int LoadRank(tagVN parent, tagVN child)
{
    if (parent == VN_PHYSPAGE)
        return PhysicalLoadRank(child);
    if (parent != VN_LOGPAGE)
        return 0;
    switch (child)
    {
    case VN_LFONT:
        return 0;
    case VN_LCHARSTYLE:
        return 1;
    case VN_LPARASTYLE:
        return 2;
    case VN_LARTICLE:
        return 4;
    default:
        return 3;
    }
}

void MoveObjectAfter(const VimaPtr& object, const VimaPtr& parent, const VimaPtr& predecessor,
                     const VimaPtr& memberSibling)
{
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): holds the object while it leaves its lists
    const VimaPtr keep = object;
    const VimaPtr from = keep->m_Parent;
    VimaPtr ignored;
    const bool wasMember = FindMemberPlace(GroupParent(from), keep, ignored);
    const VimaPtr usable = UsablePredecessor(parent, predecessor == keep ? VimaPtr() : predecessor, keep);
    PlaceInMirror(parent, usable, keep);
    keep->MoveAfter(parent, usable);
    if (wasMember)
        DropMember(from, keep);
    if (wasMember || GroupParent(parent))
        if (keep->GetType() == VN_LGROUP)
            AddMember(parent, keep, memberSibling);
}

void InsertObjectAfter(const VimaPtr& object, const VimaPtr& parent, const VimaPtr& predecessor)
{
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): holds the object while it leaves its lists
    const VimaPtr keep = object;
    PutBack(keep, parent, predecessor, false, nullptr);
}

void TakeOutObject(const VimaPtr& object)
{
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): holds the object while it leaves its lists
    const VimaPtr keep = object;
    bool wasMember = false;
    VimaPtr memberSibling;
    TakeOut(keep, wasMember, memberSibling);
}

VimaPtr ChildPredecessor(const VimaPtr& object)
{
    if (!object || !object->m_Parent)
        return {};
    const VimaPtr parent = object->m_Parent;
    const auto& children = parent->Children();
    auto pos = std::find(children.begin(), children.end(), object);
    if (pos == children.end())
        return {};
    // Only a child of the object's own store list marks its place there.
    while (pos != children.begin())
        if (SameStoreList((*--pos)->GetType(), object->GetType()))
            return *pos;
    return {};
}
