// The tree operations of VimaNode: placing, detaching, searching and collecting nodes.
//
// A node remembers how many entries of its parent's child list hold it and where the last one placed stands, so
// that detaching and finding a node in its parent take no walk in the usual case of one entry. Adding a node that
// is already this node's child adds a second entry, as callers have always seen it do.
#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaNode.h"

#include <algorithm>

namespace
{
// Letter-range bounds while a range is accumulated over a subtree.
constexpr int32_t NO_LOW = 0x7fffffff;
constexpr int32_t NO_HIGH = 0;
constexpr int32_t UNSET = -1;
} // namespace

VimaPtr VimaNode::FindChildByType(tagVN type) const
{
    for (const VimaPtr& child : m_children)
        if (child->GetType() == type)
            return child;
    return nullptr;
}

VimaPtr VimaNode::CreateChild(tagVN type, _ZS_OBJID id)
{
    VimaPtr child = VimaFactory::Create(type);
    child->m_ownID = id;
    AddChild(child);
    return child;
}

// Takes this node's entry out of its parent's list (the first one that holds it) without touching m_Parent.
void VimaNode::EraseFromParentList()
{
    if (!m_Parent || m_entriesInParent == 0)
        return;
    ChildList& siblings = m_Parent->m_children;
    if (m_entriesInParent == 1)
    {
        siblings.erase(m_posInParent);
        m_entriesInParent = 0;
        return;
    }
    auto first = std::find(siblings.begin(), siblings.end(), this);
    if (first == m_posInParent)
        m_posInParent = std::find(std::next(first), siblings.end(), this);
    siblings.erase(first);
    --m_entriesInParent;
}

void VimaNode::Detach()
{
    if (!m_Parent)
        return;
    const VimaPtr self(this);
    EraseFromParentList();
    m_Parent.Reset();
    m_entriesInParent = 0;
}

// Puts the child into this node's list before the position and makes this node its parent.
VimaNode::ChildPos VimaNode::Place(ChildPos before, const VimaPtr& child)
{
    if (child->m_Parent != this)
    {
        if (child->m_Parent)
            child->Detach();
        child->m_Parent = this;
        child->m_entriesInParent = 0;
    }
    const auto pos = m_children.insert(before, child);
    child->m_posInParent = pos;
    ++child->m_entriesInParent;
    if (child->m_registry != m_registry)
        child->SetRegistry(m_registry);
    return pos;
}

VimaNode::ChildPos VimaNode::AddChild(const VimaPtr& child)
{
    return Place(m_children.end(), child);
}

VimaNode::ChildPos VimaNode::InsertChildAt(ChildPos pos, const VimaPtr& child)
{
    // A child of this node leaves its old place first, so the position must not be its own entry.
    if (child->m_Parent == this && child->m_entriesInParent > 0 && pos == child->m_posInParent)
        ++pos;
    if (child->m_Parent)
    {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): holds the child while it leaves the list
        const VimaPtr keep = child;
        child->Detach();
    }
    return Place(pos, child);
}

VimaNode::ChildPos VimaNode::InsertChildBefore(const VimaPtr& sibling, const VimaPtr& child)
{
    if (!sibling || sibling->m_Parent != this || sibling->m_entriesInParent == 0)
        return AddChild(child);
    return Place(sibling->FindInParent(), child);
}

VimaNode::ChildPos VimaNode::InsertChildAfter(const VimaPtr& sibling, const VimaPtr& child)
{
    if (!sibling || sibling->m_Parent != this || sibling->m_entriesInParent == 0)
        return AddChild(child);
    const auto next = std::next(sibling->FindInParent());
    if (next == m_children.end())
        return AddChild(child);
    return Place(next, child);
}

void VimaNode::RemoveChild(const VimaPtr& child)
{
    if (!child)
        return;
    if (child->m_Parent == this)
    {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): holds the child while it leaves the list
        const VimaPtr keep = child;
        child->EraseFromParentList();
        return;
    }
    const auto entry = std::find(m_children.begin(), m_children.end(), child);
    if (entry != m_children.end())
        m_children.erase(entry);
}

void VimaNode::RemoveAllChildren()
{
    for (VimaPtr& child : m_children)
        if (child->m_Parent == this)
            child->m_entriesInParent = 0;
    m_children.clear();
}

VimaNode::ChildPos VimaNode::FindInParent()
{
    ChildList& siblings = m_Parent->m_children;
    if (m_entriesInParent == 0)
        return siblings.end();
    if (m_entriesInParent == 1)
        return m_posInParent;
    return std::find(siblings.begin(), siblings.end(), this);
}

std::optional<VimaNode::ChildPos> VimaNode::FindFirstChildOfType(tagVN type)
{
    for (auto pos = m_children.begin(); pos != m_children.end(); ++pos)
        if ((*pos)->GetType() == type)
            return pos;
    return std::nullopt;
}

void VimaNode::FindNextChildOfType(std::optional<ChildPos>& pos, tagVN type)
{
    if (!pos)
        return;
    for (auto next = std::next(*pos); next != m_children.end(); ++next)
        if ((*next)->GetType() == type)
        {
            pos = next;
            return;
        }
    pos.reset();
}

VimaPtr VimaNode::FindDescendantOfType(tagVN type)
{
    if (GetType() == type)
        return {this};
    for (VimaPtr& child : m_children)
        if (VimaPtr found = child->FindDescendantOfType(type))
            return found;
    return nullptr;
}

template <class Out>
void VimaNode::Collect(tagVN type, Out& out)
{
    if (GetType() == type)
    {
        out.insert(out.end(), VimaPtr(this));
        return;
    }
    for (VimaPtr& child : m_children)
        child->Collect(type, out);
}

void VimaNode::CollectOfType(tagVN type, std::list<VimaPtr>& out)
{
    Collect(type, out);
}

void VimaNode::CollectOfTypeToVector(tagVN type, std::vector<VimaPtr>& out)
{
    Collect(type, out);
}

void VimaNode::CollectOfTypeToSet(tagVN type, VimaNodeSet& out)
{
    Collect(type, out);
}

VimaPtr VimaNode::FindAncestorOfType(tagVN type)
{
    VimaPtr node(this);
    while (node && node->GetType() != type)
        node = node->m_Parent;
    return node;
}

int32_t VimaNode::CountChildrenOfType(tagVN type) const
{
    return static_cast<int32_t>(
        std::count_if(m_children.begin(), m_children.end(), [type](const VimaPtr& c) { return c->GetType() == type; }));
}

_ZS_RANGE VimaNode::UpdateRange(_ZS_RANGE* out, bool store)
{
    int32_t low = m_Range.low == UNSET ? NO_LOW : m_Range.low;
    int32_t high = m_Range.high == UNSET ? NO_HIGH : m_Range.high;
    for (VimaPtr& child : m_children)
    {
        const _ZS_RANGE range = child->UpdateRange(nullptr, store);
        if (range.low != UNSET && range.low <= low)
            low = range.low;
        if (range.high != NO_LOW && range.high >= high)
            high = range.high;
    }
    const _ZS_RANGE result{low == NO_LOW ? UNSET : low, high == NO_HIGH ? UNSET : high};
    if (out)
        *out = result;
    if (store)
        m_Range = result;
    return result;
}
