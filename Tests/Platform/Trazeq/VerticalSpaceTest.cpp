// The space between the objects of a page's flow, on pages of numbers: the gaps between areas down a column, one
// space between two paragraphs, and the top of a multi-column's columns.
#include "Placed/VerticalSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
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
    EXPECT_FALSE(gaps.OutOfPlace({}, AreaBox(1200, 1500))) << "the first area follows nothing";
    gaps.Before(Id(2), {}, AreaBox(3200, 5000));
    EXPECT_FALSE(gaps.OutOfPlace({}, AreaBox(3300, 3600))) << "below what the column held";
    EXPECT_EQ(gaps.Before(Id(3), {}, AreaBox(1500, 2500)), 0) << "read out of place";
    EXPECT_TRUE(gaps.OutOfPlace({}, AreaBox(1500, 1800)));
    EXPECT_TRUE(gaps.OutOfPlace({}, AreaBox(4600, 5000))) << "ending where the column's text ends";
    EXPECT_FALSE(gaps.OutOfPlace({}, AreaBox(4800, 5200))) << "reaching below it";
    EXPECT_FALSE(gaps.OutOfPlace(Id(10), AreaBox(1500, 1800))) << "another column";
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

// Where the lower of two paragraphs sets its first baseline below the upper's last line, the gap between them is
// the space after the upper and the space before the lower together, which one word processor adds and another
// takes the larger of: kept whole before the lower, both set it alike. Where the lower begins a column or the
// columns' top, or stands below a table, or came by its space otherwise, the two keep their own.
TEST(VerticalSpace, TheSpaceBetweenTwoParagraphsIsKeptWholeBeforeTheLower)
{
    struct Case
    {
        const char* what;
        std::optional<LineAbove> setBelow; // the line the lower one's first baseline was set below
        RecordBegins begins;
        bool kept; // whole before the lower
    };
    const LineAbove line{.baseline = 3000, .below = 80, .after = 120};
    const Case cases[] = {
        {"below the upper's last line", line, RecordBegins::Flowing, true},
        {"at the top of the next column", line, RecordBegins::NextColumn, false},
        {"at the columns' top", line, RecordBegins::ColumnsTop, false},
        {"below a table's foot", LineAbove{.baseline = 3000, .tableFoot = true}, RecordBegins::Flowing, false},
        {"by its area's gap", std::nullopt, RecordBegins::Flowing, false},
    };
    for (const Case& c : cases)
    {
        std::vector<FlowObject> flow{Paragraph(0, 120), Paragraph(200, 0)};
        flow[1].setBelow = c.setBelow;
        OneSpaceBetween(flow, c.begins);
        const int32_t added = flow[0].spaceAfter + flow[1].spaceBefore;
        const int32_t larger = std::max(flow[0].spaceAfter, flow[1].spaceBefore);
        EXPECT_EQ(added, 320) << c.what << ": the page's gap";
        EXPECT_EQ(added == larger, c.kept) << c.what;
        EXPECT_EQ(flow[0].spacingMoved && flow[1].spacingMoved, c.kept) << c.what;
    }
}

// A table keeps no spacing in the document: the room the page has above it, its area's gap and its own space before,
// stands below the paragraph of the flow before it, or in an empty line above the table where none stands before it
// in its section; at a column's top, where the table starts with the column, it keeps none.
TEST(VerticalSpace, TheSpaceAboveATableGoesBelowTheParagraphBeforeIt)
{
    struct Case
    {
        const char* what;
        StandsBefore before;
        bool beginsColumn;
        int32_t paragraphAfter; // the space after the paragraph before the table, once the table is placed
        int32_t spacer;         // the empty line above the table
    };
    const Case cases[] = {{"after a paragraph", StandsBefore::Paragraph, false, 100 + 500, 0},
                          {"opening its section", StandsBefore::Nothing, false, 100, 500},
                          {"after a picture", StandsBefore::Picture, false, 100, 500},
                          {"after a paragraph in a frame", StandsBefore::Other, false, 100, 500},
                          {"at a column's top", StandsBefore::Nothing, true, 100, 0},
                          {"at a column's top after a picture", StandsBefore::Picture, true, 100, 0}};
    for (const Case& c : cases)
    {
        std::vector<FlowObject> flow{Paragraph(0, 100)};
        TableSpaces spaces;
        const int32_t spacer =
            spaces.Place(flow, {.before = 200, .after = 150, .gap = 300, .beginsColumn = c.beginsColumn}, c.before);
        EXPECT_EQ(flow[0].spaceAfter - 100 + spacer, c.beginsColumn ? 0 : 500)
            << c.what << ": the document keeps the space the page has above the table";
        EXPECT_EQ(flow[0].spaceAfter, c.paragraphAfter) << c.what;
        EXPECT_EQ(flow[0].spacingMoved, c.before == StandsBefore::Paragraph) << c.what;
        EXPECT_EQ(spacer, c.spacer) << c.what;
        EXPECT_EQ(spaces.TakeAfter(), 150) << c.what << ": the table's space after goes to what follows it";
        EXPECT_EQ(spaces.TakeAfter(), 0) << c.what << ": once";
    }
}

// A table right after another stands below the first's space after as well as its own space before.
TEST(VerticalSpace, ATableAfterATableStandsBelowTheFirstsSpaceAfter)
{
    std::vector<FlowObject> flow;
    TableSpaces spaces;
    EXPECT_EQ(spaces.Place(flow, {.before = 0, .after = 150, .gap = 0}, StandsBefore::Nothing), 0);
    const int32_t gap = 40 + spaces.TakeAfter();
    EXPECT_EQ(spaces.Place(flow, {.before = 60, .after = 0, .gap = gap}, StandsBefore::Nothing), 250);
}

// Where a word processor sets each column's first paragraph below the paragraph above the columns: the columns'
// common top is that paragraph's space after and the first column's space before, added by one word processor and
// the larger taken by another; each column's own empty line and space before follow it.
std::vector<int32_t> ColumnTops(const std::vector<FlowObject>& flow, const std::vector<size_t>& firsts, bool larger)
{
    const int32_t after = flow[0].spaceAfter;
    const int32_t before = flow[firsts[0]].spaceBefore;
    const int32_t common = larger ? std::max(after, before) : after + before;
    std::vector<int32_t> tops;
    for (const size_t first : firsts)
        tops.push_back(common + flow[first].spacerAbove + (first == firsts[0] ? 0 : flow[first].spaceBefore));
    return tops;
}

// Each column's first paragraph stands as far below the paragraph above the columns as the page has it, whichever
// column begins highest, and however the word processor joins two spaces.
TEST(VerticalSpace, AMultiColumnsTopSetsEveryColumnWhereThePageHasIt)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> before; // each column's first paragraph's, measured from the paragraph above
    };
    const Case cases[] = {{"the second column begins lower", {240, 300}},
                          {"the first has no space before", {0, 200}},
                          {"the second column begins higher", {300, 240}},
                          {"the columns begin ever higher", {300, 200, 100}},
                          {"the middle column begins highest", {300, 100, 200}}};
    for (const Case& c : cases)
    {
        std::vector<FlowObject> flow{Paragraph(0, 60)};
        ColumnsTop top{.above = 0};
        std::vector<size_t> firsts;
        std::vector<int32_t> page;
        for (size_t n = 0; n < c.before.size(); ++n)
        {
            firsts.push_back(flow.size());
            page.push_back(60 + c.before[n]);
            flow.push_back(Paragraph(c.before[n], 0));
            ASSERT_TRUE(KeepColumnTop(top, flow, true, n > 0)) << c.what;
            flow.push_back(Paragraph(0, 0)); // the column's second paragraph
            ASSERT_TRUE(KeepColumnTop(top, flow, true, false)) << c.what;
        }
        for (const bool larger : {false, true})
            EXPECT_EQ(ColumnTops(flow, firsts, larger), page) << c.what << (larger ? ", the larger" : ", added");
        for (const FlowObject& object : flow)
            EXPECT_TRUE(object.spaceBefore >= 0 && object.spaceAfter >= 0) << c.what;
    }
}

// At the top of the page, with no paragraph above, a word processor sets every column below the space before of the
// section's first paragraph in the document: the first column's paragraph, or the empty line that stands above it.
std::vector<int32_t> ColumnTopsAtPageTop(const std::vector<FlowObject>& flow, const std::vector<size_t>& firsts)
{
    const FlowObject& first = flow[firsts[0]];
    const int32_t common = first.spacerAbove > 0 ? 0 : first.spaceBefore;
    std::vector<int32_t> tops;
    for (const size_t column : firsts)
        tops.push_back(common + flow[column].spacerAbove +
                       (column != firsts[0] || first.spacerAbove > 0 ? flow[column].spaceBefore : 0));
    return tops;
}

// At the top of the page the first column keeps its space and the others take it off their own; where a column
// begins higher than the first, every column stands where the page has it all the same.
TEST(VerticalSpace, AMultiColumnAtThePagesTopSetsEveryColumnWhereThePageHasIt)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> before; // each column's first paragraph's, measured from the top of the text
    };
    const Case cases[] = {{"the second column begins lower", {240, 300}},
                          {"the second column begins higher", {300, 240}},
                          {"the columns begin ever higher", {300, 200, 100}},
                          {"the middle column begins highest", {300, 100, 200}},
                          {"the last column begins higher than the first", {300, 400, 240}}};
    for (const Case& c : cases)
    {
        std::vector<FlowObject> flow;
        ColumnsTop top;
        std::vector<size_t> firsts;
        for (size_t n = 0; n < c.before.size(); ++n)
        {
            firsts.push_back(flow.size());
            flow.push_back(Paragraph(c.before[n], 0));
            ASSERT_TRUE(KeepColumnTop(top, flow, true, n > 0)) << c.what;
            flow.push_back(Paragraph(0, 0)); // the column's second paragraph
            ASSERT_TRUE(KeepColumnTop(top, flow, true, false)) << c.what;
        }
        EXPECT_EQ(ColumnTopsAtPageTop(flow, firsts), c.before) << c.what;
        for (const FlowObject& object : flow)
            EXPECT_TRUE(object.spaceBefore >= 0 && object.spaceAfter >= 0) << c.what;
    }
    // A table first in the columns leaves nothing to place.
    std::vector<FlowObject> flow{Paragraph(240, 0)};
    ColumnsTop none;
    EXPECT_FALSE(KeepColumnTop(none, flow, false, false));
}
// A multi-column's columns open below what the page holds above them: the first column gives its space to a
// paragraph of the flow above the columns; below the paragraph that closes a section after a table, which keeps no
// space after, and at the page's top, it keeps its space; below a picture each column keeps its own.
TEST(VerticalSpace, ColumnsOpenBelowWhatThePageHoldsAboveThem)
{
    struct Case
    {
        const char* what;
        StandsBefore above;
        bool top;             // whether the columns have a common top to place
        int32_t aboveAfter;   // the space after the paragraph above, once the first column's first is placed
        int32_t firstsBefore; // the first column's first paragraph's space before
    };
    const Case cases[] = {{"below a paragraph", StandsBefore::Paragraph, true, 60 + 240, 0},
                          {"below a section's closer", StandsBefore::Other, true, 60, 240},
                          {"at the page's top", StandsBefore::Nothing, true, 60, 240},
                          {"below a picture", StandsBefore::Picture, false, 60, 240}};
    const LineAbove line{.baseline = 3000, .below = 80, .after = 60};
    for (const Case& c : cases)
    {
        std::vector<FlowObject> flow{Paragraph(0, 60)};
        std::optional<ColumnsTop> top = OpenColumns(c.above, 0, line);
        ASSERT_EQ(top.has_value(), c.top) << c.what;
        flow.push_back(Paragraph(240, 0));
        if (top)
        {
            EXPECT_TRUE(KeepColumnTop(*top, flow, true, false)) << c.what;
            EXPECT_EQ(top->line.has_value(), c.above == StandsBefore::Paragraph) << c.what << ": stands from its line";
        }
        EXPECT_EQ(flow[0].spaceAfter, c.aboveAfter) << c.what;
        EXPECT_EQ(flow[1].spaceBefore, c.firstsBefore) << c.what;
    }
}

// A page 15840 high whose text ends at 14400, its bottom margin 1440: the margin leaves room for the lowest foot of
// a line or a table as the document sets it, and for the paragraph that closes a section after a table.
TEST(VerticalSpace, ThePagesBottomMarginLeavesRoomForItsLowestLine)
{
    struct Case
    {
        const char* what;
        std::function<void(PageFoot&)> page;
        int32_t margin;
    };
    const Case cases[] = {
        {"a last line whose depth in the document reaches below the page's ink",
         [](PageFoot& foot) { foot.Line(14350, 70); }, 1420},
        {"the lowest line counts, wherever it stands in the flow",
         [](PageFoot& foot)
         {
             foot.Line(14380, 60);
             foot.Line(12000, 60);
         },
         1400},
        {"a last line within the margin", [](PageFoot& foot) { foot.Line(14300, 60); }, 1440},
        {"a table down to the margin, closed by a point-high paragraph",
         [](PageFoot& foot)
         {
             foot.Box(14400);
             foot.Closer(20);
         },
         1420},
        {"no text", [](PageFoot&) {}, 1440},
    };
    for (const Case& c : cases)
    {
        PageFoot foot;
        c.page(foot);
        EXPECT_EQ(foot.BottomMargin(15840, 1440), c.margin) << c.what;
    }
}
// A row 500 high holds a cell's paragraphs as a word processor stacks them: where the last one's space after would
// reach past the row's foot, it keeps what the row leaves, down to none.
TEST(VerticalSpace, ACellsTextKeepsWithinItsRow)
{
    struct Case
    {
        const char* what;
        std::vector<CellParagraph> paragraphs;
        std::optional<int32_t> after;
    };
    const Case cases[] = {
        {"text that fits", {{100, 100, 240, 1}}, std::nullopt},
        {"a space after past the foot", {{100, 216, 240, 1}}, 160},
        {"two paragraphs, the last giving way", {{0, 0, 120, 2}, {20, 200, 200, 1}}, 40},
        {"lines taller than the row", {{0, 100, 300, 2}}, 0},
        {"lines at the face's own height", {{100, 216, 0, 1}}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfterWithinRow(500, c.paragraphs), c.after) << c.what;
}
} // namespace
} // namespace trazeq
