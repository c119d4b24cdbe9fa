// The registry of one page tree: store id to mirror node, the paragraphs' letter ranges, and the nodes whose
// anchors are resolved or written once the whole tree is loaded or saved.
//
// Whoever creates a registry owns it: the page formatter creates one per page and deletes it after saving; the
// page header creates one when a tree without a registry is saved. After deleting it the owner clears the tree's
// pointer (SetRegistry(nullptr)). The id map counts its nodes, so registered nodes live while their entry does.
// It also counts the store calls of its tree that failed, so that a whole-page load or save can tell its caller.
// Used by one thread at a time.
#pragma once

#include "Vima/Core/VimaNode.h"
#include "Vima/Geometry/ObjectIds.h"
#include "Vima/Geometry/Rects.h"

#include <cstdint>
#include <list>
#include <set>
#include <unordered_map>
#include <vector>

class VimaObjectRegistry
{
public:
    // Adds the node under the id, or replaces the node registered there.
    void Register(_ZS_OBJID id, const VimaPtr& node);
    // The node registered under the id, or null.
    VimaPtr Find(_ZS_OBJID id) const;
    // Drops every entry that nothing but the registry holds.
    void PurgeUnreferenced();
    size_t Size() const { return m_size; }

    void DeferAnchorSave(const VimaPtr& node);
    void SaveDeferredAnchors();
    void DeferAnchorResolve(const VimaPtr& node);
    void ResolveDeferredAnchors();

    // The paragraphs' letter ranges; a range that overlaps one already held is not added.
    std::set<_ZS_RANGE, RangeBeforeOrder>& ParagraphRanges() { return m_paragraphRanges; }

    // Failed store calls of the tree since the registry was made; callers take the difference over a step.
    void NoteStoreFailure() { ++m_storeFailures; }
    int32_t StoreFailures() const { return m_storeFailures; }

private:
    std::set<_ZS_RANGE, RangeBeforeOrder> m_paragraphRanges;
    // The store hands out local ids densely, page by page, so the nodes of a page sit in a vector by local id and
    // a lookup touches no chain of hash nodes. An id far beyond what its page's vector could hold densely goes to
    // the spare map, so that no id makes a vector huge; it moves into the vector once the vector comes near it
    // (a document loads its styles, made last, before the paragraph attributes that fill the ids below them).
    // So a spare id always lies beyond the reach of its page's vector, and the page keeps the lowest one, below
    // which no lookup asks the spare map.
    struct PageSlots
    {
        std::vector<VimaPtr> nodes;
        uint32_t lowestSpare = UINT32_MAX;
    };
    void MoveSpareIntoReach(uint32_t pageKey, PageSlots& page);

    std::unordered_map<uint32_t, PageSlots> m_pages;
    std::unordered_map<_ZS_OBJID, VimaPtr, ObjIdHash> m_spare;
    size_t m_size = 0;
    std::list<VimaPtr> m_deferredSaves;
    std::list<VimaPtr> m_deferredResolves;
    int32_t m_storeFailures = 0;
};
