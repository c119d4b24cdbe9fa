// Single steps on small pages built by hand: where a section is split at a box, lifted, merged or grown, how the
// areas of a column stretch, and how a picture goes into a column.
#include "Formatter/ReadOrder/RodSteps.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLogPage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

VimaPtr Child(const VimaPtr& parent, tagVN type, _ZS_RECT box)
{
    const VimaPtr node = parent->CreateChild(type, L_NULL_ID);
    node->m_shape.SetRect(box.left, box.top, box.right, box.bottom);
    return node;
}

int Count(const VimaPtr& parent, tagVN type)
{
    return static_cast<int>(std::count_if(parent->Children().begin(), parent->Children().end(),
                                          [type](const VimaPtr& child) { return child->GetType() == type; }));
}

bool IsChildOf(const VimaPtr& node, const VimaPtr& parent)
{
    return std::find(parent->Children().begin(), parent->Children().end(), node) != parent->Children().end();
}

TEST(SectionSteps, BoxAboveTheFirstAreaSplitsNothing)
{
    VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
    const VimaPtr section = Child(page, VN_LMULTICOLUMN, {1000, 500, 5000, 3000});
    const VimaPtr column = Child(section, VN_LCOLUMN, {1000, 500, 5000, 3000});
    const VimaPtr first = Child(column, VN_LAREA, {1000, 1200, 5000, 2000});
    const VimaPtr second = Child(column, VN_LAREA, {1000, 2500, 5000, 3000});
    Child(page, VN_LFRAMED, {1500, 600, 4000, 1000});
    std::list<VimaPtr> lines;
    MultiColumnAdjusting(page, lines);
    // One section keeps both areas; no empty section is left at the page's corner.
    ASSERT_EQ(Count(page, VN_LMULTICOLUMN), 1);
    EXPECT_TRUE(IsChildOf(first, column));
    EXPECT_TRUE(IsChildOf(second, column));
    const _ZS_RECT box = section->m_shape.GetBoundingRect();
    EXPECT_EQ(box.left, 1000);
    EXPECT_EQ(box.right, 5000);
    page->ReleaseTree();
}

TEST(SectionSteps, BoxBetweenTwoAreasSplitsTheSection)
{
    VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
    const VimaPtr section = Child(page, VN_LMULTICOLUMN, {1000, 1000, 5000, 4000});
    const VimaPtr column = Child(section, VN_LCOLUMN, {1000, 1000, 5000, 4000});
    const VimaPtr first = Child(column, VN_LAREA, {1000, 1000, 5000, 2000});
    const VimaPtr second = Child(column, VN_LAREA, {1000, 3000, 5000, 4000});
    Child(page, VN_LFRAMED, {1500, 2200, 4000, 2800});
    std::list<VimaPtr> lines;
    MultiColumnAdjusting(page, lines);
    ASSERT_EQ(Count(page, VN_LMULTICOLUMN), 2);
    EXPECT_TRUE(IsChildOf(first, column));
    EXPECT_FALSE(IsChildOf(second, column));
    EXPECT_EQ(second->m_Parent->m_Parent->GetType(), VN_LMULTICOLUMN);
    for (const VimaPtr& child : page->Children())
        if (child->GetType() == VN_LMULTICOLUMN)
            child->m_auxNodes.clear();
    page->ReleaseTree();
}

TEST(SectionSteps, PictureInAColumnBandMovesIntoTheColumnAndNamesIt)
{
    VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
    const VimaPtr section = Child(page, VN_LMULTICOLUMN, {1000, 1000, 5000, 4000});
    const VimaPtr column = Child(section, VN_LCOLUMN, {1000, 1000, 5000, 4000});
    Child(column, VN_LAREA, {1000, 1000, 5000, 2000});
    Child(column, VN_LAREA, {1000, 3000, 5000, 4000});
    const VimaPtr box = Child(page, VN_LFRAMED, {1500, 2200, 4000, 2800});
    const VimaTypedPtr<VimaLArea> picture(Child(page, VN_LAREA, {1500, 2200, 4000, 2800}));
    picture->m_Type = L_AREA_PICTURE;
    PicturesToColumn(page);
    EXPECT_TRUE(IsChildOf(picture, column));
    EXPECT_EQ(picture->m_Parent, column);
    EXPECT_TRUE(IsChildOf(box, page));
    EXPECT_FALSE(IsChildOf(picture, page));
    page->ReleaseTree();
}

TEST(SectionSteps, PictureHeldByAFrameMovesIntoTheColumnAloneAndTheFrameStays)
{
    VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
    const VimaPtr section = Child(page, VN_LMULTICOLUMN, {1000, 1000, 5000, 4000});
    const VimaPtr column = Child(section, VN_LCOLUMN, {1000, 1000, 5000, 4000});
    Child(column, VN_LAREA, {1000, 1000, 5000, 2000});
    Child(column, VN_LAREA, {1000, 3000, 5000, 4000});
    const VimaPtr frame = Child(page, VN_LFRAMED, {1400, 2100, 4100, 2900});
    // Listed on the page, but held and named as parent by the frame.
    const VimaTypedPtr<VimaLArea> picture(Child(page, VN_LAREA, {1500, 2200, 4000, 2800}));
    picture->m_Type = L_AREA_PICTURE;
    page->AddChild(picture);
    frame->AddChild(picture);
    ASSERT_TRUE(IsChildOf(picture, page));
    ASSERT_EQ(picture->m_Parent, frame);
    PicturesToColumn(page);
    EXPECT_TRUE(IsChildOf(picture, column));
    EXPECT_EQ(picture->m_Parent, column);
    EXPECT_FALSE(IsChildOf(picture, page));
    EXPECT_TRUE(IsChildOf(frame, page));
    EXPECT_FALSE(IsChildOf(picture, frame));
    page->ReleaseTree();
}

TEST(SectionSteps, OfOverlappingPicturesOnAVeryLargePageTheLargestBecomesASection)
{
    VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
    // 70000 squared passes 2 to the 32nd; in 32 bits it would read smaller than 30000 squared.
    const VimaTypedPtr<VimaLArea> large(Child(page, VN_LAREA, {0, 0, 70000, 70000}));
    const VimaTypedPtr<VimaLArea> small(Child(page, VN_LAREA, {80000, 1000, 110000, 31000}));
    for (const auto& picture : {large, small})
        picture->m_Type = L_AREA_PICTURE;
    TurnGraphicsIntoMC(page);
    ASSERT_EQ(Count(page, VN_LMULTICOLUMN), 1);
    EXPECT_EQ(large->m_Parent->GetType(), VN_LCOLUMN);
    EXPECT_TRUE(IsChildOf(small, page));
    page->ReleaseTree();
}

// A single-column section whose column holds one area of the same box.
VimaPtr Section(const VimaPtr& page, _ZS_RECT box)
{
    const VimaPtr section = Child(page, VN_LMULTICOLUMN, box);
    Child(Child(section, VN_LCOLUMN, box), VN_LAREA, box);
    return section;
}

// The topmost section is lifted to the top of the highest object beside it, as far as the room above it allows,
// unless that object starts 2500 or more higher. A section with less than the map's 4 units above it stays: it
// is never pushed down.
TEST(SectionSteps, TopmostSectionIsLiftedToTheObjectBesideIt)
{
    struct Case
    {
        int32_t besideTop;
        int32_t objectAboveBottom; // 0: nothing above the section
        int32_t topAfter;
    };
    for (const Case c : {Case{501, 0, 501}, Case{500, 0, 3000}, Case{2500, 2000, 2500}, Case{2500, 2998, 3000}})
    {
        VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
        const VimaPtr section = Section(page, {1000, 3000, 5000, 4000});
        Child(page, VN_LAREA, {6000, c.besideTop, 8000, 4000});
        if (c.objectAboveBottom != 0)
            Child(page, VN_LAREA, {1000, 1000, 5000, c.objectAboveBottom});
        std::list<VimaPtr> lines;
        MultiColumnAdjusting(page, lines);
        EXPECT_EQ(section->m_shape.GetBoundingRect().top, c.topAfter) << c.besideTop << " " << c.objectAboveBottom;
        EXPECT_EQ(section->Children().front()->m_shape.GetBoundingRect().top, c.topAfter);
        EXPECT_EQ(section->m_shape.Rects().front().top, c.topAfter);
        page->ReleaseTree();
    }
}

// Single-column sections with the same left and right edges stacked within 4 units of each other, either way,
// merge into the upper one; a run of them collapses into the first.
TEST(SectionSteps, StackedSectionsWithTheSameEdgesMerge)
{
    struct Case
    {
        int32_t gap;
        int32_t leftShift;
        int sectionsAfter;
    };
    for (const Case c : {Case{4, 0, 1}, Case{-4, 0, 1}, Case{5, 0, 3}, Case{-5, 0, 3}, Case{0, 1, 3}})
    {
        VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
        const VimaPtr first = Section(page, {1000, 1000, 5000, 2000});
        Section(page, {1000 + c.leftShift, 2000 + c.gap, 5000, 3000});
        Section(page, {1000, 3000 + c.gap, 5000, 4000});
        std::list<VimaPtr> lines;
        MultiColumnAdjusting(page, lines);
        EXPECT_EQ(Count(page, VN_LMULTICOLUMN), c.sectionsAfter) << c.gap << " " << c.leftShift;
        if (c.sectionsAfter == 1)
        {
            const VimaPtr& column = first->Children().front();
            EXPECT_EQ(column->Children().size(), 3u);
            EXPECT_EQ(first->m_shape.GetBoundingRect().bottom, 4000);
        }
        page->ReleaseTree();
    }
}

// The later merge walks every section: one with two columns between two matching sections breaks their run.
TEST(SectionSteps, SectionWithTwoColumnsBreaksARunOfStackedSections)
{
    for (const bool twoColumnsBetween : {false, true})
    {
        VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
        Section(page, {1000, 1000, 5000, 2000});
        Section(page, {1000, 2002, 5000, 3000});
        if (twoColumnsBetween)
        {
            const VimaPtr wide = Child(page, VN_LMULTICOLUMN, {1000, 2001, 5000, 2600});
            Child(wide, VN_LCOLUMN, {1000, 2001, 2900, 2600});
            Child(wide, VN_LCOLUMN, {3100, 2001, 5000, 2600});
        }
        MultiColumnAdjustingII(page);
        EXPECT_EQ(Count(page, VN_LMULTICOLUMN), twoColumnsBetween ? 3 : 1);
        page->ReleaseTree();
    }
}

// A single-column section grows sideways towards its neighbour's edge, or all the way to the outermost edge of the
// leading single-column sections when that fits in the free space, but never by 3000 or more.
TEST(SectionSteps, SectionGrowsSidewaysTowardsItsNeighbourOrTheOutermostEdge)
{
    struct Case
    {
        const char* layout;
        _ZS_RECT grown;
        _ZS_RECT neighbour;
        bool neighbourHasTwoColumns;
        int32_t leadingLeft; // 0: no section above the grown one
        int32_t leftAfter;
    };
    // An area ends 404 units left of the grown section, which leaves it 400 units of room on that side.
    const _ZS_RECT obstacle{1000, 1000, 2596, 2000};
    for (const Case c : {
             Case{"by the room", {3000, 1000, 8000, 2000}, {2000, 5000, 8000, 6000}, false, 0, 2600},
             Case{"to the outermost edge", {3000, 1000, 8000, 2000}, {2000, 5000, 8000, 6000}, true, 2700, 2700},
             Case{"by 2999", {5000, 1000, 9000, 2000}, {2001, 5000, 9000, 6000}, false, 0, 2001},
             Case{"not by 3000", {5000, 1000, 9000, 2000}, {2000, 5000, 9000, 6000}, false, 0, 5000},
         })
    {
        VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
        if (c.leadingLeft != 0)
            Section(page, {c.leadingLeft, 0, c.grown.right, 500});
        const VimaPtr grown = Section(page, c.grown);
        if (c.neighbourHasTwoColumns)
        {
            const VimaPtr wide = Child(page, VN_LMULTICOLUMN, c.neighbour);
            Child(wide, VN_LCOLUMN, {c.neighbour.left, c.neighbour.top, 4000, c.neighbour.bottom});
            Child(wide, VN_LCOLUMN, {4500, c.neighbour.top, c.neighbour.right, c.neighbour.bottom});
        }
        else
            Section(page, c.neighbour);
        if (c.grown.left == 3000)
            Child(page, VN_LAREA, obstacle);
        std::list<VimaPtr> lines;
        IncreaseColumns(page, lines);
        EXPECT_EQ(grown->m_shape.GetBoundingRect().left, c.leftAfter) << c.layout;
        EXPECT_EQ(grown->Children().front()->m_shape.GetBoundingRect().left, c.leftAfter) << c.layout;
        page->ReleaseTree();
    }
}

// The areas of a column stretch to its edges as far as the room beside them allows, and reach down towards the
// next area; a coloured area above an uncoloured one keeps its bottom, so that the colour does not run on.
TEST(SectionSteps, ColumnAreasStretchToTheirColumnAndAColouredOneKeepsItsBottom)
{
    for (const bool colouredAbove : {false, true})
    {
        VimaPtr page = VimaFactory::Create(VN_LOGPAGE);
        const VimaPtr section = Child(page, VN_LMULTICOLUMN, {1000, 1000, 6000, 5000});
        const VimaPtr left = Child(section, VN_LCOLUMN, {1000, 1000, 3000, 5000});
        const VimaTypedPtr<VimaLArea> upper(Child(left, VN_LAREA, {1010, 1000, 3000, 2000}));
        const VimaTypedPtr<VimaLArea> lower(Child(left, VN_LAREA, {1000, 2100, 3000, 5000}));
        Child(Child(section, VN_LCOLUMN, {4000, 1000, 6000, 5000}), VN_LAREA, {4000, 1000, 6000, 5000});
        (colouredAbove ? upper : lower)->m_backgroundColor = 0x00FF0000;
        // A line ending 7 units left of the upper area leaves it 3 units of room.
        const VimaPtr line = VimaFactory::Create(VN_LRULELINE);
        line->m_shape.SetRect(900, 1000, 1003, 5000);
        std::list<VimaPtr> lines{line};
        IncreaseToColumn(page, lines);
        const _ZS_RECT box = upper->m_shape.GetBoundingRect();
        EXPECT_EQ(box.left, 1007) << colouredAbove;
        EXPECT_EQ(box.bottom, colouredAbove ? 2000 : 2096);
        page->ReleaseTree();
    }
}

} // namespace
