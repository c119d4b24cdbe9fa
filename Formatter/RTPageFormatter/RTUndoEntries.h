// The undo entries that record one change each: an object taken out or put in, its attributes changed, moved, or
// a range of the page's letters replaced.
//
// Places: an object goes back right after its recorded predecessor, in the mirror's child list and in the store
// alike; a null predecessor, or one that is no longer a child of the parent, means first on both sides. A group
// standing in a group is also one of its parent's members; the member list follows the child list, and an object
// put back under new ids has the anchors that point at it written again.
//
// Entries hold counted references until they are destroyed. An object that is out of the tree while its entry is
// destroyed has its subtree released with it.
#pragma once

#include "Formatter/RTPageFormatter/RTPlacement.h"
#include "Formatter/RTPageFormatter/RTUndoList.h"
#include "Vima/Logical/VimaAnchor.h"
#include "Vima/Physical/LetterArray.h"

#include <utility>
#include <vector>

class CRTUndoDeleteObject : public CRTUndoEntry
{
public:
    explicit CRTUndoDeleteObject(CRTUndoList* owner) : CRTUndoEntry(UET_DeleteObject, owner) {}
    ~CRTUndoDeleteObject() override;

    // Before the removal: the object, its parent and its predecessor among the parent's children (null: first).
    void Set(const VimaPtr& object, const VimaPtr& parent, const VimaPtr& sibling);
    void Undo() override;
    void Redo() override;
    bool RefersTo(const VimaPtr& node) const override { return node && node == m_object; }

    VimaPtr m_object;
    bool m_detached = false;
    VimaPtr m_parent;
    VimaPtr m_sibling;
    // The member before the object in a parent group's member list, when the object is one of its members.
    VimaPtr m_memberSibling;
    bool m_wasMember = false;
    // The objects elsewhere that were anchored to the object or into it, with their anchors; put back with it.
    std::vector<std::pair<VimaPtr, VimaAnchor>> m_anchors;
};

class CRTUndoNewObject : public CRTUndoEntry
{
public:
    explicit CRTUndoNewObject(CRTUndoList* owner) : CRTUndoEntry(UET_NewObject, owner) {}
    ~CRTUndoNewObject() override;

    // After the object was created, placed under the parent after the sibling and stored.
    void Set(const VimaPtr& object, const VimaPtr& parent, const VimaPtr& sibling);
    void Undo() override;
    void Redo() override;
    bool RefersTo(const VimaPtr& node) const override { return node && node == m_object; }

    VimaPtr m_object;
    VimaPtr m_parent;
    VimaPtr m_sibling;
    bool m_detached = false;
    VimaPtr m_memberSibling;
    bool m_wasMember = false;
};

// A change of attributes undone and redone by exchanging the object's attributes with a saved copy.
class CRTUndoReplaceObject : public CRTUndoEntry
{
public:
    explicit CRTUndoReplaceObject(CRTUndoList* owner) : CRTUndoEntry(UET_ModifyObject, owner) {}
    ~CRTUndoReplaceObject() override;

    // Before the change.
    void Set(const VimaPtr& object);
    void Undo() override { Exchange(); }
    void Redo() override { Exchange(); }
    bool RefersTo(const VimaPtr& node) const override { return node && node == m_object; }

    VimaPtr m_object;
    VimaPtr m_saved;

private:
    void Exchange();
};

// A change of attributes with a copy from before and one from after it.
class CRTUndoModifyObject : public CRTUndoEntry
{
public:
    explicit CRTUndoModifyObject(CRTUndoList* owner) : CRTUndoEntry(UET_ModifyObject, owner) {}
    ~CRTUndoModifyObject() override;

    void Set(const VimaPtr& object);      // before the change
    void SetAfter(const VimaPtr& object); // after it
    void Undo() override { Restore(m_before); }
    void Redo() override { Restore(m_after); }
    bool RefersTo(const VimaPtr& node) const override { return node && node == m_object; }

    VimaPtr m_object;
    VimaPtr m_before;
    VimaPtr m_after;

private:
    void Restore(const VimaPtr& copy);
};

class CRTUndoMoveObject : public CRTUndoEntry
{
public:
    explicit CRTUndoMoveObject(CRTUndoList* owner) : CRTUndoEntry(UET_MoveObject, owner) {}

    // Before the move: the old place and the new one, each a parent and a predecessor (null: first).
    void Set(const VimaPtr& object, const VimaPtr& oldParent, const VimaPtr& oldSibling, const VimaPtr& newParent,
             const VimaPtr& newSibling);
    void Undo() override;
    void Redo() override;
    bool RefersTo(const VimaPtr& node) const override { return node && node == m_object; }

    VimaPtr m_object;
    VimaPtr m_oldParent;
    VimaPtr m_oldSibling;
    VimaPtr m_newParent;
    VimaPtr m_newSibling;
    VimaPtr m_oldMemberSibling;
    VimaPtr m_newMemberSibling;

private:
    void MoveTo(const VimaPtr& parent, const VimaPtr& sibling, const VimaPtr& memberSibling,
                VimaPtr& leftMemberSibling);
};

// A range of the physical page's letters; undo and redo exchange the page's records with the saved ones.
class CRTUndoLetters : public CRTUndoEntry
{
public:
    // m_high of this value stands for the end of the page's letters.
    static constexpr int32_t TO_END = -1;

    explicit CRTUndoLetters(CRTUndoList* owner) : CRTUndoEntry(UET_Letters, owner) {}

    // The page's records from low up to high (excluded), or to the end for TO_END. Nothing unless page is a
    // physical page and area an area.
    void Set(const VimaPtr& page, const VimaPtr& area, int32_t low, int32_t high);
    void Undo() override { Exchange(); }
    void Redo() override { Exchange(); }

    VimaPtr m_page;
    VimaPtr m_area;
    LetterArray m_letters;
    int32_t m_low = 0;
    int32_t m_high = TO_END;

private:
    void Exchange();
};
