// The layout half of a logical page through the real store: frames inside frames, columns, rule lines, articles and
// groups, anchors that point forward; saved under another page header or onto itself, and released.
#include "Tests/Support/PageSketch.h"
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
struct LoadedPage
{
    std::unique_ptr<VimaObjectRegistry> registry = std::make_unique<VimaObjectRegistry>();
    VimaPageHeaderPtr header;

    explicit LoadedPage(_ZS_OBJID id) { header = VimaPageHeader::OpenPage(id, registry.get(), nullptr); }
    ~LoadedPage()
    {
        header->SetRegistry(nullptr);
        registry.reset();
        header->ReleaseTree();
    }
    VimaTypedPtr<VimaLogPage> LogPage() const
    {
        VimaPtr page;
        header->GetLogPage(page);
        return page;
    }
};

void SetShape(_ZE_ERROR (*set)(_ZS_OBJID, _ZS_SHAPE), _ZS_OBJID id, _ZS_RECT rect)
{
    ASSERT_EQ(set(id, {rect, 1, &rect}), ZE_OK);
}

struct StoredLayout
{
    _ZS_OBJID header{};
    _ZS_OBJID column{};
    _ZS_OBJID bodyGroup{};
    _ZS_OBJID ruleLine{};
};

// Area A (anchored forward to the outer frame), a frame holding a frame holding area B, an extra frame, a
// multi-column whose column holds area C and a rule line anchored forward to area D, area D; an article with a
// body group (a nested area group naming A's paragraph) and an area group directly under it naming D's paragraph.
StoredLayout BuildLayout()
{
    StoredLayout out;
    out.header = PageFromSketch(R"(
    Some text on the page.)");
    _ZS_OBJID page{};
    EXPECT_EQ(L_PGGetLogicalPage(out.header, &page), ZE_OK);
    if (IsNullId(page))
        page = L_PGAddLogicalPage(out.header);
    EXPECT_EQ(L_LPGOpenLLogicalPage(page), ZE_OK);

    const _ZS_OBJID areaA = L_LPGAddLArea(page);
    SetShape(L_LASetShape, areaA, {1440, 1440, 4000, 2000});
    const _ZS_OBJID paraA = L_LAAddLPara(areaA);
    const _ZS_OBJID outer = L_LPGAddLFramed(page);
    SetShape(L_LFRSetShape, outer, {5000, 1440, 9000, 6000});
    EXPECT_EQ(L_LFRSetBackgroundColor(outer, 0xFF), ZE_OK);
    EXPECT_EQ(L_LASetAnchor(areaA, {1, outer}), ZE_OK);
    const _ZS_OBJID inner = L_LFRAddLFramed(outer);
    SetShape(L_LFRSetShape, inner, {5500, 2000, 8500, 5000});
    const _ZS_OBJID areaB = L_LFRAddLArea(inner);
    SetShape(L_LASetShape, areaB, {5600, 2100, 8400, 4900});
    const _ZS_OBJID extra = L_LPGAddExtraLFramed(page);
    SetShape(L_LFRSetShape, extra, {100, 100, 200, 200});
    const _ZS_OBJID multi = L_LPGAddLMultiColumn(page);
    out.column = L_LMCOLAddLColumn(multi);
    SetShape(L_LCOLSetShape, out.column, {1440, 7000, 4000, 9000});
    const _ZS_OBJID areaC = L_LCOLAddLArea(out.column);
    SetShape(L_LASetShape, areaC, {1440, 7000, 4000, 8000});
    out.ruleLine = L_LCOLAddLRuleLine(out.column);
    EXPECT_EQ(L_LRLSetPosition(out.ruleLine, {1440, 8500}, {4000, 8500}), ZE_OK);
    EXPECT_EQ(L_LRLSetStatus(out.ruleLine, 0x5), ZE_OK);
    const _ZS_OBJID areaD = L_LPGAddLArea(page);
    SetShape(L_LASetShape, areaD, {1440, 10000, 4000, 11000});
    const _ZS_OBJID paraD = L_LAAddLPara(areaD);
    EXPECT_EQ(L_LRLSetAnchor(out.ruleLine, {2, areaD}), ZE_OK);

    const _ZS_OBJID article = L_LPGAddLArticle(page);
    out.bodyGroup = L_LARTAddLGroup(article);
    EXPECT_EQ(L_LGSetType(out.bodyGroup, L_GT_BODY), ZE_OK);
    const _ZS_OBJID areaGroupA = L_LGAddLGroup(out.bodyGroup);
    EXPECT_EQ(L_LGSetType(areaGroupA, L_GT_AREA), ZE_OK);
    EXPECT_EQ(L_LGAddLParaId(areaGroupA, paraA), ZE_OK);
    const _ZS_OBJID areaGroupD = L_LARTAddLGroup(article);
    EXPECT_EQ(L_LGSetType(areaGroupD, L_GT_AREA), ZE_OK);
    EXPECT_EQ(L_LGAddLParaId(areaGroupD, paraD), ZE_OK);
    return out;
}

// A readable outline of the layout: classes, shapes, the fields of each class and where links point, by path.
class Outline
{
public:
    explicit Outline(const VimaNode& root)
    {
        Index(root, "p");
        Write(root, "p");
    }
    std::string Text() const { return m_out.str(); }

private:
    void Index(const VimaNode& node, const std::string& path)
    {
        m_paths[&node] = path;
        int i = 0;
        for (const VimaPtr& child : node.Children())
            Index(*child, path + "." + std::to_string(i++));
    }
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

int32_t CountMembers(_ZS_OBJID group)
{
    int32_t count = -1;
    EXPECT_EQ(L_LGGetNumberOfLGrouplike(group, &count), ZE_OK);
    return count;
}

int32_t CountColumnChildren(_ZS_OBJID column)
{
    int32_t count = -1;
    EXPECT_EQ(L_LCOLGetNumberOfLArea(column, &count), ZE_OK);
    return count;
}

// Area D: the page's last arealike (the extra frame and the article follow it).
VimaPtr AreaD(const VimaTypedPtr<VimaLogPage>& page)
{
    return *std::next(page->Children().begin(), 3);
}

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
        LoadedPage first(stored.header);
        before = Outline(*first.LogPage()).Text();
        // The forward anchors are resolved once the page is open.
        EXPECT_NE(before.find("p.0 LArea (1440,1440,4000,2000) anchor 1:p.1"), std::string::npos) << before;
        EXPECT_NE(before.find("anchor 2:p.3"), std::string::npos) << before;
        ASSERT_EQ(first.header->SaveToPageHeader(target), 0);
    }
    LoadedPage second(target);
    EXPECT_EQ(Outline(*second.LogPage()).Text(), before);
    const VimaTypedPtr<VimaLogPage> page = second.LogPage();
    for (const VimaPtr& child : page->Children())
        EXPECT_NE(child->m_ownID.page, stored.column.page) << child->GetClassName();
    L_CloseZeltoPage(target);
    L_CloseZeltoPage(stored.header);
}

TEST(LayoutPage, StoredColumnAndGroupSavedTwiceAreStoredOnce)
{
    const StoredLayout stored = BuildLayout();
    const int32_t columnChildren = CountColumnChildren(stored.column);
    const int32_t bodyMembers = CountMembers(stored.bodyGroup);
    {
        LoadedPage loaded(stored.header);
        const VimaTypedPtr<VimaLogPage> page = loaded.LogPage();
        const VimaPtr multi = page->FindChildByType(VN_LMULTICOLUMN);
        const VimaPtr column = multi->FindChildByType(VN_LCOLUMN);
        const VimaTypedPtr<VimaLGroup> body = BodyGroup(page);
        ASSERT_TRUE(column && body);
        for (int i = 0; i < 2; ++i)
        {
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
        body->InsertGrouplikeAfter(paraD, nullptr);
        body->Save(body->m_Parent->m_ownID, VN_LARTICLE);
    }
    LoadedPage reloaded(stored.header);
    const VimaTypedPtr<VimaLGroup> body = BodyGroup(reloaded.LogPage());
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
    EXPECT_EQ(group, body->m_grouplikes.front());
    EXPECT_FALSE(previous);

    page->FindArticleOfArea(areaD, group, previous);
    ASSERT_TRUE(group);
    EXPECT_EQ(VimaTypedPtr<VimaLGroup>(group)->m_grouplikes.front(), areaD->Children().front());
    EXPECT_EQ(previous, body); // the article's grouplike before it

    const VimaPtr areaB = page->FindChildByType(VN_LFRAMED)->FindDescendantOfType(VN_LAREA);
    page->FindArticleOfArea(areaB, group, previous); // no paragraph, picture or table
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
    for (const VimaPtr& node : {column->Children().front(), column->Children().back()})
        EXPECT_THROW(node->MoveAfter(article, nullptr), _ZE_ERROR) << node->GetClassName();
    EXPECT_EQ(CountColumnChildren(stored.column), before);
    L_CloseZeltoPage(stored.header);
}

namespace
{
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
    const VimaFactory::ScopedClass counted(VN_LAREA, [] { return VimaPtr(new CountedArea(nullptr)); });
    const StoredLayout stored = BuildLayout();
    {
        LoadedPage loaded(stored.header);
        const VimaTypedPtr<VimaLogPage> page = loaded.LogPage();
        std::vector<VimaPtr> areas;
        page->CollectOfTypeToVector(VN_LAREA, areas);
        ASSERT_GE(areas.size(), 3u);
        ASSERT_GT(g_liveAreas, 0);
        // Flow links both ways, a joined zone, a group and a frame held by the area: each a cycle through the tree.
        const VimaTypedPtr<VimaLArea> first(areas.front()), last(areas.back());
        first->m_nextArea = last;
        last->m_prevArea = first;
        last->m_anchor.Set(first, 1);
        first->m_joinedZones.push_back(last);
        first->m_pGroup = BodyGroup(page);
        VimaTypedPtr<VimaLGroup>(first->m_pGroup)->m_pArea = first;
        last->m_framed = page->FindChildByType(VN_LFRAMED);
    }
    EXPECT_EQ(g_liveAreas, 0);
    L_CloseZeltoPage(stored.header);
}

TEST(LayoutMultiColumn, UpdateShapeKeepsStacksAndMakesSideBySideColumnsDisjoint)
{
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
        multi->CreateChild(VN_LRULELINE, L_NULL_ID)->m_shape.SetRect(0, 0, 9999, 9999);
        multi->UpdateShape();
        EXPECT_EQ(multi->m_shape.GetBoundingRect(), c.bound);
        if (c.keptAsIs)
        {
            ASSERT_EQ(multi->m_shape.Count(), 2);
            EXPECT_EQ(multi->m_shape.Rects()[1], c.b);
        }
        multi->ReleaseTree();
    }
    const VimaPtr empty = VimaFactory::Create(VN_LMULTICOLUMN);
    empty->UpdateShape();
    EXPECT_EQ(empty->m_shape.GetBoundingRect(), (_ZS_RECT{-1, -1, -1, -1}));
}
