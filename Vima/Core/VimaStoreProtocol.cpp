/*
 * Carries a node through loading, saving, creating, moving and deleting in the store. Each
 * operation is a series of steps, and for each step a VimaStoreTable is made and passed to the
 * node's DescribeStore, after which the table is asked for the outcome. Load and Save recurse into
 * the children, and an object that was opened is closed by a guard when the method ends. Failures
 * go through VimaCheckStoreCall, where the node's policy decides between throwing and carrying on.
 */
#include "Vima/Core/VimaStoreProtocol.h"

#include "Vima/Core/VimaObjectRegistry.h"
#include "Zelto/Zelto.h"

#include <algorithm>
#include <functional>

namespace
{
constexpr const char* LOG_MODULE = "VIMA";
constexpr int32_t LOG_INDENT = 2;

// Closes the object when the step ends, also when it throws; an object whose open failed is not closed.
class CloseAtEnd
{
public:
    CloseAtEnd(bool opened, std::function<void()> close) : m_opened(opened), m_close(std::move(close)) {}
    ~CloseAtEnd()
    {
        if (!m_opened)
            return;
        try
        {
            m_close();
        }
        catch (...) // a close that throws while another failure unwinds must not end the process
        {
        }
    }
    // A copy would run the close a second time for the same object.
    CloseAtEnd(const CloseAtEnd&) = delete;
    CloseAtEnd& operator=(const CloseAtEnd&) = delete;

private:
    bool m_opened;
    std::function<void()> m_close;
};
} // namespace

// Logs and counts a failure before the policy is applied, so a thrown error is in the registry's
// count as well. What is thrown is the _ZE_ERROR value itself, so a handler must catch that type.
// A node without a registry is only logged.
bool VimaCheckStoreCall(VimaNode& node, VimaFailurePolicy policy, _ZE_ERROR result, const char* text, const char* file,
                        int line)
{
    if (result == ZE_OK)
        return true;
    L_NewError(LOG_MODULE, file, line, text, result, L_NULL_ID, LOG_INDENT);
    if (node.m_registry)
        node.m_registry->NoteStoreFailure();
    if (policy == VimaFailurePolicy::Throw)
        throw result;
    return false;
}

VimaStoreTable VimaStoredNode::Run(VimaStoreTable::Step step)
{
    VimaStoreTable table(*this, FailurePolicy(), step);
    DescribeStore(table);
    return table;
}

void VimaStoredNode::Load(VimaLoadFilter filter)
{
    Read();
    // The filter is asked first with L_OT_NONE, about the children as a whole, and later once per
    // child. The node's own fields have been read by then whatever it answers; an empty filter
    // lets everything through.
    if (filter && !filter(VimaStoreTypeOf(GetType()), L_OT_NONE))
        return;
    LoadChildren(filter);
}

void VimaStoredNode::Read()
{
    // Cleared before the id test, so a node that turns out to have no id cannot hand the children
    // of an earlier read to LoadChildren.
    m_collectedChildren.clear();
    const bool opened = Run(VimaStoreTable::Step::Open).Opened();
    if (IsNullId(m_ownID))
        return;
    // The guard closes the object when Read returns, so in Load a parent is closed before its
    // children are opened.
    const CloseAtEnd close(opened, [this] { Run(VimaStoreTable::Step::Close); });
    RegisterInPage();
    Run(VimaStoreTable::Step::ReadFields);
    m_collectedChildren = Run(VimaStoreTable::Step::CollectChildren).Collected();
}

void VimaStoredNode::LoadChildren(VimaLoadFilter filter)
{
    // Loading again reflects the store again: the children of the earlier load go first.
    for (const VimaPtr& child : Children())
        child->ReleaseTree();
    RemoveAllChildren();
    const L_OBJTYPE ownType = VimaStoreTypeOf(GetType());
    for (const auto& [storeType, id] : m_collectedChildren)
    {
        if (filter && !filter(ownType, storeType))
            continue;
        const VimaPtr child = CreateChild(StoreTypeToVNType(storeType), id);
        child->Load(filter);
    }
}

bool VimaStoredNode::IsSavedChild(const VimaStoreTable& facts, tagVN type)
{
    const auto& types = facts.SavedChildTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

void VimaStoredNode::Save(_ZS_OBJID parentId, tagVN parentType)
{
    const VimaStoreTable facts = Run(VimaStoreTable::Step::Describe);
    bool opened = true; // an add leaves the new object open
    if (IsNullId(m_ownID))
    {
        VimaStoreTable add(*this, FailurePolicy(), VimaStoreTable::Step::Add);
        // The null sibling id means that no neighbour is named for the new object.
        add.SetPlacement(parentType, parentId, L_NULL_ID);
        DescribeStore(add);
        m_ownID = add.AddedId();
        if (IsNullId(m_ownID))
        {
            // The object could not be created: say so, so that the whole page's caller learns of it.
            const char* text = add.PlaceFound() ? add.AddText() : GetClassName();
            const _ZE_ERROR code = FailurePolicy() == VimaFailurePolicy::Throw ? ZE_BAD_PLACE : ZE_STORE_ERROR;
            // Under the Throw policy this call does not come back. Otherwise the failure is
            // counted and the return below skips the fields and the whole subtree, since there is
            // no parent id to save children under.
            VimaCheckStoreCall(*this, FailurePolicy(), code, text, add.m_addFile, add.m_addLine);
            return;
        }
        RegisterInPage();
    }
    else
    {
        opened = Run(VimaStoreTable::Step::Open).Opened();
        if (facts.RegistersOnSave())
            RegisterInPage();
    }
    // Unlike in Read, the guard here outlives the child loop, so the children are saved while this
    // object is still open.
    const CloseAtEnd close(opened, [this] { Run(VimaStoreTable::Step::Close); });
    Run(VimaStoreTable::Step::WriteFields);
    // A negative ParentKind means the children see this node's own type as their parent type.
    const tagVN kind = facts.ParentKind() < 0 ? GetType() : static_cast<tagVN>(facts.ParentKind());
    // The loop walks a copy of the child list, which keeps the children alive and the iteration
    // valid even if a save changes the list.
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
        if (IsSavedChild(facts, child->GetType()))
            child->Save(m_ownID, kind);
}

void VimaStoredNode::WriteAttributes()
{
    Run(VimaStoreTable::Step::WriteFields);
}

void VimaStoredNode::DeleteChildren()
{
    if (IsNullId(m_ownID))
        return;
    const VimaStoreTable facts = Run(VimaStoreTable::Step::Describe);
    const bool opened = Run(VimaStoreTable::Step::Open).Opened();
    const CloseAtEnd close(opened, [this] { Run(VimaStoreTable::Step::Close); });
    // A copy again, as deleting a child may take it out of the list being walked.
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
        if (IsSavedChild(facts, child->GetType()))
            child->Delete();
}

void VimaStoredNode::Delete()
{
    // A node whose description has no entry for removal falls back to the base class's Delete.
    if (!Run(VimaStoreTable::Step::Remove).EntryFound())
        VimaNode::Delete();
}

// A missing parent or an unfit place throws under either policy, whereas a store call that yields
// no id follows the policy and may return a null id. Callers must therefore test the result.
_ZS_OBJID VimaStoredNode::Create(VimaStoreTable::Step step, const VimaPtr& parent, const VimaPtr& sibling)
{
    if (!parent)
        throw ZE_BAD_PLACE;
    VimaStoreTable table(*this, FailurePolicy(), step);
    table.SetPlacement(parent->GetType(), parent->m_ownID, sibling ? sibling->m_ownID : L_NULL_ID);
    DescribeStore(table);
    if (!table.PlaceFound())
        throw ZE_BAD_PLACE;
    if (IsNullId(table.AddedId()))
    {
        const _ZE_ERROR code = FailurePolicy() == VimaFailurePolicy::Throw ? ZE_BAD_PLACE : ZE_STORE_ERROR;
        VimaCheckStoreCall(*this, FailurePolicy(), code, table.AddText(), table.m_addFile, table.m_addLine);
    }
    return table.AddedId();
}

void VimaStoredNode::AddTo(const VimaPtr& parent)
{
    m_ownID = Create(VimaStoreTable::Step::Add, parent, nullptr);
    if (IsNullId(m_ownID))
        return;
    RegisterInPage();
    // The add step leaves the new object open, so it is closed here; a null id returned earlier,
    // with nothing to close.
    Run(VimaStoreTable::Step::Close);
}

void VimaStoredNode::InsertAfter(const VimaPtr& parent, const VimaPtr& sibling)
{
    m_ownID = Create(VimaStoreTable::Step::Insert, parent, sibling);
    if (IsNullId(m_ownID))
        return;
    RegisterInPage();
    Run(VimaStoreTable::Step::Close);
}

void VimaStoredNode::MoveAfter(const VimaPtr& parent, const VimaPtr& sibling)
{
    // The parent is checked before the object leaves its place, so a refused move loses nothing.
    if (!parent)
        throw ZE_BAD_PLACE;
    const VimaStoreTable facts = Run(VimaStoreTable::Step::Describe);
    const auto& places = facts.Places();
    if (std::find(places.begin(), places.end(), parent->GetType()) == places.end())
        throw ZE_BAD_PLACE;
    // Without a take-out entry in the description the type cannot be moved. On success the object
    // goes back in under the id it already has, so the registry entry stays valid.
    if (!Run(VimaStoreTable::Step::TakeOut).EntryFound())
        throw ZE_NOT_SUPPORTED;
    VimaStoreTable put(*this, FailurePolicy(), VimaStoreTable::Step::InsertThis);
    put.SetPlacement(parent->GetType(), parent->m_ownID, sibling ? sibling->m_ownID : L_NULL_ID);
    DescribeStore(put);
}
