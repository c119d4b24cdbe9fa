// The space between the objects of a page's flow, on pages of numbers: the gaps between areas down a column, one
// space between two paragraphs, and the top of a multi-column's columns.
#include "Placed/VerticalSpace.h"

#include <gtest/gtest.h>

#include <vector>

namespace trazeq
{
namespace
{
constexpr int32_t TEXT_TOP = 1000;

_ZS_OBJID Id(uint32_t n)
{
    return {1, 1, n};
}

_ZS_RECT AreaBox(int32_t top, int32_t bottom)
{
    return {1000, top, 6000, bottom};
}

// Each area's gap above it becomes the space before its first paragraph: the document then sets its top where the
// page has it.
TEST(VerticalSpace, AreasDownAColumnKeepTheirGaps)
{
    AreaGaps gaps(TEXT_TOP);
    EXPECT_EQ(gaps.Before(Id(1), {}, AreaBox(1400, 3000)), 400) << "below the top of the text";
    EXPECT_EQ(gaps.Before(Id(1), {}, AreaBox(1400, 3000)), 0) << "the area's second object";
    EXPECT_EQ(gaps.Before(Id(2), {}, AreaBox(3300, 5000)), 300);
}

// An area read out of its place, above what its column already holds, is written below that; the text after it
// stands from the lowest text above it, not from the area read out of place.
TEST(VerticalSpace, AGapAfterAnAreaReadOutOfPlaceIsMeasuredFromTheLowestTextAbove)
{
    AreaGaps gaps(TEXT_TOP);
    gaps.Before(Id(1), {}, AreaBox(1000, 3000));
    gaps.Before(Id(2), {}, AreaBox(3200, 5000));
    EXPECT_EQ(gaps.Before(Id(3), {}, AreaBox(1500, 2500)), 0) << "read out of place";
    EXPECT_EQ(gaps.ReachedAbove({}), 5000);
    EXPECT_EQ(gaps.Before(Id(4), {}, AreaBox(5600, 7000)), 600);
}

// An area whose last paragraph ends higher than the area's box holds room the document does not keep.
TEST(VerticalSpace, TheGapBelowAnAreaStartsWhereItsLastParagraphEnds)
{
    AreaGaps gaps(TEXT_TOP);
    gaps.Before(Id(1), {}, AreaBox(1000, 3000));
    gaps.NoteEnd({}, 2600);
    EXPECT_EQ(gaps.Before(Id(2), {}, AreaBox(3200, 5000)), 600);
}

// A section after a multi-column starts below the lowest of its columns.
TEST(VerticalSpace, TheSectionAfterColumnsStartsBelowTheLowest)
{
    AreaGaps gaps(TEXT_TOP);
    gaps.Before(Id(1), Id(10), AreaBox(1000, 4000));
    gaps.Before(Id(2), Id(11), AreaBox(1000, 6000));
    gaps.EndSection();
    EXPECT_EQ(gaps.Before(Id(3), {}, AreaBox(6500, 8000)), 500);
}

FlowObject Paragraph(int32_t before, int32_t after)
{
    FlowObject object;
    object.spaceBefore = before;
    object.spaceAfter = after;
    return object;
}

TEST(VerticalSpace, TheSpaceBetweenTwoParagraphsIsKeptWholeBeforeTheLower)
{
    std::vector<FlowObject> flow{Paragraph(0, 120), Paragraph(200, 0)};
    OneSpaceBetween(flow);
    EXPECT_EQ(flow[0].spaceAfter, 0);
    EXPECT_EQ(flow[1].spaceBefore, 320);
    EXPECT_TRUE(flow[0].spacingMoved && flow[1].spacingMoved);
}

// Each column's first paragraph stands as far below the paragraph above the columns as the page has it, where no
// column begins higher than the first.
TEST(VerticalSpace, AMultiColumnsTopSetsEveryColumnWhereThePageHasIt)
{
    struct Case
    {
        const char* what;
        int32_t first;
        int32_t second;
    };
    const Case cases[] = {{"the second column begins lower", 240, 300}, {"the first has no space before", 0, 200}};
    for (const Case& c : cases)
    {
        std::vector<FlowObject> flow{Paragraph(0, 60)};
        ColumnsTop top{.above = 0};
        flow.push_back(Paragraph(c.first, 0));
        ASSERT_TRUE(KeepColumnTop(top, flow, true, false)) << c.what;
        flow.push_back(Paragraph(0, 0)); // the first column's second paragraph
        ASSERT_TRUE(KeepColumnTop(top, flow, true, false)) << c.what;
        flow.push_back(Paragraph(c.second, 0));
        ASSERT_TRUE(KeepColumnTop(top, flow, true, true)) << c.what;
        // The page measures both from the paragraph above, which keeps 60 after it; a word processor adds the
        // first column's space before to the top of every column.
        EXPECT_EQ(flow[0].spaceAfter + flow[1].spaceBefore, 60 + c.first) << c.what;
        EXPECT_EQ(flow[0].spaceAfter + flow[1].spaceBefore + flow[3].spaceBefore, 60 + c.second) << c.what;
        EXPECT_GE(flow[3].spaceBefore, 0) << c.what;
    }
}

// At the top of the page, with no paragraph above, the first column keeps its space and the others take it off
// their own.
TEST(VerticalSpace, AMultiColumnAtThePagesTopKeepsItsFirstColumnsSpace)
{
    std::vector<FlowObject> flow{Paragraph(240, 0)};
    ColumnsTop top;
    ASSERT_TRUE(KeepColumnTop(top, flow, true, false));
    flow.push_back(Paragraph(300, 0));
    ASSERT_TRUE(KeepColumnTop(top, flow, true, true));
    EXPECT_EQ(flow[0].spaceBefore, 240);
    EXPECT_EQ(flow[0].spaceBefore + flow[1].spaceBefore, 300);
    // A table first in the columns leaves nothing to place.
    ColumnsTop none;
    EXPECT_FALSE(KeepColumnTop(none, flow, false, false));
}
} // namespace
} // namespace trazeq
