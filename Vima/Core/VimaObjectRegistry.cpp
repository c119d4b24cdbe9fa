#include "Vima/Core/VimaObjectRegistry.h"

#include <iterator>

void VimaObjectRegistry::Register(_ZS_OBJID id, const VimaPtr& node)
{
    m_ids[id] = node;
}

VimaPtr VimaObjectRegistry::Find(_ZS_OBJID id) const
{
    const auto entry = m_ids.find(id);
    return entry == m_ids.end() ? VimaPtr() : entry->second;
}

void VimaObjectRegistry::PurgeUnreferenced()
{
    std::erase_if(m_ids, [](const auto& entry) { return entry.second && entry.second->RefCount() == 1; });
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
