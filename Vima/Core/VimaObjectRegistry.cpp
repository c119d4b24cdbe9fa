#include "Vima/Core/VimaObjectRegistry.h"

#include <iterator>

namespace
{
// A local id is kept in its page's vector while it stays within this many slots beyond the page's entries.
constexpr size_t DENSE_SLACK = 4096;

uint32_t PageKey(const _ZS_OBJID& id)
{
    return (uint32_t{id.section} << 16) | id.page;
}
} // namespace

void VimaObjectRegistry::Register(_ZS_OBJID id, const VimaPtr& node)
{
    std::vector<VimaPtr>& slots = m_pages[PageKey(id)];
    if (id.localId < slots.size() + DENSE_SLACK)
    {
        // An id kept in the spare map while it lay far out moves into the vector that now reaches it.
        if (!m_spare.empty())
            m_size -= m_spare.erase(id);
        if (id.localId >= slots.size())
            slots.resize(id.localId + 1);
        VimaPtr& slot = slots[id.localId];
        m_size += slot ? 0 : 1;
        slot = node;
        if (!slot)
            --m_size;
        return;
    }
    const auto [entry, isNew] = m_spare.insert_or_assign(id, node);
    m_size += isNew ? 1 : 0;
}

VimaPtr VimaObjectRegistry::Find(_ZS_OBJID id) const
{
    if (const auto page = m_pages.find(PageKey(id)); page != m_pages.end() && id.localId < page->second.size())
        if (const VimaPtr& node = page->second[id.localId])
            return node;
    if (m_spare.empty())
        return {};
    const auto entry = m_spare.find(id);
    return entry == m_spare.end() ? VimaPtr() : entry->second;
}

void VimaObjectRegistry::PurgeUnreferenced()
{
    const auto onlyHere = [](const VimaPtr& node) { return node && node->RefCount() == 1; };
    for (auto& [key, slots] : m_pages)
        for (VimaPtr& slot : slots)
            if (onlyHere(slot))
            {
                slot.Reset();
                --m_size;
            }
    m_size -= std::erase_if(m_spare, [&](const auto& entry) { return onlyHere(entry.second); });
}

void VimaObjectRegistry::DeferAnchorSave(const VimaPtr& node)
{
    m_deferredSaves.push_back(node);
}

void VimaObjectRegistry::SaveDeferredAnchors()
{
    std::list<VimaPtr> nodes;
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
