// The protocol engine, run over a toy family of calls that keeps groups in a map; the mirror classes' own tests go
// through the store itself.
#include "Tests/Support/LogCapture.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Core/VimaStoreProtocol.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// A stored object; open is true between an opening or adding call and the close, so that tests can
// find one left open.
struct ToyGroup
{
    int32_t level = 0;
    std::vector<_ZS_OBJID> children;
    bool open = false;
};
std::map<uint32_t, ToyGroup> g_groups;
// Starts above the ids SetUp fills and is not reset between tests, so a test must read a new id
// from the node.
uint32_t g_nextId = 100;
std::vector<std::string> g_calls;
// One cursor for all groups, so the engine must list a group's children in full before it loads
// any. Loading group 2 in the middle of listing group 1 would set the cursor back to 0, and group
// 1 would hand out group 2 again.
size_t g_cursor = 0;

_ZE_ERROR ToyOpen(_ZS_OBJID id)
{
    g_calls.push_back("open");
    // Only this call reports an unknown id; the others that look up g_groups create an entry for
    // it.
    if (!g_groups.count(id.localId))
        return ZE_DEAD_ID;
    g_groups[id.localId].open = true;
    return ZE_OK;
}
_ZE_ERROR ToyClose(_ZS_OBJID id)
{
    g_calls.push_back("close");
    g_groups[id.localId].open = false;
    return ZE_OK;
}
_ZE_ERROR ToyGetLevel(_ZS_OBJID id, int32_t* level)
{
    *level = g_groups[id.localId].level;
    return ZE_OK;
}
_ZE_ERROR ToySetLevel(_ZS_OBJID id, int32_t level)
{
    g_groups[id.localId].level = level;
    return ZE_OK;
}
_ZE_ERROR ToyInit(_ZS_OBJID, void*, L_BOOL)
{
    g_cursor = 0;
    return ZE_OK;
}
_ZE_ERROR ToyNext(_ZS_OBJID id, _ZS_OBJID* child, L_OBJTYPE* type, void*)
{
    // The end of the list is a null id with ZE_OK, not an error.
    const auto& children = g_groups[id.localId].children;
    *child = g_cursor < children.size() ? children[g_cursor++] : L_NULL_ID;
    *type = L_OT_LGROUP;
    return ZE_OK;
}
_ZS_OBJID ToyAdd(_ZS_OBJID parent)
{
    const _ZS_OBJID id{1, 1, g_nextId++};
    // Comes back already open, without a call of ToyOpen, so the engine has to close it.
    g_groups[id.localId].open = true;
    g_groups[parent.localId].children.push_back(id);
    return id;
}
_ZE_ERROR ToyTakeOut(_ZS_OBJID)
{
    // Only recorded: the parent's child list stays as it is.
    g_calls.push_back("take out");
    return ZE_OK;
}

class ToyGroupNode : public VimaStoredNode
{
public:
    static constexpr tagVN NODE_TYPE = VN_LGROUP;
    explicit ToyGroupNode(const VimaPtr& parent) : VimaStoredNode(parent) {}
    tagVN GetType() const override { return NODE_TYPE; }

    int32_t m_level = 0;

protected:
    void DescribeStore(VimaStoreTable& table) override
    {
        // The text of the call is what a failure logs: a test below expects "ToyOpen(m_ownID)" to
        // the letter.
        table.Open(VIMA_CALL(ToyOpen(m_ownID)));
        table.Close(VIMA_CALL(ToyClose(m_ownID)));
        table.Field(m_level, VIMA_GET_AS(int32_t, ToyGetLevel(m_ownID, &value)),
                    VIMA_CALL(ToySetLevel(m_ownID, m_level)));
        table.Children(VIMA_CALL(ToyInit(m_ownID, NULL, L_FALSE)), VIMA_NEXT(ToyNext(m_ownID, &child, &type, NULL)));
        table.SavedChildren({VN_LGROUP});
        // The only kind of parent listed is VN_LGROUP; creating under or moving to another type is
        // refused.
        table.Place(VN_LGROUP, VIMA_ADD(ToyAdd(parentId)), VIMA_ADD(ToyAdd(parentId)), VIMA_PLACE_CALL(ZE_OK));
        table.TakeOut(VIMA_CALL(ToyTakeOut(m_ownID)));
    }
};

class StoreProtocol : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_groups.clear();
        g_calls.clear();
        // Group 1 holds 2 and 3, and 3 holds 4, so a load has to go two levels down.
        g_groups[1] = {7, {{1, 1, 2}, {1, 1, 3}}};
        g_groups[2] = {8, {}};
        g_groups[3] = {9, {{1, 1, 4}}};
        g_groups[4] = {10, {}};
    }

    VimaObjectRegistry m_registry;
    const VimaFactory::ScopedClass m_class{VN_LGROUP, [] { return VimaPtr(new ToyGroupNode(VimaPtr())); }};
};

TEST_F(StoreProtocol, LoadReadsFieldsAndBuildsTheStoredChildren)
{
    VimaTypedPtr<ToyGroupNode> root = VimaFactory::Create(VN_LGROUP);
    root->SetRegistry(&m_registry);
    root->m_ownID = {1, 1, 1};
    root->Load(nullptr);
    EXPECT_EQ(root->m_level, 7);
    ASSERT_EQ(root->Children().size(), 2u);
    VimaTypedPtr<ToyGroupNode> second = root->Children().back();
    EXPECT_EQ(second->m_level, 9);
    EXPECT_EQ(second->Children().size(), 1u);
    EXPECT_EQ(m_registry.Find({1, 1, 4})->m_Parent, second);
    // Empty groups too must be closed after the load.
    for (const auto& [id, group] : g_groups)
        EXPECT_FALSE(group.open) << id;

    root->Load(nullptr); // a second load does not duplicate the children
    EXPECT_EQ(root->Children().size(), 2u);
    root->ReleaseTree();
}

TEST_F(StoreProtocol, SaveCreatesWhatHasNoIdAndWritesAttributes)
{
    VimaTypedPtr<ToyGroupNode> root = VimaFactory::Create(VN_LGROUP);
    root->SetRegistry(&m_registry);
    root->m_ownID = {1, 1, 1};
    VimaTypedPtr<ToyGroupNode> added = root->CreateChild(VN_LGROUP, L_NULL_ID);
    added->m_level = 42;
    root->Save(L_NULL_ID, VN_LOGPAGE);
    ASSERT_FALSE(IsNullId(added->m_ownID));
    EXPECT_EQ(g_groups[added->m_ownID.localId].level, 42);
    // The root was never loaded, so the mirror knows only the new child; the save leaves stored 2
    // and 3 in place and adds a third.
    EXPECT_EQ(g_groups[1].children.size(), 3u);
    EXPECT_EQ(m_registry.Find(added->m_ownID), added);
    EXPECT_FALSE(g_groups[added->m_ownID.localId].open);
    root->ReleaseTree();
}

TEST_F(StoreProtocol, FailedCallsAreLoggedWithTheirTextAndCounted)
{
    LogCapture log;
    VimaTypedPtr<ToyGroupNode> node = VimaFactory::Create(VN_LGROUP);
    node->SetRegistry(&m_registry);
    node->m_ownID = {1, 1, 55};
    g_groups.erase(55);
    node->Save(L_NULL_ID, VN_LOGPAGE);
    ASSERT_FALSE(log.m_errors.empty());
    EXPECT_EQ(log.m_errors[0].module, "VIMA");
    EXPECT_EQ(log.m_errors[0].text, "ToyOpen(m_ownID)");
    EXPECT_EQ(log.m_errors[0].error, ZE_DEAD_ID);
    EXPECT_EQ(log.m_errors[0].sourceFile, "Tests/Vima/Core/VimaStoreProtocolTest.cpp");
    EXPECT_EQ(m_registry.StoreFailures(), 1);

    // An object that cannot be created under its parent is logged too, not passed over.
    VimaTypedPtr<ToyGroupNode> orphan = VimaFactory::Create(VN_LGROUP);
    orphan->SetRegistry(&m_registry);
    // ToyGroupNode names no way to be added under VN_LAREA, so no id is given; the second failure
    // is counted though no toy call failed.
    orphan->Save({1, 1, 1}, VN_LAREA);
    EXPECT_TRUE(IsNullId(orphan->m_ownID));
    EXPECT_EQ(m_registry.StoreFailures(), 2);
}

TEST_F(StoreProtocol, MoveUnderAWrongParentIsRefusedBeforeTheObjectLeavesItsPlace)
{
    VimaTypedPtr<ToyGroupNode> node = VimaFactory::Create(VN_LGROUP);
    node->m_ownID = {1, 1, 2};
    VimaPtr wrongParent(new ToyGroupNode(VimaPtr()));
    // Differs from a group only in its type: the parent is judged by GetType.
    struct AreaLike : ToyGroupNode
    {
        using ToyGroupNode::ToyGroupNode;
        tagVN GetType() const override { return VN_LAREA; }
    };
    VimaPtr area(new AreaLike(VimaPtr()));
    EXPECT_THROW(node->MoveAfter(area, nullptr), _ZE_ERROR);
    EXPECT_TRUE(std::find(g_calls.begin(), g_calls.end(), "take out") == g_calls.end());
    // This parent reports VN_LGROUP, so the move reaches ToyTakeOut, which shows that the earlier
    // check could have failed.
    node->MoveAfter(wrongParent, nullptr);
    EXPECT_TRUE(std::find(g_calls.begin(), g_calls.end(), "take out") != g_calls.end());
}
} // namespace
