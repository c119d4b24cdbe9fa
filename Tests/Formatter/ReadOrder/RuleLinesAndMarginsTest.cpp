// The last tidying steps on small pages built by hand: rule-line ends joined at corners, side distances from text
// of crowded objects, the page's margins and the dissolving of sections under framed objects, and separators
// adopted between columns.
#include "Formatter/ReadOrder/RodSteps.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLRuleLine.h"
#include "Vima/Logical/VimaLogPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

VimaPtr Child(const VimaPtr& parent, tagVN type, _ZS_RECT box)
{
    const VimaPtr node = parent->CreateChild(type, L_NULL_ID);
    node->m_shape.SetRect(box.left, box.top, box.right, box.bottom);
    return node;
}

VimaTypedPtr<VimaLRuleLine> Line(const VimaPtr& page, _ZS_POINT start, _ZS_POINT end)
{
    const VimaTypedPtr<VimaLRuleLine> line(page->CreateChild(VN_LRULELINE, L_NULL_ID));
    line->m_startPosition = start;
    line->m_endPosition = end;
    line->m_shape.SetRect(start.x, start.y, end.x + 1, end.y + 1);
    return line;
}

std::vector<tagVN> ChildTypes(const VimaPtr& node)
{
    std::vector<tagVN> types;
    for (const VimaPtr& child : node->Children())
        types.push_back(child->GetType());
    return types;
}

TEST(SmoothRuleLines, NearEndsJoinFarOnesStayAndLinesWithoutRectanglesAreSkipped)
{
    VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
    const auto vertical = Line(page, {1000, 1050}, {1000, 3000});
    const auto top = Line(page, {1030, 1000}, {4000, 1000});
    // Its start lies below the vertical line's foot, exactly 65536 units to the right: the square of that
    // distance is 2 to the 32nd, nothing in 32 bits.
    const auto far = Line(page, {66536, 3000}, {70000, 3000});
    const auto bare = Line(page, {1040, 3010}, {3000, 3010});
    bare->m_shape.MutableRects().clear();
    SmoothRuleLines(page);
    EXPECT_EQ(vertical->m_startPosition.y, 1000);
    EXPECT_EQ(vertical->m_shape.Rects().front().top, 1000);
    EXPECT_EQ(vertical->m_shape.GetBoundingRect().top, 1050) << "bounding boxes keep their values";
    EXPECT_EQ(top->m_startPosition.x, 1000);
    EXPECT_EQ(top->m_shape.Rects().front().left, 1000);
    EXPECT_EQ(far->m_startPosition.x, 66536);
    EXPECT_EQ(vertical->m_endPosition.y, 3000);
    EXPECT_EQ(bare->m_startPosition.x, 1040);
    page->ReleaseTree();
}

TEST(SetMargin, MarginsComeFromTheObjectsAndFramesOverMostOfThemDissolveTheSections)
{
    struct MarginCase
    {
        const char* name;
        int32_t pageSize;
        _ZS_RECT section;
        _ZS_RECT frame; // none when all zero
        _ZS_MARGIN margins;
        bool dissolved;
    };
    const std::vector<MarginCase> cases{
        {"a blank page", 12000, {}, {}, {0, 0, 0, 0}, false},
        {"a small frame", 12000, {1000, 2000, 9000, 10000}, {2000, 3000, 3000, 4000}, {2000, 2000, 3000, 1000}, false},
        {"a frame over most of the text",
         12000,
         {1000, 2000, 9000, 10000},
         {500, 1500, 9500, 10500},
         {1500, 1500, 2500, 500},
         true},
        // The content's measure exceeds 32 bits; the frame is a tiny share of it.
        {"a very large page",
         2000000000,
         {0, 0, 1900000000, 1900000000},
         {0, 0, 1000000, 1000000},
         {0, 100000000, 100000000, 0},
         false},
    };
    for (const MarginCase& c : cases)
    {
        VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
        static_cast<VimaLogPage&>(*page).m_PageSize = {c.pageSize, c.pageSize};
        VimaPtr area;
        if (c.section.right != 0)
        {
            const VimaPtr section = Child(page, VN_LMULTICOLUMN, c.section);
            area = Child(Child(section, VN_LCOLUMN, c.section), VN_LAREA, c.section);
        }
        if (c.frame.right != 0)
            Child(page, VN_LFRAMED, c.frame);
        SetMargin(page);
        const _ZS_MARGIN m = static_cast<VimaLogPage&>(*page).m_Margin;
        EXPECT_EQ(m.top, c.margins.top) << c.name;
        EXPECT_EQ(m.bottom, c.margins.bottom) << c.name;
        EXPECT_EQ(m.right, c.margins.right) << c.name;
        EXPECT_EQ(m.left, c.margins.left) << c.name;
        if (area)
        {
            EXPECT_EQ(area->m_Parent == page, c.dissolved) << c.name;
            EXPECT_EQ(page->CountChildrenOfType(VN_LMULTICOLUMN), c.dissolved ? 0 : 1) << c.name;
        }
        page->ReleaseTree();
    }
}

TEST(SetColSep, ALineInTheGapsOfTwoSectionsBecomesTheSeparatorOfTheFirstOnly)
{
    VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
    std::vector<VimaPtr> sections;
    for (const int32_t top : {1000, 1500})
    {
        const VimaPtr section = Child(page, VN_LMULTICOLUMN, {1000, top, 5000, top + 4000});
        Child(section, VN_LCOLUMN, {1000, top, 3000, top + 4000});
        Child(section, VN_LCOLUMN, {3200, top, 5000, top + 4000});
        sections.push_back(section);
    }
    const auto gutter = Line(page, {3100, 1600}, {3100, 4900});
    SetColSep(page);
    EXPECT_EQ(ChildTypes(sections[0]), (std::vector<tagVN>{VN_LCOLUMN, VN_LRULELINE, VN_LCOLUMN}));
    EXPECT_EQ(ChildTypes(sections[1]), (std::vector<tagVN>{VN_LCOLUMN, VN_LCOLUMN}));
    EXPECT_EQ(gutter->m_Parent, sections[0]);
    EXPECT_EQ(page->CountChildrenOfType(VN_LRULELINE), 0);
    page->ReleaseTree();
}

// An object that something comes within 199 units of, after the map's 4, keeps no distance to the text beside it;
// here the page's top edge is the nearest thing. Areas inside sections are not looked at.
TEST(SetDistanceFromText, CrowdedPageObjectsLoseTheirSideDistances)
{
    for (const int32_t top : {202, 203})
    {
        VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
        const VimaTypedPtr<VimaLArea> area(Child(page, VN_LAREA, {5000, top, 8000, top + 1000}));
        const VimaPtr section = Child(page, VN_LMULTICOLUMN, {20000, 0, 21000, 100});
        const VimaTypedPtr<VimaLArea> inside(
            Child(Child(section, VN_LCOLUMN, {20000, 0, 21000, 100}), VN_LAREA, {20000, 0, 21000, 100}));
        area->m_distfromtext = {10, 20, 30, 40};
        inside->m_distfromtext = {10, 20, 30, 40};
        SetDistanceFromText(page);
        const _ZS_DISTFROMTEXT expected =
            top == 202 ? _ZS_DISTFROMTEXT{10, 20, 0, 0} : _ZS_DISTFROMTEXT{10, 20, 30, 40};
        EXPECT_EQ(area->m_distfromtext, expected) << top;
        EXPECT_EQ(inside->m_distfromtext, (_ZS_DISTFROMTEXT{10, 20, 30, 40}));
        page->ReleaseTree();
    }
}

} // namespace
