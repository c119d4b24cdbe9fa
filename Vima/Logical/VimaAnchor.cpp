/*
 * Keeps an anchor's id and its counted node pointer in agreement through loading, editing and
 * saving. TakeStored and Resolve turn a stored id into a node, at once or after the page load;
 * WriteNowOrDefer and CanWriteDeferred tell whether there is an id to write yet.
 */
#include "Vima/Logical/VimaAnchor.h"

#include "Vima/Core/VimaObjectRegistry.h"

void VimaAnchor::Set(const VimaPtr& node, int32_t type)
{
    m_node = node;
    m_type = node ? type : 0;
    m_id = node ? node->m_ownID : L_NULL_ID;
}

void VimaAnchor::Clear()
{
    m_type = 0;
    m_id = L_NULL_ID;
    m_node.Reset();
}

void VimaAnchor::TakeStored(const _ZS_ANCHOR& record, VimaNode& owner)
{
    m_type = record.type;
    m_id = record.id;
    m_node.Reset();
    if (IsNullId(m_id) || !owner.m_registry)
        return;
    m_node = owner.m_registry->Find(m_id);
    if (!m_node)
        owner.m_registry->DeferAnchorResolve(VimaPtr(&owner));
}

void VimaAnchor::Resolve(const VimaNode& owner)
{
    if (IsEmpty())
        return;
    // Set may have taken a node before it had an id, so the id is fetched from the node before the
    // lookup.
    if (IsNullId(m_id))
        m_id = m_node->m_ownID;
    if (!owner.m_registry)
        return;
    // A target that the tree never loaded keeps its id, so that the id read is written back.
    if (VimaPtr found = owner.m_registry->Find(m_id); found || !m_node)
        m_node = found;
}

_ZS_ANCHOR VimaAnchor::Record() const
{
    return {m_type, m_node ? m_node->m_ownID : m_id};
}

bool VimaAnchor::WriteNowOrDefer(VimaNode& owner)
{
    if (IsEmpty())
        return false;
    if (m_node && IsNullId(m_node->m_ownID))
    {
        if (owner.m_registry)
            owner.m_registry->DeferAnchorSave(VimaPtr(&owner));
        return false;
    }
    m_id = Record().id;
    return true;
}

bool VimaAnchor::CanWriteDeferred() const
{
    return !IsEmpty() && !IsNullId(Record().id);
}
