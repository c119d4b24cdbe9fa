/*
 * Puts the mirror tree through its operations on TestNode classes: counted pointers, parent and
 * child links, searches, the id registry, the factory and the type tables. A parent counts its
 * children and each child counts its parent, so a tree is a cycle that outlives its last outside
 * pointer until ReleaseTree cuts it. The tests that compare g_liveTestNodes with a fixed number
 * therefore depend on every test run before them in the process having released its trees.
 */
#include "TestNodes.h"

#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Area = TestNode<VN_LAREA>;
using Para = TestNode<VN_LPARA>;

std::vector<VimaNode*> ChildrenOf(const VimaPtr& node)
{
    std::vector<VimaNode*> out;
    for (const VimaPtr& c : node->Children())
        out.push_back(c.Get());
    return out;
}

// In both halves the right-hand side is a member of the node that the left-hand side keeps alive;
// releasing the old node first would read m_Parent from freed memory.
TEST(VimaPtr, AssignmentThroughTheParentChainCountsBeforeItReleases)
{
    {
        VimaPtr p = MakeNode<VN_LOGPAGE>();
        p->AddChild(MakeNode<VN_LAREA>());
        p->Children().front()->AddChild(MakeNode<VN_LPARA>());
        VimaPtr leaf = p->Children().front()->Children().front();
        p->ReleaseTree();
        p.Reset();
        // leaf holds the only references left to the chain above it only through m_Parent: none now.
        leaf = leaf->m_Parent;
        EXPECT_FALSE(leaf);
    }
    EXPECT_EQ(g_liveTestNodes, 0);

    VimaPtr root = MakeNode<VN_LOGPAGE>();
    root->AddChild(MakeNode<VN_LAREA>());
    VimaPtr walker = root->Children().front();
    root->Children().front()->AddChild(MakeNode<VN_LPARA>());
    walker = walker->Children().front();
    // Empties the area's list but leaves the paragraph's m_Parent set, which the step below relies
    // on.
    root->Children().front()->RemoveAllChildren();
    // walker holds the paragraph alone; stepping to its parent must count the area before the paragraph dies.
    walker = walker->m_Parent;
    ASSERT_TRUE(walker);
    EXPECT_EQ(walker->GetType(), VN_LAREA);
    walker.Reset();
    // root still lists the area and the area counts root, so Reset alone would leak both.
    root->ReleaseTree();
    root.Reset();
    EXPECT_EQ(g_liveTestNodes, 0);
}

TEST(VimaPtr, TypedPointerHoldsOnlyItsType)
{
    VimaPtr area = MakeNode<VN_LAREA>();
    // A type that does not match gives null and takes no count.
    const VimaTypedPtr<Para> asPara(area);
    EXPECT_FALSE(asPara);
    EXPECT_EQ(area->RefCount(), 1);
    const VimaTypedPtr<Area> asArea(area);
    ASSERT_TRUE(asArea);
    EXPECT_EQ(area->RefCount(), 2);

    VimaPtr same = area;
    const VimaPtr& alias = same; // a self-assignment the compiler does not see as one
    same = alias;
    same = area.Get();
    // Three holders: area, asArea and same. Assigning a pointer what it already holds changes
    // nothing.
    EXPECT_EQ(area->RefCount(), 3);
}

TEST(VimaNode, ReleaseTreeFreesAWholeTreeAndNothingElseDoes)
{
    VimaPtr root = MakeNode<VN_LOGPAGE>();
    // One root, three areas and three paragraphs: the 7 live nodes counted below.
    for (int i = 0; i < 3; ++i)
        root->AddChild(MakeNode<VN_LAREA>())->Get()->AddChild(MakeNode<VN_LPARA>());
    root->m_auxNodes.push_back(root->Children().front());
    // raw stays valid past root.Reset() only because the areas count the root through m_Parent.
    VimaNode* raw = root.Get();
    root.Reset();
    EXPECT_EQ(g_liveTestNodes, 7); // children keep their parent alive
    VimaPtr again(raw);
    again->ReleaseTree();
    again.Reset();
    EXPECT_EQ(g_liveTestNodes, 0);
}

TEST(VimaNode, BaseOperationsAndCopy)
{
    VimaPtr node = MakeNode<VN_LAREA>();
    EXPECT_NO_THROW(node->Delete());
    node->m_ownID = {1, 2, 3};
    EXPECT_THROW(node->Delete(), _ZE_ERROR);
    EXPECT_THROW(node->ExtendLeft(1), _ZE_ERROR);

    node->m_shape.AddRect({0, 0, 10, 10});
    node->m_shape.AddRect({0, 10, 20, 20});
    node->m_shape.AddRect({0, 20, 30, 30});
    node->m_nodeWord1 = 7;
    VimaPtr copy = MakeNode<VN_LAREA>();
    copy->Copy(node);
    // Changed after the copy: the copy must still show 10, which a shared rectangle list would
    // not.
    node->m_shape.MutableRects()[0].right = 99;
    EXPECT_EQ(copy->m_shape.Count(), 3);
    EXPECT_EQ(copy->m_shape.Rects()[0].right, 10);
    // The store id is copied too, so both nodes now name the same stored object.
    EXPECT_EQ(copy->m_ownID, (_ZS_OBJID{1, 2, 3}));
    EXPECT_EQ(copy->m_nodeWord1, 7);
}

TEST(VimaTree, AddChildMovesANodeWithItsSubtreeAndRegistry)
{
    VimaObjectRegistry registry;
    VimaPtr oldParent = MakeNode<VN_LCOLUMN>();
    VimaPtr newParent = MakeNode<VN_LCOLUMN>();
    newParent->SetRegistry(&registry);
    VimaPtr area = MakeNode<VN_LAREA>();
    oldParent->AddChild(area);
    VimaPtr para = MakeNode<VN_LPARA>();
    area->AddChild(para);
    newParent->AddChild(area);
    EXPECT_TRUE(oldParent->Children().empty());
    EXPECT_EQ(area->m_Parent, newParent);
    // Only newParent was given the registry, so the move must have handed it down to the
    // grandchild.
    EXPECT_EQ(para->m_registry, &registry);
    // An own child added again stands twice; detaching removes the first entry.
    newParent->AddChild(area);
    EXPECT_EQ(newParent->Children().size(), 2u);
    area->Detach();
    EXPECT_EQ(newParent->Children().size(), 1u);
    EXPECT_FALSE(area->m_Parent);
    for (VimaPtr* p : {&oldParent, &newParent, &area})
        (*p)->ReleaseTree();
}

TEST(VimaTree, SiblingInserts)
{
    VimaPtr parent = MakeNode<VN_LAREA>();
    VimaPtr a = MakeNode<VN_LPARA>(), b = MakeNode<VN_LPARA>(), c = MakeNode<VN_LPARA>();
    VimaPtr stranger = MakeNode<VN_LPARA>();
    parent->AddChild(a);
    parent->InsertChildAfter(a, b);  // after the last: appended
    parent->InsertChildBefore(b, c); // a c b
    EXPECT_EQ(ChildrenOf(parent), (std::vector<VimaNode*>{a.Get(), c.Get(), b.Get()}));
    VimaPtr d = MakeNode<VN_LPARA>();
    parent->InsertChildAfter(stranger, d); // not a child: appended
    // A null neighbour counts as not found, so the node is appended here as well.
    parent->InsertChildAfter(nullptr, stranger);
    EXPECT_EQ(ChildrenOf(parent), (std::vector<VimaNode*>{a.Get(), c.Get(), b.Get(), d.Get(), stranger.Get()}));
    parent->InsertChildAt(parent->BeginChildren(), stranger); // moves to the front
    EXPECT_EQ(ChildrenOf(parent).front(), stranger.Get());
    // Still five: the old entry goes, where AddChild would list an own child twice.
    EXPECT_EQ(parent->Children().size(), 5u);
    parent->RemoveChild(c);
    EXPECT_EQ(c->m_Parent, parent); // RemoveChild keeps the parent reference
    EXPECT_EQ(c->FindInParent(), parent->EndChildren());
    // Out of the list, c is no longer reached by the parent's ReleaseTree, yet it still counts the
    // parent.
    c->ReleaseTree();
    parent->ReleaseTree();
}

TEST(VimaTree, SearchesAndCollections)
{
    VimaPtr page = MakeNode<VN_LOGPAGE>();
    VimaPtr area1 = MakeNode<VN_LAREA>(), area2 = MakeNode<VN_LAREA>();
    page->AddChild(area1);
    page->AddChild(area2);
    VimaPtr p1 = MakeNode<VN_LPARA>(), p2 = MakeNode<VN_LPARA>(), inner = MakeNode<VN_LPARA>();
    area1->AddChild(p1);
    p1->AddChild(inner);
    area2->AddChild(p2);

    EXPECT_FALSE(page->FindFirstChildOfType(VN_LPARA).has_value());
    auto pos = page->FindFirstChildOfType(VN_LAREA);
    ASSERT_TRUE(pos);
    // Moves pos on in place and empties it when no further child matches.
    page->FindNextChildOfType(pos, VN_LAREA);
    ASSERT_TRUE(pos);
    EXPECT_EQ(**pos, area2);
    page->FindNextChildOfType(pos, VN_LAREA);
    EXPECT_FALSE(pos);

    std::list<VimaPtr> paras;
    page->CollectOfType(VN_LPARA, paras);
    // The search does not go below a match: inner, under p1, is left out.
    EXPECT_EQ(paras, (std::list<VimaPtr>{p1, p2}));
    std::list<VimaPtr> self;
    p1->CollectOfType(VN_LPARA, self);
    EXPECT_EQ(self, std::list<VimaPtr>{p1});
    VimaNodeSet set;
    page->CollectOfTypeToSet(VN_LAREA, set);
    // Collecting again adds nothing, and the set still runs in tree order.
    page->CollectOfTypeToSet(VN_LAREA, set);
    EXPECT_EQ(std::vector<VimaPtr>(set.begin(), set.end()), (std::vector<VimaPtr>{area1, area2}));

    EXPECT_EQ(inner->FindAncestorOfType(VN_LAREA), area1);
    // The search begins at the node itself, so a paragraph finds itself before p1.
    EXPECT_EQ(inner->FindAncestorOfType(VN_LPARA), inner);
    EXPECT_FALSE(inner->FindAncestorOfType(VN_LCOLUMN));
    EXPECT_EQ(page->FindDescendantOfType(VN_LPARA), p1);
    EXPECT_EQ(page->CountChildrenOfType(VN_LAREA), 2);
    page->ReleaseTree();
}

TEST(VimaTree, UpdateRange)
{
    struct Case
    {
        _ZS_RANGE own;
        std::vector<_ZS_RANGE> children;
        _ZS_RANGE expected;
    };
    // {-1, -1} is an empty range and is skipped; counted in, it would pull the minimum to -1. In
    // the first case the children alone give min(10, 5) = 5 and max(20, 12) = 20. In the second
    // the node's own {8, 30} is merged too: 5 from a child, 30 from itself. With nothing but empty
    // ranges the result stays empty.
    for (const Case& c : {Case{{-1, -1}, {{10, 20}, {-1, -1}, {5, 12}}, {5, 20}},
                          Case{{8, 30}, {{10, 20}, {-1, -1}, {5, 12}}, {5, 30}}, Case{{-1, -1}, {{-1, -1}}, {-1, -1}}})
    {
        VimaPtr area = MakeNode<VN_LAREA>(c.own);
        for (const _ZS_RANGE& r : c.children)
            area->AddChild(MakeNode<VN_LPARA>(r));
        // {0, 0} is no case's result, so the check shows that out is written and its old value not
        // merged in.
        _ZS_RANGE out{};
        area->UpdateRange(&out, true);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(area->m_Range, c.expected);
        area->ReleaseTree();
    }
}

TEST(VimaTree, RegistryAndIdClearingReachChildrenButNotAttachedNodes)
{
    VimaObjectRegistry registry;
    VimaPtr page = MakeNode<VN_LOGPAGE>();
    VimaPtr area = MakeNode<VN_LAREA>(), attached = MakeNode<VN_LAREA>();
    page->AddChild(area);
    page->m_auxNodes.push_back(attached);
    // The same id on both, so any difference afterwards comes from how each hangs on the page.
    area->m_ownID = attached->m_ownID = {1, 1, 9};
    page->SetRegistry(&registry);
    page->ClearObjectIds();
    EXPECT_EQ(area->m_registry, &registry);
    EXPECT_EQ(attached->m_registry, nullptr);
    EXPECT_TRUE(IsNullId(area->m_ownID));
    EXPECT_FALSE(IsNullId(attached->m_ownID));
    page->ReleaseTree();
}

TEST(VimaObjectRegistry, RegisterFindAndPurge)
{
    VimaObjectRegistry registry;
    VimaPtr first = MakeNode<VN_LAREA>(), second = MakeNode<VN_LAREA>();
    registry.Register({1, 2, 3}, first);
    registry.Register({1, 2, 3}, second);
    EXPECT_EQ(registry.Find({1, 2, 3}), second);
    EXPECT_FALSE(registry.Find({1, 2, 4}));
    // The registry is the only holder of this node, so the purge drops it; second is also held by
    // the test and stays.
    registry.Register({1, 2, 5}, MakeNode<VN_LPARA>());
    registry.PurgeUnreferenced();
    EXPECT_EQ(registry.Size(), 1u);
    EXPECT_EQ(registry.Find({1, 2, 3}), second);
}

// Ids far beyond the ones a page has handed out, on other pages and sections, are told apart and counted once,
// also when the page later reaches them.
TEST(VimaObjectRegistry, FarAndNearIdsOfManyPagesAreKeptApart)
{
    VimaObjectRegistry registry;
    // Local id 1 stands on three pages, so it cannot serve as the key alone.
    const std::vector<_ZS_OBJID> ids = {{0, 1, 1}, {0, 1, 4000000000u}, {0, 2, 1}, {1, 1, 1}, {0, 1, 9000}};
    std::vector<VimaPtr> nodes;
    for (const _ZS_OBJID& id : ids)
    {
        nodes.push_back(MakeNode<VN_LAREA>());
        registry.Register(id, nodes.back());
    }
    EXPECT_EQ(registry.Size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(registry.Find(ids[i]), nodes[i]) << i;
    EXPECT_FALSE(registry.Find({0, 1, 2}));
    EXPECT_FALSE(registry.Find({0, 1, 4000000001u}));

    // Page 1 grows densely up to the far-out 9000; registering that id again replaces its node.
    for (uint32_t local = 2; local < 9000; local += 100)
        registry.Register({0, 1, local}, MakeNode<VN_LAREA>());
    const VimaPtr replacement = MakeNode<VN_LPARA>();
    registry.Register({0, 1, 9000}, replacement);
    EXPECT_EQ(registry.Find({0, 1, 9000}), replacement);
    // The loop registers 2, 102, ... 8902, which is 90 ids; 9000 was counted before, so 5 + 90 =
    // 95.
    EXPECT_EQ(registry.Size(), ids.size() + 90);

    // After this only replacement has a holder outside the registry.
    nodes.clear();
    registry.PurgeUnreferenced();
    EXPECT_EQ(registry.Size(), 1u);
    EXPECT_EQ(registry.Find({0, 1, 9000}), replacement);
    EXPECT_FALSE(registry.Find({0, 1, 4000000000u}));
}

TEST(VimaFactory, CodesOutsideTheClassesThrowAndRegisteredClassesBuild)
{
    VimaPtr out = MakeNode<VN_LAREA>();
    EXPECT_THROW(VimaFactory::Create(out, VN_NODE), _ZE_ERROR);
    // out held an area before the call: a failed Create leaves null, not the old node.
    EXPECT_FALSE(out);
    EXPECT_THROW(VimaFactory::Create(static_cast<tagVN>(37)), _ZE_ERROR);
    {
        const VimaFactory::ScopedClass textRun(VN_TEXTRUN, [] { return VimaPtr(new TestNode<VN_TEXTRUN>()); });
        VimaFactory::Create(out, VN_TEXTRUN);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->GetType(), VN_TEXTRUN);
        EXPECT_STREQ(out->GetClassName(), "TextRun");
        EXPECT_EQ(out->RefCount(), 1);
        VimaPtr parent = MakeNode<VN_LPARA>();
        VimaPtr child = parent->CreateChild(VN_TEXTRUN, {1, 1, 1});
        EXPECT_EQ(child->m_Parent, parent);
        EXPECT_EQ(child->m_ownID, (_ZS_OBJID{1, 1, 1}));
        parent->ReleaseTree();
    }
    for (int code = 1; code <= VN_LAST; ++code)
    {
        if (VimaFactory::HasClass(static_cast<tagVN>(code)))
        {
            // Catches a class registered under a code that its GetType does not return.
            EXPECT_EQ(VimaFactory::Create(static_cast<tagVN>(code))->GetType(), code);
        }
    }
}

TEST(VimaTypes, StoreTypesMapToTheirClassesAndBack)
{
    for (int code = 1; code <= VN_LAST; ++code)
    {
        const L_OBJTYPE store = VimaStoreTypeOf(static_cast<tagVN>(code));
        if (store != L_OT_NONE)
        {
            EXPECT_EQ(StoreTypeToVNType(store), code) << code;
        }
    }
    EXPECT_EQ(StoreTypeToVNType(L_OT_LAREA), VN_LAREA);
    EXPECT_EQ(StoreTypeToVNType(L_OT_DPARASTYLE), VN_DPARASTYLE);
    EXPECT_EQ(StoreTypeToVNType(0), VN_NODE);
    // Here the thrown value is a tagVN, unlike the _ZE_ERROR of VimaFactory; 0 does not throw but
    // maps to VN_NODE.
    for (int missing : {2, 3, 17, 33, 35, 40, 55, 56, -1})
        EXPECT_THROW(StoreTypeToVNType(missing), tagVN) << missing;
    EXPECT_STREQ(VimaClassName(VN_PZONE), "PZone");
    EXPECT_STREQ(VimaClassName(VN_WORD), "VimaWord");
}
} // namespace
