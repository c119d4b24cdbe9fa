/*
 * Gives mirror nodes their shared behaviour: construction, teardown, field copying and walks that
 * pass a registry or a cleared id down the tree. Loading and saving do nothing by default, while
 * the editing operations mostly throw until a class overrides them.
 */
#include "Vima/Core/VimaNode.h"

#include "Vima/Core/VimaObjectRegistry.h"

#include <atomic>
#include <utility>

namespace
{
// Starts at 1 because VimaCreationOrder uses 0 for a null pointer.
std::atomic<uint64_t> g_nextSerial{1};
} // namespace

VimaNode::VimaNode(VimaPtr parent) : m_Parent(std::move(parent)), m_serial(g_nextSerial++) {}

VimaNode::VimaNode(VimaPtr parent, std::pmr::memory_resource* childMemory)
    : m_Parent(std::move(parent)), m_serial(g_nextSerial++), m_children(childMemory)
{
}

VimaNode::~VimaNode()
{
    m_auxNodes.clear();
    m_children.clear();
    m_Parent.Reset();
}

void VimaNode::ReleaseTree()
{
    // The parent's list, which this leaves untouched, or the caller still holds the node.
    m_Parent.Reset();
    m_entriesInParent = 0;
    // Each entry is taken off as it is released, so a long list is walked once, not once more to empty it.
    while (!m_auxNodes.empty())
    {
        // The local keeps the node alive during the recursive call, after its list entry is gone,
        // and drops that reference at the end of each turn.
        const VimaPtr node = std::move(m_auxNodes.front());
        m_auxNodes.pop_front();
        node->ReleaseTree();
    }
    while (!m_children.empty())
    {
        const VimaPtr child = std::move(m_children.front());
        m_children.pop_front();
        child->ReleaseTree();
    }
}

void VimaNode::Load(VimaLoadFilter) {}

void VimaNode::Save(_ZS_OBJID, tagVN) {}

void VimaNode::WriteAttributes()
{
    throw ZE_NOT_SUPPORTED;
}

// Parent, registry, serial and attached nodes stay this node's own. A null source or the node
// itself changes nothing.
void VimaNode::Copy(const VimaPtr& source)
{
    if (!source || source.Get() == this)
        return;
    m_ownID = source->m_ownID;
    m_shape = source->m_shape;
    m_Range = source->m_Range;
    m_nodeWord1 = source->m_nodeWord1;
    m_nodeWord2 = source->m_nodeWord2;
    m_rodFlags = source->m_rodFlags;
}

void VimaNode::DeleteChildren()
{
    throw ZE_NOT_SUPPORTED;
}

// The base accepts only a node with the null id, and then has nothing to do.
void VimaNode::Delete()
{
    if (!IsNullId(m_ownID))
        throw ZE_NOT_SUPPORTED;
}

void VimaNode::InsertAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}

void VimaNode::AddTo(const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}

void VimaNode::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}

void VimaNode::Unsupported()
{
    throw ZE_NOT_SUPPORTED;
}

void VimaNode::ExtendLeft(int32_t)
{
    throw ZE_NOT_SUPPORTED;
}

void VimaNode::ExtendRight(int32_t)
{
    throw ZE_NOT_SUPPORTED;
}

void VimaNode::ExtendTop(int32_t)
{
    throw ZE_NOT_SUPPORTED;
}

void VimaNode::ExtendBottom(int32_t)
{
    throw ZE_NOT_SUPPORTED;
}

void VimaNode::UpdateShape()
{
    throw ZE_NOT_SUPPORTED;
}

// Goes down through the child lists only; nodes in m_auxNodes keep the registry they have.
void VimaNode::SetRegistry(VimaObjectRegistry* registry)
{
    m_registry = registry;
    for (VimaPtr& child : m_children)
        child->SetRegistry(registry);
}

void VimaNode::ClearObjectIds()
{
    m_ownID = L_NULL_ID;
    for (VimaPtr& child : m_children)
        child->ClearObjectIds();
}

void VimaNode::RegisterInPage()
{
    // The temporary pointer counts this node, so a counted pointer must already hold it: from a
    // count of 0, releasing the temporary could destroy the node.
    if (m_registry)
        m_registry->Register(m_ownID, VimaPtr(this));
}
