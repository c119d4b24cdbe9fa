// The anchor of an area, a framed object or a rule line: the object of the same page tree it is placed against.
//
// The store keeps an anchor as a leading word, carried unchanged, and the target's id. The mirror keeps both and a
// counted pointer to the target once the page registry knows it. A target that is loaded after the anchored object
// is resolved when the whole page is open; a target that is never loaded (a load filter skipped it) keeps the id
// that was read, and that id is written back. A target that is saved after the anchored object has no id yet
// when the anchored object is written; the write is then deferred until the whole page is saved. Only the held
// node's current id is ever written, so a page saved under a new page header points at the target's new object.
//
// Owned by its node; used by one thread at a time. ReleaseTree of the owning node drops the target pointer.
#pragma once

#include "Vima/Core/VimaNode.h"

class VimaAnchor
{
public:
    // The target becomes the node, with the leading word given; a null node clears the anchor.
    void Set(const VimaPtr& node, int32_t type);
    void Clear();
    bool IsEmpty() const { return !m_node && IsNullId(m_id); }

    // Takes the record read from the store. With a target id the node is looked up in the owner's registry; when
    // the registry does not hold it yet, the owner is put on the deferred resolve list.
    void TakeStored(const _ZS_ANCHOR& record, VimaNode& owner);
    // After the whole page is loaded: the node registered under the id (kept when the registry has none).
    void Resolve(const VimaNode& owner);
    // The record to write: the held node's current id, or the id read when no node is held.
    _ZS_ANCHOR Record() const;
    // Whether the owner writes its anchor now. False for an empty anchor; false, with the owner put on the
    // deferred save list, while the held node has no id yet.
    bool WriteNowOrDefer(VimaNode& owner);
    // The deferred write at the end of the page's save: whether there is an id to write now.
    bool CanWriteDeferred() const;

    // The leading word of the store's record, carried unchanged.
    int32_t m_type = 0;
    // The target's id as last read or written; null when not anchored or not yet known.
    _ZS_OBJID m_id{};
    // The target's mirror, null until resolved or when the target was not loaded.
    VimaPtr m_node;
};
