// Placing objects in the open page. An object goes right after its predecessor, in the mirror's child list and in
// the store alike; a null predecessor, or one that is no longer a child of the parent, means first on both sides.
// A group standing in a group is also one of its parent's members; the member list follows the child list and is
// written at once. An object put back under new ids has the anchors that point at it written again.
#pragma once

#include "Vima/Core/VimaNode.h"
#include "Vima/Logical/VimaAnchor.h"
#include "Vima/Logical/VimaLGroup.h"

#include <vector>

// The predecessor an object should be recorded with: the nearest child before it in its parent that the store
// keeps in the same list (layout objects share one list, other kinds one each), or null when it is the first of
// its list or has no parent.
VimaPtr ChildPredecessor(const VimaPtr& object);

// Where a child of the type comes among the parent's children when the page loads: lower ranks first. A physical
// page reads its fonts, images, zones, word information, rule lines and the rest in that order, a logical page its
// fonts, character styles, paragraph styles, layout objects and articles; other parents keep one order.
int LoadRank(tagVN parent, tagVN child);

// Places a new object under the parent right after the predecessor (null, or one that is not a child there: first)
// and stores it with its subtree.
void InsertObjectAfter(const VimaPtr& object, const VimaPtr& parent, const VimaPtr& predecessor);

// Takes the object out of its parent (and out of a parent group's member list, written at once) and, when it is
// stored, out of the store; its ids and its subtree's become null. The object keeps its children.
void TakeOutObject(const VimaPtr& object);

// Moves the object under the parent right after the predecessor (null, or one that is not a child there: first),
// in the mirror and in the store. A group also leaves the member list of the group it leaves and joins that of a
// group it enters, after memberSibling (null or no member: first), both written at once.
void MoveObjectAfter(const VimaPtr& object, const VimaPtr& parent, const VimaPtr& predecessor,
                     const VimaPtr& memberSibling);

// Puts a taken-out object back under the parent after the sibling (made first where it cannot be used), in the
// mirror and in the store, back in the parent group's member list after memberSibling when it was a member.
void PutBack(const VimaPtr& object, const VimaPtr& parent, const VimaPtr& sibling, bool wasMember,
             const VimaPtr& memberSibling);

// Takes the object out of its parent, the parent's member list and the store; its ids become null, and so do the
// anchors that pointed into it. Tells whether it was a member and after which member it stood.
void TakeOut(const VimaPtr& object, bool& wasMember, VimaPtr& memberSibling);

// What the undo entries read of a place: the parent as a group (null when it is none), the member before the object
// in the group's member list and whether it is a member at all, whether a node lies in the root's subtree, the
// anchor of an area, framed object or rule line (null for other kinds), and the anchored nodes of the object's tree
// whose anchors point at the object or into it.
VimaTypedPtr<VimaLGroup> GroupParent(const VimaPtr& parent);
bool FindMemberPlace(const VimaTypedPtr<VimaLGroup>& group, const VimaPtr& object, VimaPtr& before);
bool WithinSubtree(VimaPtr node, const VimaPtr& root);
VimaAnchor* AnchorOf(const VimaPtr& node);
std::vector<VimaPtr> AnchoredTo(const VimaPtr& object);
