// The layout half of a logical page through the real store: frames inside frames, columns, rule lines, articles and
// groups, anchors that point forward; saved under another page header or onto itself, and released.
#include "Tests/Support/LoadedPage.h"
#include "Tests/Support/PageSketch.h"
#include "Tests/Support/StoredPages.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Core/VimaObjectRegistry.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLArticle.h"
#include "Vima/Logical/VimaLColumn.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLGroup.h"
#include "Vima/Logical/VimaLMultiColumn.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Logical/VimaLogPage.h"
#include "Vima/Physical/VimaPageHeader.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace
{

// Stores a one-line text page, adds the layout to it and returns the ids that the tests start
// from: the page header, the column and the body group. The tests close the header themselves when
// they are done.
StoredLayout BuildLayout()
{
    return AddLayout(PageFromSketch(R"(
    Some text on the page.)"));
}

// A readable outline of the layout: classes, shapes, the fields of each class and where links point, by path.
class Outline
{
public:
    // The whole tree is indexed before anything is written, because an anchor may point to a node
    // further on. In a single pass such a link would come out as "outside".
    explicit Outline(const VimaNode& root)
    {
        Index(root, "p");
        Write(root, "p");
    }
    std::string Text() const { return m_out.str(); }

private:
    // The path lists child positions from the root, so "p.1.0" is the first child of the root's
    // second child. Nodes are keyed by address, which holds because both passes run in the
    // constructor while the tree is alive.
    void Index(const VimaNode& node, const std::string& path)
    {
        m_paths[&node] = path;
        int i = 0;
        for (const VimaPtr& child : node.Children())
            Index(*child, path + "." + std::to_string(i++));
    }
    // Links are named by path and not by object id, so two copies of a page with different ids
    // give the same text. A link that leaves the tree reads "outside", an empty one "none".
    std::string PathOf(const VimaPtr& node) const
    {
        if (!node)
            return "none";
        const auto found = m_paths.find(node.Get());
        return found == m_paths.end() ? "outside" : found->second;
    }
    void Write(const VimaNode& node, const std::string& path)
    {
        const _ZS_RECT b = node.m_shape.GetBoundingRect();
        m_out << path << " " << node.GetClassName() << " (" << b.left << "," << b.top << "," << b.right << ","
              << b.bottom << ")";
        // The typed pointer is empty when the node is of another class, so each block below adds
        // text only for nodes that fit it. The cast is there because the pointer takes a non-const
        // node; nothing is changed through it.
        if (const VimaTypedPtr<VimaLArea> area(const_cast<VimaNode*>(&node)); area)
            m_out << " anchor " << area->m_anchor.m_type << ":" << PathOf(area->m_anchor.m_node);
        if (const VimaTypedPtr<VimaLFramed> framed(const_cast<VimaNode*>(&node)); framed)
            m_out << " bg " << framed->m_backgroundColor << " extra " << framed->m_extra;
        if (const VimaTypedPtr<VimaLRuleLine> line(const_cast<VimaNode*>(&node)); line)
            m_out << " line " << line->m_startPosition.y << " status " << line->m_statusBits << " anchor "
                  << line->m_anchor.m_type << ":" << PathOf(line->m_anchor.m_node);
        if (const VimaTypedPtr<VimaLGroup> group(const_cast<VimaNode*>(&node)); group)
        {
            m_out << " type " << group->m_groupType << " members";
            // Members are written in list order, so a changed order makes two outlines differ.
            for (const VimaPtr& member : group->m_grouplikes)
                m_out << " " << PathOf(member);
        }
        m_out << "\n";
        int i = 0;
        for (const VimaPtr& child : node.Children())
            Write(*child, path + "." + std::to_string(i++));
    }

    std::map<const VimaNode*, std::string> m_paths;
    std::ostringstream m_out;
};

// Asks the store and not the loaded objects. The count starts at -1 so that a call that sets
// nothing is not mistaken for an empty group.
int32_t CountMembers(_ZS_OBJID group)
{
    int32_t count = -1;
    EXPECT_EQ(L_LGGetNumberOfLGrouplike(group, &count), ZE_OK);
    return count;
}

// Reads the stored child count, which is where a child stored twice or lost would show.
int32_t CountColumnChildren(_ZS_OBJID column)
{
    int32_t count = -1;
    EXPECT_EQ(L_LCOLGetNumberOfLArea(column, &count), ZE_OK);
    return count;
}

// Area D: the page's last arealike (the extra frame and the article follow it).
VimaPtr AreaD(const VimaTypedPtr<VimaLogPage>& page)
{
    // The page must have at least four children, since stepping past the end of the list is
    // undefined.
    return *std::next(page->Children().begin(), 3);
}

// The search fills four results at once; only the second, the body group, is used here.
VimaTypedPtr<VimaLGroup> BodyGroup(const VimaTypedPtr<VimaLogPage>& page)
{
    VimaPtr article, body, further1, further2;
    page->FindGroupsByType(article, body, further1, further2);
    return body;
}
} // namespace

TEST(LayoutPage, SavedUnderAnotherHeaderReloadsEqualWithNewIds)
{
    const StoredLayout stored = BuildLayout();
    const _ZS_OBJID target = L_NewZeltoPage("*layout-target", L_ZP_CREATE);
    std::string before;
    {
        // The first page lives only in this block, so its objects are gone before the target is
        // loaded. The outline outlasts them as plain text.
        LoadedPage first(stored.header);
        before = Outline(*first.LogPage()).Text();
        // The forward anchors are resolved once the page is open.
        EXPECT_NE(before.find("p.0 LArea (1440,1440,4000,2000) anchor 1:p.1"), std::string::npos) << before;
        EXPECT_NE(before.find("anchor 2:p.3"), std::string::npos) << before;
        ASSERT_EQ(first.header->SaveToPageHeader(target), 0);
    }
    LoadedPage second(target);
    // Equal text means that shapes, fields and member order survived, and that each link lands on
    // the matching node of the new page.
    EXPECT_EQ(Outline(*second.LogPage()).Text(), before);
    const VimaTypedPtr<VimaLogPage> page = second.LogPage();
    // A child that still carried the source page's number would refer to the object in the old
    // page instead of a copy of its own.
    for (const VimaPtr& child : page->Children())
        EXPECT_NE(child->m_ownID.page, stored.column.page) << child->GetClassName();
    L_CloseZeltoPage(target);
    L_CloseZeltoPage(stored.header);
}

TEST(LayoutPage, StoredColumnAndGroupSavedTwiceAreStoredOnce)
{
    const StoredLayout stored = BuildLayout();
    // Taken from the store before loading, to be compared after the saves.
    const int32_t columnChildren = CountColumnChildren(stored.column);
    const int32_t bodyMembers = CountMembers(stored.bodyGroup);
    {
        LoadedPage loaded(stored.header);
        const VimaTypedPtr<VimaLogPage> page = loaded.LogPage();
        const VimaPtr multi = page->FindChildByType(VN_LMULTICOLUMN);
        const VimaPtr column = multi->FindChildByType(VN_LCOLUMN);
        const VimaTypedPtr<VimaLGroup> body = BodyGroup(page);
        ASSERT_TRUE(column && body);
        // Both objects already have ids, so a save must update them in place. The second pass
        // catches a duplicate that appears only once an object has been saved in this session.
        for (int i = 0; i < 2; ++i)
        {
            // Save takes the id and the type of the parent under which the object is stored.
            column->Save(multi->m_ownID, VN_LMULTICOLUMN);
            body->Save(body->m_Parent->m_ownID, VN_LARTICLE);
        }
        EXPECT_EQ(CountColumnChildren(stored.column), columnChildren);
        EXPECT_EQ(CountMembers(stored.bodyGroup), bodyMembers);
        EXPECT_TRUE(ObjIdEqual(column->m_ownID, stored.column));
    }
    LoadedPage again(stored.header);
    const VimaPtr line = again.LogPage()->FindDescendantOfType(VN_LRULELINE);
    ASSERT_TRUE(line);
    // Read from a newly loaded page, so the bits come from the store and not from the objects
    // saved above.
    EXPECT_EQ(VimaTypedPtr<VimaLRuleLine>(line)->m_statusBits, 0x5u);
    L_CloseZeltoPage(stored.header);
}

TEST(LayoutPage, SavingAGroupUnlistsRemovedMembersAndKeepsOrder)
{
    const StoredLayout stored = BuildLayout();
    {
        LoadedPage loaded(stored.header);
        const VimaTypedPtr<VimaLGroup> body = BodyGroup(loaded.LogPage());
        const VimaTypedPtr<VimaLGroup> areaGroup = body->m_grouplikes.front();
        ASSERT_TRUE(areaGroup);
        const VimaPtr paraA = areaGroup->m_grouplikes.front();
        const VimaPtr paraD = AreaD(loaded.LogPage())->Children().front();
        // The editor moves A's paragraph out and D's paragraph in before the area group.
        areaGroup->RemoveGrouplike(paraA);
        // With no predecessor given, the paragraph goes to the front, ahead of the area group.
        body->InsertGrouplikeAfter(paraD, nullptr);
        // Only the body group is saved, yet the area group lost a member too, so the save has to
        // reach the nested groups.
        body->Save(body->m_Parent->m_ownID, VN_LARTICLE);
    }
    LoadedPage reloaded(stored.header);
    const VimaTypedPtr<VimaLGroup> body = BodyGroup(reloaded.LogPage());
    // Stops the test on a wrong size before front and back are read.
    ASSERT_EQ(body->m_grouplikes.size(), 2u);
    EXPECT_EQ(body->m_grouplikes.front()->GetType(), VN_LPARA);
    EXPECT_TRUE(VimaTypedPtr<VimaLGroup>(body->m_grouplikes.back())->m_grouplikes.empty());
    L_CloseZeltoPage(stored.header);
}

TEST(LayoutPage, AreaGroupSearchFindsGroupsInGroupsAndDirectlyUnderTheArticle)
{
    const StoredLayout stored = BuildLayout();
    LoadedPage loaded(stored.header);
    const VimaTypedPtr<VimaLogPage> page = loaded.LogPage();
    const VimaPtr areaA = page->Children().front();
    const VimaPtr areaD = AreaD(page);
    const VimaTypedPtr<VimaLGroup> body = BodyGroup(page);

    VimaPtr group, previous;
    page->FindArticleOfArea(areaA, group, previous);
    // Area A's paragraph is in the first group inside the body group, so there is no grouplike
    // before it.
    EXPECT_EQ(group, body->m_grouplikes.front());
    EXPECT_FALSE(previous);

    page->FindArticleOfArea(areaD, group, previous);
    ASSERT_TRUE(group);
    // D's group hangs directly under the article, so the group found is the one that lists D's
    // paragraph.
    EXPECT_EQ(VimaTypedPtr<VimaLGroup>(group)->m_grouplikes.front(), areaD->Children().front());
    EXPECT_EQ(previous, body); // the article's grouplike before it

    const VimaPtr areaB = page->FindChildByType(VN_LFRAMED)->FindDescendantOfType(VN_LAREA);
    page->FindArticleOfArea(areaB, group, previous); // no paragraph, picture or table
    // Both variables still hold the answers for area D, so the search must clear them when it
    // finds nothing.
    EXPECT_FALSE(group || previous);
    L_CloseZeltoPage(stored.header);
}

TEST(LayoutPage, MoveUnderAWrongParentLeavesTheObjectInPlace)
{
    const StoredLayout stored = BuildLayout();
    LoadedPage loaded(stored.header);
    const VimaTypedPtr<VimaLogPage> page = loaded.LogPage();
    const VimaPtr column = page->FindChildByType(VN_LMULTICOLUMN)->FindChildByType(VN_LCOLUMN);
    const VimaPtr article = page->FindChildByType(VN_LARTICLE);
    const int32_t before = CountColumnChildren(stored.column);
    // The list holds its own copies of the two pointers, so it stays valid whatever a move does to
    // the column's children.
    for (const VimaPtr& node : {column->Children().front(), column->Children().back()})
        EXPECT_THROW(node->MoveAfter(article, nullptr), _ZE_ERROR) << node->GetClassName();
    // The unchanged count shows that the parent is refused before the child is taken out of its
    // column.
    EXPECT_EQ(CountColumnChildren(stored.column), before);
    L_CloseZeltoPage(stored.header);
}

TEST(LayoutPage, AStoredFramedObjectIsRegisteredWhenItIsSaved)
{
    const StoredLayout stored = BuildLayout();
    {
        LoadedPage loaded(stored.header);
        const VimaTypedPtr<VimaLogPage> page = loaded.LogPage();
        const VimaPtr framed = page->FindChildByType(VN_LFRAMED);
        // The object must already have an id, as the test is about saving one that is stored, not
        // a new one.
        ASSERT_TRUE(framed && !IsNullId(framed->m_ownID));
        // A registry that has not seen the object learns of it from the save, as it does from a read.
        VimaObjectRegistry fresh;
        framed->SetRegistry(&fresh);
        framed->Save(page->m_ownID, VN_LOGPAGE);
        EXPECT_EQ(fresh.Find(framed->m_ownID), framed);
        // The page's own registry is put back because the local one is destroyed at the end of
        // this block, before the loaded page, which would otherwise be left with a dangling
        // pointer.
        framed->SetRegistry(loaded.registry.get());
    }
    L_CloseZeltoPage(stored.header);
}

namespace
{
// Counts the areas alive: up in the constructor below, down in the destructor.
int g_liveAreas = 0;

class CountedArea : public VimaLArea
{
public:
    explicit CountedArea(const VimaPtr& parent) : VimaLArea(parent) { ++g_liveAreas; }
    ~CountedArea() override { --g_liveAreas; }
};
} // namespace

TEST(LayoutPage, ReleaseTreeFreesAreasLinkedByFlowAnchorsAndGroups)
{
    // While this object lives, the factory makes counted areas. It comes first so that the areas
    // made on loading are counted too.
    const VimaFactory::ScopedClass counted(VN_LAREA, [] { return VimaPtr(new CountedArea(nullptr)); });
    const StoredLayout stored = BuildLayout();
    {
        LoadedPage loaded(stored.header);
        const VimaTypedPtr<VimaLogPage> page = loaded.LogPage();
        std::vector<VimaPtr> areas;
        page->CollectOfTypeToVector(VN_LAREA, areas);
        // The links below need a first and a last area that are different objects.
        ASSERT_GE(areas.size(), 3u);
        // Proves that the counted class is in use; without this, a final count of zero would mean
        // nothing.
        ASSERT_GT(g_liveAreas, 0);
        // Flow links both ways, a joined zone, a group and a frame held by the area: each a cycle through the tree.
        const VimaTypedPtr<VimaLArea> first(areas.front()), last(areas.back());
        // Objects that hold each other keep their reference counts above zero, so dropping the
        // page alone would not free them. Releasing the tree has to cut each of these links.
        first->m_nextArea = last;
        last->m_prevArea = first;
        last->m_anchor.Set(first, 1);
        first->m_joinedZones.push_back(last);
        first->m_pGroup = BodyGroup(page);
        VimaTypedPtr<VimaLGroup>(first->m_pGroup)->m_pArea = first;
        last->m_framed = page->FindChildByType(VN_LFRAMED);
    }
    // Locals go in reverse order, so the area list and the page pointer are gone before the loaded
    // page is released, and only an uncut link could keep an area alive.
    EXPECT_EQ(g_liveAreas, 0);
    L_CloseZeltoPage(stored.header);
}

TEST(LayoutMultiColumn, UpdateShapeKeepsStacksAndMakesSideBySideColumnsDisjoint)
{
    // The bound is the expected bounding box; keptAsIs means that both column rectangles must come
    // through unchanged.
    struct Case
    {
        _ZS_RECT a, b;
        _ZS_RECT bound;
        bool keptAsIs;
    };
    const Case cases[] = {
        {{0, 0, 100, 500}, {120, 0, 220, 500}, {0, 0, 220, 500}, false},
        {{0, 0, 100, 200}, {0, 200, 100, 400}, {0, 0, 100, 400}, true},
    };
    for (const Case& c : cases)
    {
        const VimaPtr multi = VimaFactory::Create(VN_LMULTICOLUMN);
        for (const _ZS_RECT& r : {c.a, c.b})
            multi->CreateChild(VN_LCOLUMN, L_NULL_ID)->m_shape.SetRect(r.left, r.top, r.right, r.bottom);
        // The rule line is far larger than the columns, so if it were counted the box would reach
        // 9999.
        multi->CreateChild(VN_LRULELINE, L_NULL_ID)->m_shape.SetRect(0, 0, 9999, 9999);
        multi->UpdateShape();
        EXPECT_EQ(multi->m_shape.GetBoundingRect(), c.bound);
        if (c.keptAsIs)
        {
            // Checked before the second rectangle is read. Columns that meet at y = 200 already
            // form a stack and must not be merged into one.
            ASSERT_EQ(multi->m_shape.Count(), 2);
            EXPECT_EQ(multi->m_shape.Rects()[1], c.b);
        }
        multi->ReleaseTree();
    }
    const VimaPtr empty = VimaFactory::Create(VN_LMULTICOLUMN);
    empty->UpdateShape();
    // With no columns the box is -1 on all sides, not zeros.
    EXPECT_EQ(empty->m_shape.GetBoundingRect(), (_ZS_RECT{-1, -1, -1, -1}));
}
