// A paragraph's places across the page, on pages of numbers: indents and stops from the flow's edges, a first line
// beside a frame, and a line of its own kept whole.
#include "Placed/HorizontalPlaces.h"

#include <gtest/gtest.h>

namespace trazeq
{
namespace
{
ParaFormat Format(uint32_t set, int32_t left = 0, int32_t right = 0, int32_t first = 0)
{
    ParaFormat format;
    format.value.set = set;
    format.value.leftIndent = left;
    format.value.rightIndent = right;
    format.value.firstLineIndent = first;
    return format;
}

_ZS_TABSTOP Stop(int32_t position)
{
    _ZS_TABSTOP stop{};
    stop.position = position;
    return stop;
}

// The page formatter counts a paragraph's indents and stops from its area; an area 500 twips inside its column
// puts them 500 further in, and the style's stops that no longer stand anywhere are cleared.
TEST(HorizontalPlaces, IndentsAndStopsCountFromTheFlowsEdges)
{
    ParaFormat own = Format(L_PF_LEFTINDENT | L_PF_TABS, 200);
    own.tabs = {Stop(1000), Stop(3000)};
    ParaFormat style = Format(L_PF_TABS);
    style.tabs = {Stop(1000), Stop(1500)};
    ParaFormat direct;
    PlaceAcross(direct, own, &style, {.areaLeft = 500, .areaRight = 300, .lines = 3});
    EXPECT_EQ(direct.value.leftIndent, 700);
    EXPECT_EQ(direct.value.rightIndent, 300);
    ASSERT_EQ(direct.tabs.size(), 2U);
    EXPECT_EQ(direct.tabs[0].position, 1500);
    EXPECT_EQ(direct.tabs[1].position, 3500);
    EXPECT_EQ(direct.clearedTabs, std::vector<int32_t>{1000}) << "1500 stands again, as the moved 1000";
}

// A frame to the left reaches 2000 into the flow; the page formatter set the first line 2400 from the area's edge,
// beyond the frame, where in the document the line stands beside the frame and starts at the frame's edge.
TEST(HorizontalPlaces, AFirstLineBesideAFrameCountsFromTheFramesEdge)
{
    const ParaFormat own = Format(L_PF_FIRSTLINEINDENT, 0, 0, 2400);
    const HorizontalPage beside{.framesLeft = {{1000, 3000, 2000}}, .firstLine = std::pair{1200, 1450}, .lines = 4};
    ParaFormat direct;
    PlaceAcross(direct, own, nullptr, beside);
    ASSERT_TRUE(direct.value.set & L_PF_FIRSTLINEINDENT);
    EXPECT_EQ(direct.value.firstLineIndent, 400);

    HorizontalPage below = beside;
    below.firstLine = std::pair{3200, 3450};
    ParaFormat untouched;
    PlaceAcross(untouched, own, nullptr, below);
    EXPECT_FALSE(untouched.value.set & L_PF_FIRSTLINEINDENT) << "a first line below the frame keeps its indent";
}

// Of the page's frames, those that stand to the left of a paragraph within its height reach into its flow; a frame
// above or below it, beside its right, or reaching across it does not.
TEST(HorizontalPlaces, TheFramesToAParagraphsLeftAreThoseBesideItWithinItsHeight)
{
    const _ZS_RECT paragraph{3000, 2000, 9000, 4000};
    struct Case
    {
        const char* what;
        _ZS_RECT frame;
        bool left;
    };
    const Case cases[] = {{"a logo beside its lines", {1000, 1800, 2800, 2600}, true},
                          {"a logo that its first line meets", {1000, 1000, 3400, 2100}, true},
                          {"a logo above it", {1000, 1000, 2800, 2000}, false},
                          {"a logo below it", {1000, 4000, 2800, 5000}, false},
                          {"a note beside its right", {9200, 2000, 11000, 3000}, false},
                          {"a box across it", {1000, 2500, 9500, 3000}, false}};
    for (const Case& c : cases)
    {
        const std::vector<FrameLeft> left = FramesLeft({c.frame}, paragraph, 1000);
        ASSERT_EQ(left.size(), c.left ? 1U : 0U) << c.what;
        if (c.left)
        {
            EXPECT_EQ(left[0].reach, c.frame.right - 1000) << c.what << ": from the flow's left";
            EXPECT_EQ(std::pair(left[0].top, left[0].bottom), std::pair(c.frame.top, c.frame.bottom)) << c.what;
        }
    }
}

// A line of its own may widen towards its flow's edges, so that a face a hair wider does not break it: set from the
// left, its right indent goes; centred, both give up the lesser, so its centre stays. One set at the right, one of
// several lines and one in a frame keep their indents.
TEST(HorizontalPlaces, ALineOfItsOwnWidensTowardsItsFlowsEdges)
{
    struct Case
    {
        const char* what;
        int32_t alignment;
        int32_t lines;
        bool framed;
        int32_t left;
        int32_t right;
    };
    const Case cases[] = {
        {"set from the left", L_ALIGN_LEFT, 1, false, 700, 0},    {"justified", L_ALIGN_JUSTIFIED, 1, false, 700, 0},
        {"set at the right", L_ALIGN_RIGHT, 1, false, 700, 1800}, {"centred", L_ALIGN_CENTERED, 1, false, 0, 1100},
        {"two lines", L_ALIGN_CENTERED, 2, false, 700, 1800},     {"framed", L_ALIGN_LEFT, 1, true, 700, 1800},
    };
    for (const Case& c : cases)
    {
        ParaFormat own = Format(L_PF_LEFTINDENT | L_PF_RIGHTINDENT | L_PF_ALIGNMENT, 700, 1800);
        own.value.alignment = c.alignment;
        ParaFormat direct;
        PlaceAcross(direct, own, nullptr, {.lines = c.lines, .framed = c.framed});
        EXPECT_EQ(ValueShown(direct, own, L_PF_LEFTINDENT, &_ZS_PARAFORMAT::leftIndent), c.left) << c.what;
        EXPECT_EQ(ValueShown(direct, own, L_PF_RIGHTINDENT, &_ZS_PARAFORMAT::rightIndent), c.right) << c.what;
    }
}
} // namespace
} // namespace trazeq
