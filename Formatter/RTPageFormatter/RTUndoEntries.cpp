// Undo entries: putting objects back and taking them out, attribute exchanges, moves and letter ranges.
#include "Formatter/RTPageFormatter/RTUndoEntries.h"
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

// The copy stands outside the page tree, so its holder has to give it back through ReleaseCopy.
VimaPtr DetachedCopy(const VimaPtr& object)
{
    VimaPtr copy = VimaFactory::Create(object->GetType());
    copy->Copy(object);
    return copy;
}

void ReleaseCopy(VimaPtr& copy)
{
    // ReleaseTree runs before the pointer is reset; an empty pointer passes through, so a first
    // Set and an entry that was never set need no check of their own.
    if (copy)
        copy->ReleaseTree();
    copy.Reset();
}

} // namespace

// ---- Deletion ----------------------------------------------------------------------------------------------------

CRTUndoDeleteObject::~CRTUndoDeleteObject()
{
    // While the object is out of the page this entry is its holder and releases the tree; after an
    // Undo the page has it again and it must be left alone.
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
    // The object's place in its parent's member list is kept apart from its place among the
    // children, since PutBack needs both.
    m_wasMember = FindMemberPlace(GroupParent(parent), object, m_memberSibling);
    // Anchors are kept by value for nodes outside the object's subtree; nodes inside it leave and
    // return together with the object.
    m_anchors.clear();
    for (const VimaPtr& node : AnchoredTo(object))
        if (!WithinSubtree(node, object))
            m_anchors.emplace_back(node, *AnchorOf(node));
    // Set counts the object as taken out from here on, so an entry dropped without an Undo
    // releases it.
    m_detached = true;
}

void CRTUndoDeleteObject::Undo()
{
    if (!m_object || !m_parent)
        return;
    PutBack(m_object, m_parent, m_sibling, m_wasMember, m_memberSibling);
    m_detached = false;
    // The anchors go back after the object does, so that they name a node standing in the page
    // again, and SaveAnchor then writes them out.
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
    // The notices go out while the object still stands under its parent; TakeOut comes last, and
    // from then on the entry holds the object.
    NotifyModification(m_object, MI_DeleteObject);
    NotifyModification(m_parent, MI_ModifyObject);
    SendOpenObject(m_object, true);
    TakeOut(m_object, m_wasMember, m_memberSibling);
    m_detached = true;
}

// ---- Creation ----------------------------------------------------------------------------------------------------

CRTUndoNewObject::~CRTUndoNewObject()
{
    // The reverse of a deletion: a created object belongs to the page until Undo takes it out.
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
    // The parent is read from the object itself, which has to happen before TakeOut unlinks it;
    // Redo relies on the parent remembered by Set.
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
    // Set has to run before the attributes change. Retype, for example, records a group and then
    // gives it its new type.
    m_saved = DetachedCopy(object);
}

// Undo and redo are the same swap. If Retype turned L_GT_NONE into L_GT_HEADER, the first call
// writes L_GT_NONE back and keeps L_GT_HEADER, and the next call does the opposite.
void CRTUndoReplaceObject::Exchange()
{
    if (!m_object || !m_saved)
        return;
    const _ZS_OBJID id = m_object->m_ownID;
    // The present state is copied before Copy overwrites it; it becomes the saved state for the
    // next exchange.
    VimaPtr current = DetachedCopy(m_object);
    m_object->Copy(m_saved);
    // The object keeps its own id whatever Copy does to that field, so WriteAttributes addresses
    // the same stored object.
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

// Takes the state after the change; m_object is left as Set recorded it, and without that Restore
// does nothing.
void CRTUndoModifyObject::SetAfter(const VimaPtr& object)
{
    if (!object)
        return;
    ReleaseCopy(m_after);
    m_after = DetachedCopy(object);
}

// Unlike Exchange, this leaves the copy as it is, so the same state can be restored repeatedly.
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
    // The member place is looked up under the old parent, so Set must come before the move, as in
    // MoveInto.
    FindMemberPlace(GroupParent(oldParent), object, m_oldMemberSibling);
    // A first value for the member place, replaced by the real one when Undo moves the object
    // away.
    m_newMemberSibling = newSibling;
}

void CRTUndoMoveObject::MoveTo(const VimaPtr& parent, const VimaPtr& sibling, const VimaPtr& memberSibling,
                               VimaPtr& leftMemberSibling)
{
    // The place being left is noted before the move, for the opposite step to return to. Undo
    // fills m_newMemberSibling this way and Redo fills m_oldMemberSibling.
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
    // Both ends are held inside the page's letters. With 10 letters, a range of 8 to 15 saves the
    // two letters 8 and 9, and a range starting at 12 saves none.
    const int32_t first = std::clamp(low, 0, size);
    const int32_t last = high == TO_END ? size : std::clamp(high, first, size);
    m_letters.Append(letters.subspan(static_cast<size_t>(first), static_cast<size_t>(last - first)));
}

void CRTUndoLetters::Exchange()
{
    const VimaTypedPtr<VimaPhysPage> page(m_page);
    // An entry reaching TO_END, such as the one RebuildAreaText makes for appended letters,
    // exchanges nothing: those letters stay in the page.
    if (!m_area || !page || m_high == TO_END)
        return;
    LetterArray& pageLetters = page->m_letterArray;
    const int32_t size = pageLetters.NumberOfLetters();
    const int32_t low = std::clamp(m_low, 0, size);
    // The count is the smallest of the range, the saved letters and what the page holds from low
    // on. For a range of 8 to 15 with two saved letters and a page of 10, it is min(7, 2, 2) = 2,
    // and m_high becomes 10.
    const int32_t n = std::min({m_high - m_low, m_letters.NumberOfLetters(), size - low});
    if (n <= 0)
        return;
    LetterArray replaced;
    // The page's letters are saved before Replace overwrites them.
    replaced.Append(pageLetters.Letters().subspan(static_cast<size_t>(low), static_cast<size_t>(n)));
    m_high = m_low + n;
    // This is a view into m_letters, so m_letters may not be replaced until the page and the store
    // have both taken the records.
    const auto saved = m_letters.Letters().first(static_cast<size_t>(n));
    pageLetters.Replace(low, n, saved);
    // The store gets exactly the records the mirror took, so that both keep the same letters.
    const _ZE_ERROR stored = L_PPGModifyLetters(page->m_ownID, low, saved.data(), n);
    NotifyModification(m_page, MI_ModifyObject);
    m_letters = std::move(replaced);
    // The error is thrown last, when the page and this entry have already swapped letters, so a
    // further Exchange still finds matching contents.
    if (stored != ZE_OK)
        throw stored;
}
