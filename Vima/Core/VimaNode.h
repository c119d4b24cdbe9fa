// The base of every mirror object: parent, children, store id, shape, letter range, working words, count and the
// registry of its page tree.
//
// Ownership: a parent counts its children through its child list and each child counts its parent through
// m_Parent, so a tree never frees itself. Its owner calls ReleaseTree on the root, then drops its last reference.
// Every node of one page tree carries the same registry pointer; the registry is not owned by the nodes.
//
// Threads: a tree, its registry and its pointers are used by one thread at a time.
//
// Failures: operations a class does not offer throw _ZE_ERROR (ZE_NOT_SUPPORTED from the base, ZE_REFUSED from a
// class that refuses); placing under a parent of the wrong kind throws ZE_BAD_PLACE. Store calls are checked with
// VIMA_CHECK (VimaStoreProtocol.h).
#pragma once

#include "Vima/Core/VimaPtr.h"
#include "Vima/Core/VimaTypes.h"
#include "Vima/Geometry/VimaShape.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <memory_resource>
#include <optional>
#include <set>
#include <span>
#include <vector>

class IObjDump;
class VimaObjectRegistry;
class VimaDrawStyle;
class IDebugWindow;

// An operation a class refuses.
inline constexpr _ZE_ERROR ZE_REFUSED = static_cast<_ZE_ERROR>(32);

// Decides, while a tree loads, whether a child of a store type is loaded under a parent of a store type; asked
// with child type L_OT_NONE whether to load any children. Null loads everything.
using VimaLoadFilter = bool (*)(L_OBJTYPE parentType, L_OBJTYPE childType);

// Orders nodes by creation, so that sets of nodes are walked the same way on every run.
struct VimaCreationOrder
{
    bool operator()(const VimaPtr& a, const VimaPtr& b) const;
};
using VimaNodeSet = std::set<VimaPtr, VimaCreationOrder>;

class VimaNode
{
public:
    // A child list takes its entries from the heap, or from the memory its node names: a document, whose list
    // holds one entry per paragraph attribute set, gives its own pool.
    using ChildList = std::pmr::list<VimaPtr>;
    using ChildPos = ChildList::iterator;

    explicit VimaNode(VimaPtr parent);
    virtual ~VimaNode();
    VimaNode(const VimaNode&) = delete;
    VimaNode& operator=(const VimaNode&) = delete;

    // ---- The operations every class shares -------------------------------------------------------------------
    // Breaks the counted links of the subtree: the parent reference, the attached nodes and the children.
    virtual void ReleaseTree();
    virtual tagVN GetType() const { return VN_NODE; }
    virtual void ResolveAnchor() {}
    virtual void Load(VimaLoadFilter filter);
    virtual void SaveAnchor() {}
    virtual void Save(_ZS_OBJID parentId, tagVN parentType);
    virtual void WriteAttributes();
    // Copies id, shape, range and working words; classes add their own fields. Children are never copied.
    virtual void Copy(const VimaPtr& source);
    virtual void DeleteChildren();
    virtual void Delete();
    virtual void InsertAfter(const VimaPtr& parent, const VimaPtr& sibling);
    virtual void AddTo(const VimaPtr& parent);
    virtual void MoveAfter(const VimaPtr& parent, const VimaPtr& sibling);
    virtual void Unsupported();
    virtual void ExtendLeft(int32_t distance);
    virtual void ExtendRight(int32_t distance);
    virtual void ExtendTop(int32_t distance);
    virtual void ExtendBottom(int32_t distance);
    virtual void UpdateShape();
    virtual void Draw(VimaDrawStyle& style, int32_t depth, int32_t index);
    virtual void DrawLabel(IDebugWindow& window, float x, float y, int32_t depth, int32_t index);
    // The label of a node that holds letters: class, place in the tree and the number of letters in its range.
    void DrawLetterCountLabel(IDebugWindow& window, float x, float y, int32_t depth, int32_t index) const;
    virtual void DumpToFile(const char* path);
    virtual void Dump(FILE* file, int32_t depth, int32_t index);
    // The node's own lines; a class prints the base lines first, then its own.
    virtual void DumpNode(FILE* file);
    virtual void DumpLetters(FILE* file);
    virtual void DumpToObjDump(IObjDump* dump);
    virtual const char* GetClassName() const { return VimaClassName(GetType()); }
    virtual void SetRegistry(VimaObjectRegistry* registry);
    virtual void ClearObjectIds();
    // The letters of the page, answered by the page header from its physical page; none elsewhere.
    virtual std::optional<std::span<const _ZS_LETTER>> PageLetters() const { return std::nullopt; }

    // ---- Counting --------------------------------------------------------------------------------------------
    int AddRef() { return ++m_refCount; }
    // Subtracts one; the node is destroyed when the count is then 0 or less.
    void Release()
    {
        if (--m_refCount <= 0)
            delete this;
    }
    int RefCount() const { return m_refCount; }
    // Creation serial: the order in which nodes were built.
    uint64_t Serial() const { return m_serial; }

    // ---- Tree operations (VimaTree.cpp) ----------------------------------------------------------------------
    const ChildList& Children() const { return m_children; }
    // The children as a plain node list: a snapshot for a walk that changes the child list, or for a helper that
    // takes any node list.
    std::list<VimaPtr> CopyOfChildren() const { return {m_children.begin(), m_children.end()}; }
    ChildPos BeginChildren() { return m_children.begin(); }
    ChildPos EndChildren() { return m_children.end(); }
    VimaPtr FindChildByType(tagVN type) const;
    // Builds a node of the type with the factory, gives it the id and appends it.
    VimaPtr CreateChild(tagVN type, _ZS_OBJID id);
    ChildPos AddChild(const VimaPtr& child);
    void Detach();
    ChildPos InsertChildAt(ChildPos pos, const VimaPtr& child);
    ChildPos InsertChildBefore(const VimaPtr& sibling, const VimaPtr& child);
    ChildPos InsertChildAfter(const VimaPtr& sibling, const VimaPtr& child);
    // Removes the first entry of the child; the child keeps its parent reference.
    void RemoveChild(const VimaPtr& child);
    // Empties the child list, the children keeping their parent references as RemoveChild does.
    void RemoveAllChildren();
    // This node's position in its parent's list, or that list's end; the node must have a parent.
    ChildPos FindInParent();
    std::optional<ChildPos> FindFirstChildOfType(tagVN type);
    void FindNextChildOfType(std::optional<ChildPos>& pos, tagVN type);
    VimaPtr FindDescendantOfType(tagVN type);
    // The topmost nodes of the type in the subtree, this node included, in depth-first pre-order.
    void CollectOfType(tagVN type, std::list<VimaPtr>& out);
    void CollectOfTypeToVector(tagVN type, std::vector<VimaPtr>& out);
    void CollectOfTypeToSet(tagVN type, VimaNodeSet& out);
    VimaPtr FindAncestorOfType(tagVN type);
    VimaPtr GetAncestorOfType(tagVN type) { return FindAncestorOfType(type); }
    int32_t CountChildrenOfType(tagVN type) const;
    void RegisterInPage();
    // The letter range of the subtree; stored into every node visited when store is set.
    _ZS_RANGE UpdateRange(_ZS_RANGE* out, bool store);

protected:
    // A node whose child list takes its entries from the memory given, which must outlive the list's entries.
    VimaNode(VimaPtr parent, std::pmr::memory_resource* childMemory);

public:
    // ---- Debug drawing helpers (VimaNodeDraw.cpp) ---------------------------------------------------------------
    void DrawBoundingBox(IDebugWindow& window, int32_t color) const;
    void DrawShapeRects(IDebugWindow& window, int32_t color) const;
    void DrawShapeOutline(IDebugWindow& window, int32_t color) const;

    // ---- Fields ------------------------------------------------------------------------------------------------
    // The fields that counting, ordering and releasing a tree touch come first, so that those walks over many
    // nodes read one or two cache lines of each.
    VimaPtr m_Parent;

private:
    int32_t m_refCount = 0;
    // How many entries of m_Parent's child list hold this node, and where the last one placed stands; lets
    // Detach and FindInParent skip the walk over the list.
    int32_t m_entriesInParent = 0;
    uint64_t m_serial;
    ChildList m_children;

public:
    // Nodes that reading-order detection attaches (the areas overlapping a container); never stored.
    std::list<VimaPtr> m_auxNodes;
    _ZS_OBJID m_ownID{};
    VimaObjectRegistry* m_registry = nullptr;
    VimaShape m_shape;
    _ZS_RANGE m_Range{-1, -1};
    // Working words of the formatting passes; never stored, copied by Copy. The page formatter keeps an area's
    // letter count in the first; reading-order detection sorts by it.
    int32_t m_nodeWord1 = 0;
    int32_t m_nodeWord2 = 0;
    int32_t m_rodFlags = 0;

private:
    void EraseFromParentList();
    ChildPos Place(ChildPos before, const VimaPtr& child);
    template <class Out>
    void Collect(tagVN type, Out& out);

    ChildPos m_posInParent{};
};

// ---- Counted pointers ---------------------------------------------------------------------------------------------

inline VimaPtr::VimaPtr(VimaNode* node) : m_node(node)
{
    if (m_node)
        m_node->AddRef();
}

inline VimaPtr::VimaPtr(const VimaPtr& other) : m_node(other.m_node)
{
    if (m_node)
        m_node->AddRef();
}

inline VimaPtr::~VimaPtr()
{
    if (m_node)
        m_node->Release();
}

inline VimaPtr& VimaPtr::operator=(VimaNode* node)
{
    if (node == m_node)
        return *this;
    if (node)
        node->AddRef();
    VimaNode* old = m_node;
    m_node = node;
    if (old)
        old->Release();
    return *this;
}

inline VimaPtr& VimaPtr::operator=(const VimaPtr& other)
{
    if (this != &other)
        *this = other.m_node;
    return *this;
}

inline VimaPtr& VimaPtr::operator=(VimaPtr&& other) noexcept
{
    if (this != &other)
    {
        VimaNode* old = m_node;
        m_node = other.m_node;
        other.m_node = nullptr;
        if (old)
            old->Release();
    }
    return *this;
}

inline int VimaPtr::AddRef()
{
    return m_node ? m_node->AddRef() : 0;
}

inline void VimaPtr::Reset()
{
    VimaNode* old = m_node;
    m_node = nullptr;
    if (old)
        old->Release();
}

template <class T>
VimaNode* VimaTypedPtr<T>::Matching(VimaNode* node)
{
    return node && node->GetType() == T::NODE_TYPE ? node : nullptr;
}

// Inline, since every set of mirrors calls it at each step of each search.
inline bool VimaCreationOrder::operator()(const VimaPtr& a, const VimaPtr& b) const
{
    const uint64_t left = a ? a->Serial() : 0;
    const uint64_t right = b ? b->Serial() : 0;
    return left < right;
}
