// Undo entries: putting objects back and taking them out, attribute exchanges, moves and letter ranges.
#include "Formatter/RTPageFormatter/RTUndoEntries.h"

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

// An area keeps its paragraphs, tables and pictures in one list.
bool IsParalike(tagVN type)
{
    return type == VN_LPARA || type == VN_LTABLE || type == VN_LPICTURE;
}

bool SameStoreList(tagVN a, tagVN b)
{
    return a == b || (IsLayoutObject(a) && IsLayoutObject(b)) || (IsParalike(a) && IsParalike(b));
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

// An object stored again has new ids: what is anchored to it, or to an object inside it, is written again.
void RewriteAnchorsTo(const VimaPtr& object)
{
    for (const VimaPtr& node : AnchoredTo(object))
        node->SaveAnchor();
}

// Puts a taken-out object back under the parent after the predecessor, in the mirror and in the store.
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

// Takes the object out of its parent, the parent's member list and the store; its ids become null. The store
// drops the anchors that pointed into it, and so does the mirror.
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

VimaPtr DetachedCopy(const VimaPtr& object)
{
    VimaPtr copy = VimaFactory::Create(object->GetType());
    copy->Copy(object);
    return copy;
}

void ReleaseCopy(VimaPtr& copy)
{
    if (copy)
        copy->ReleaseTree();
    copy.Reset();
}

} // namespace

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

// ---- Deletion ----------------------------------------------------------------------------------------------------

CRTUndoDeleteObject::~CRTUndoDeleteObject()
{
    if (m_detached && m_object)
        m_object->ReleaseTree();
}

void CRTUndoDeleteObject::Set(const VimaPtr& object, const VimaPtr& parent, const VimaPtr& sibling)
{
    if (!object)
        return;
    m_object = object;
    m_parent = parent;
    m_sibling = sibling;
    m_wasMember = FindMemberPlace(GroupParent(parent), object, m_memberSibling);
    m_anchors.clear();
    for (const VimaPtr& node : AnchoredTo(object))
        if (!WithinSubtree(node, object))
            m_anchors.emplace_back(node, *AnchorOf(node));
    m_detached = true;
}

void CRTUndoDeleteObject::Undo()
{
    if (!m_object || !m_parent)
        return;
    PutBack(m_object, m_parent, m_sibling, m_wasMember, m_memberSibling);
    m_detached = false;
    for (const auto& [node, anchor] : m_anchors)
        if (VimaAnchor* own = AnchorOf(node))
        {
            *own = anchor;
            node->SaveAnchor();
        }
    NotifyModification(m_parent, MI_ModifyObject);
    NotifyModification(m_object, MI_NewObject);
}

void CRTUndoDeleteObject::Redo()
{
    if (!m_object || !m_parent)
        return;
    NotifyModification(m_object, MI_DeleteObject);
    NotifyModification(m_parent, MI_ModifyObject);
    SendOpenObject(m_object, true);
    TakeOut(m_object, m_wasMember, m_memberSibling);
    m_detached = true;
}

// ---- Creation ----------------------------------------------------------------------------------------------------

CRTUndoNewObject::~CRTUndoNewObject()
{
    if (m_detached && m_object)
        m_object->ReleaseTree();
}

void CRTUndoNewObject::Set(const VimaPtr& object, const VimaPtr& parent, const VimaPtr& sibling)
{
    if (!object)
        return;
    m_object = object;
    m_parent = parent;
    m_sibling = sibling;
    m_detached = false;
}

void CRTUndoNewObject::Undo()
{
    if (!m_object)
        return;
    NotifyModification(m_object->m_Parent, MI_ModifyObject);
    NotifyModification(m_object, MI_DeleteObject);
    SendOpenObject(m_object, true);
    TakeOut(m_object, m_wasMember, m_memberSibling);
    m_detached = true;
}

void CRTUndoNewObject::Redo()
{
    if (!m_object || !m_parent)
        return;
    PutBack(m_object, m_parent, m_sibling, m_wasMember, m_memberSibling);
    m_detached = false;
    NotifyModification(m_parent, MI_ModifyObject);
    NotifyModification(m_object, MI_NewObject);
}

// ---- Attribute changes -------------------------------------------------------------------------------------------

CRTUndoReplaceObject::~CRTUndoReplaceObject()
{
    ReleaseCopy(m_saved);
}

void CRTUndoReplaceObject::Set(const VimaPtr& object)
{
    if (!object)
        return;
    m_object = object;
    ReleaseCopy(m_saved);
    m_saved = DetachedCopy(object);
}

void CRTUndoReplaceObject::Exchange()
{
    if (!m_object || !m_saved)
        return;
    const _ZS_OBJID id = m_object->m_ownID;
    VimaPtr current = DetachedCopy(m_object);
    m_object->Copy(m_saved);
    m_object->m_ownID = id;
    m_object->WriteAttributes();
    NotifyModification(m_object, MI_ModifyObject);
    ReleaseCopy(m_saved);
    m_saved = std::move(current);
}

CRTUndoModifyObject::~CRTUndoModifyObject()
{
    ReleaseCopy(m_before);
    ReleaseCopy(m_after);
}

void CRTUndoModifyObject::Set(const VimaPtr& object)
{
    if (!object)
        return;
    m_object = object;
    ReleaseCopy(m_before);
    m_before = DetachedCopy(object);
}

void CRTUndoModifyObject::SetAfter(const VimaPtr& object)
{
    if (!object)
        return;
    ReleaseCopy(m_after);
    m_after = DetachedCopy(object);
}

void CRTUndoModifyObject::Restore(const VimaPtr& copy)
{
    if (!m_object || !copy)
        return;
    const _ZS_OBJID id = m_object->m_ownID;
    m_object->Copy(copy);
    m_object->m_ownID = id;
    m_object->WriteAttributes();
    NotifyModification(m_object, MI_ModifyObject);
}

// ---- Moves -------------------------------------------------------------------------------------------------------

void CRTUndoMoveObject::Set(const VimaPtr& object, const VimaPtr& oldParent, const VimaPtr& oldSibling,
                            const VimaPtr& newParent, const VimaPtr& newSibling)
{
    if (!object)
        return;
    m_object = object;
    m_oldParent = oldParent;
    m_oldSibling = oldSibling;
    m_newParent = newParent;
    m_newSibling = newSibling;
    FindMemberPlace(GroupParent(oldParent), object, m_oldMemberSibling);
    m_newMemberSibling = newSibling;
}

void CRTUndoMoveObject::MoveTo(const VimaPtr& parent, const VimaPtr& sibling, const VimaPtr& memberSibling,
                               VimaPtr& leftMemberSibling)
{
    FindMemberPlace(GroupParent(m_object->m_Parent), m_object, leftMemberSibling);
    MoveObjectAfter(m_object, parent, sibling, memberSibling);
    NotifyModification(parent, MI_ModifyObject);
    NotifyModification(m_object, MI_NewObject);
}

void CRTUndoMoveObject::Undo()
{
    if (!m_object || !m_oldParent)
        return;
    MoveTo(m_oldParent, m_oldSibling, m_oldMemberSibling, m_newMemberSibling);
}

void CRTUndoMoveObject::Redo()
{
    if (!m_object || !m_newParent)
        return;
    MoveTo(m_newParent, m_newSibling, m_newMemberSibling, m_oldMemberSibling);
}

// ---- Letters -----------------------------------------------------------------------------------------------------

void CRTUndoLetters::Set(const VimaPtr& page, const VimaPtr& area, int32_t low, int32_t high)
{
    const VimaTypedPtr<VimaPhysPage> physPage(page);
    const VimaTypedPtr<VimaLArea> logArea(area);
    if (!physPage || !logArea)
        return;
    m_page = physPage;
    m_area = logArea;
    m_low = low;
    m_high = high;
    const auto letters = physPage->m_letterArray.Letters();
    const auto size = static_cast<int32_t>(letters.size());
    const int32_t first = std::clamp(low, 0, size);
    const int32_t last = high == TO_END ? size : std::clamp(high, first, size);
    m_letters.Append(letters.subspan(static_cast<size_t>(first), static_cast<size_t>(last - first)));
}

void CRTUndoLetters::Exchange()
{
    const VimaTypedPtr<VimaPhysPage> page(m_page);
    if (!m_area || !page || m_high == TO_END)
        return;
    LetterArray& pageLetters = page->m_letterArray;
    const int32_t size = pageLetters.NumberOfLetters();
    const int32_t low = std::clamp(m_low, 0, size);
    const int32_t n = std::min({m_high - m_low, m_letters.NumberOfLetters(), size - low});
    if (n <= 0)
        return;
    LetterArray replaced;
    replaced.Append(pageLetters.Letters().subspan(static_cast<size_t>(low), static_cast<size_t>(n)));
    m_high = m_low + n;
    const auto saved = m_letters.Letters().first(static_cast<size_t>(n));
    pageLetters.Replace(low, n, saved);
    // The store gets exactly the records the mirror took, so that both keep the same letters.
    const _ZE_ERROR stored = L_PPGModifyLetters(page->m_ownID, low, saved.data(), n);
    NotifyModification(m_page, MI_ModifyObject);
    m_letters = std::move(replaced);
    if (stored != ZE_OK)
        throw stored;
}
