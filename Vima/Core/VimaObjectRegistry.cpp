/*
 * Maps store ids to mirror nodes and queues nodes for anchor work that is run later. Register puts
 * an entry either in its page's vector or in the shared spare map, and Find looks in the same
 * order. Growing a vector can bring spare ids into its reach, so Register then has them moved,
 * which keeps an id from sitting in both places. m_size is adjusted by hand at these changes, so
 * an edit to either container must adjust it too.
 */
#include "Vima/Core/VimaObjectRegistry.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
// A local id is kept in its page's vector while it stays within this many slots beyond the page's entries.
constexpr size_t DENSE_SLACK = 4096;

uint32_t PageKey(const _ZS_OBJID& id)
{
    // Section 2, page 5 gives 0x00020005, so equal page numbers in different sections stay apart.
    return (uint32_t{id.section} << 16) | id.page;
}
} // namespace

void VimaObjectRegistry::Register(_ZS_OBJID id, const VimaPtr& node)
{
    const uint32_t key = PageKey(id);
    PageSlots& page = m_pages[key];
    std::vector<VimaPtr>& slots = page.nodes;
    // An empty page takes ids 0 to 4095 here and sends 4096 to the spare map. Once id 10 has grown
    // the vector to 11 slots, the reach is 4107 and 4096 moves in.
    if (id.localId < slots.size() + DENSE_SLACK)
    {
        if (id.localId >= slots.size())
        {
            slots.resize(id.localId + 1);
            if (slots.size() + DENSE_SLACK > page.lowestSpare)
                MoveSpareIntoReach(key, page);
        }
        // Bound only now, since the resize and the move above can reallocate the vector and leave
        // an earlier reference dangling.
        VimaPtr& slot = slots[id.localId];
        m_size += slot ? 0 : 1;
        slot = node;
        if (!slot)
            --m_size;
        return;
    }
    const auto [entry, isNew] = m_spare.insert_or_assign(id, node);
    m_size += isNew ? 1 : 0;
    page.lowestSpare = std::min(page.lowestSpare, id.localId);
}

// Takes the page's spare ids that its vector now reaches into the vector, lowest first, since each one taken
// may bring the next into reach.
void VimaObjectRegistry::MoveSpareIntoReach(uint32_t pageKey, PageSlots& page)
{
    std::vector<std::pair<_ZS_OBJID, VimaPtr>> spare;
    for (auto it = m_spare.begin(); it != m_spare.end();)
    {
        if (PageKey(it->first) != pageKey)
        {
            ++it;
            continue;
        }
        spare.emplace_back(it->first, std::move(it->second));
        it = m_spare.erase(it);
    }
    std::ranges::sort(spare, {}, [](const auto& entry) { return entry.first.localId; });
    page.lowestSpare = UINT32_MAX;
    for (auto& [id, node] : spare)
    {
        if (id.localId >= page.nodes.size() + DENSE_SLACK)
        {
            m_spare.emplace(id, std::move(node));
            page.lowestSpare = std::min(page.lowestSpare, id.localId);
            continue;
        }
        if (id.localId >= page.nodes.size())
            page.nodes.resize(size_t{id.localId} + 1);
        // The spare map counts every entry, the vector only the nodes it holds.
        if (!node)
            --m_size;
        page.nodes[id.localId] = std::move(node);
    }
}

VimaPtr VimaObjectRegistry::Find(_ZS_OBJID id) const
{
    const auto page = m_pages.find(PageKey(id));
    if (page == m_pages.end())
        return {};
    if (id.localId < page->second.nodes.size())
        return page->second.nodes[id.localId];
    if (id.localId < page->second.lowestSpare)
        return {};
    const auto entry = m_spare.find(id);
    return entry == m_spare.end() ? VimaPtr() : entry->second;
}

void VimaObjectRegistry::PurgeUnreferenced()
{
    const auto onlyHere = [](const VimaPtr& node) { return node && node->RefCount() == 1; };
    for (auto& [key, page] : m_pages)
        for (VimaPtr& slot : page.nodes)
            if (onlyHere(slot))
            {
                slot.Reset();
                --m_size;
            }
    // lowestSpare may now lie below every id left, which costs Find a needless map lookup but
    // hides no entry.
    m_size -= std::erase_if(m_spare, [&](const auto& entry) { return onlyHere(entry.second); });
}

void VimaObjectRegistry::DeferAnchorSave(const VimaPtr& node)
{
    m_deferredSaves.push_back(node);
}

void VimaObjectRegistry::SaveDeferredAnchors()
{
    std::list<VimaPtr> nodes;
    // The queue is emptied before the calls, so a node deferred during them waits for the next
    // round instead of changing the list being walked.
    nodes.swap(m_deferredSaves);
    for (VimaPtr& node : nodes)
        node->SaveAnchor();
}

void VimaObjectRegistry::DeferAnchorResolve(const VimaPtr& node)
{
    m_deferredResolves.push_back(node);
}

void VimaObjectRegistry::ResolveDeferredAnchors()
{
    std::list<VimaPtr> nodes;
    nodes.swap(m_deferredResolves);
    for (VimaPtr& node : nodes)
        node->ResolveAnchor();
}
