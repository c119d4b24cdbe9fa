// What each object of a page's flow stands from, on pages of numbers: the line right above it in its column, the
// top of the page's text, the foot of a multi-column's columns.
#include "Placed/LinesAbove.h"

#include <gtest/gtest.h>

namespace trazeq
{
namespace
{
constexpr int32_t TEXT_TOP = 1000;
constexpr int32_t PITCH = 300;
constexpr int32_t AFTER = 60;
constexpr int32_t BELOW = 80; // how far a line reaches below its baseline in the document

_ZS_OBJID Id(uint32_t n)
{
    return {1, 1, n};
}

// A paragraph of `lines` lines at the pitch, from `top` down, in the area and column.
FlowStep Para(int32_t top, int32_t lines, uint32_t area, uint32_t column = 0)
{
    return {.kind = FlowStep::Kind::Paragraph,
            .box = {1000, top, 6000, top + lines * PITCH},
            .area = Id(area),
            .areaBox = {1000, top, 6000, top + lines * PITCH},
            .column = column == 0 ? _ZS_OBJID{} : Id(column)};
}

// Places the step and gives what stood above it. It keeps its lines at the pitch (as many as its box holds where
// `count` gives none), its last baseline a descent above its box's foot.
StandsAbove Place(LinesAbove& lines, const FlowStep& step, int32_t count = 0)
{
    const StandsAbove above = lines.Above(step, std::nullopt, false);
    lines.Placed(step, true,
                 {.after = AFTER,
                  .pitch = PITCH,
                  .lines = count > 0 ? count : (step.box.bottom - step.box.top) / PITCH,
                  .lastBaseline = step.box.bottom - BELOW,
                  .lastBelow = BELOW});
    return above;
}

int32_t BaselineAbove(const StandsAbove& above)
{
    return above.lineAbove ? above.lineAbove->baseline : -1;
}

bool FromTextTop(const StandsAbove& above)
{
    return above.lineAbove && above.lineAbove->textTop;
}

TEST(LinesAbove, AParagraphStandsFromTheLineRightAboveIt)
{
    LinesAbove lines(TEXT_TOP);
    const StandsAbove first = Place(lines, Para(1200, 2, 1));
    EXPECT_TRUE(FromTextTop(first)) << "the page's first paragraph stands from the top of its text";
    EXPECT_EQ(BaselineAbove(first), TEXT_TOP);

    const StandsAbove second = Place(lines, Para(2000, 1, 1));
    EXPECT_EQ(BaselineAbove(second), 1800 - BELOW) << "the last line of the paragraph above";
    EXPECT_EQ(second.lineAbove.value_or(LineAbove{}).Foot(), 1800 + AFTER);
    EXPECT_EQ(second.pageGapAbove, 2000 - 1800 - AFTER) << "the page's gap between them, less the space after";
    EXPECT_EQ(second.pitchAbove, PITCH);

    FlowStep table = Para(2500, 2, 2);
    table.kind = FlowStep::Kind::Table;
    Place(lines, table);
    const StandsAbove belowTable = Place(lines, Para(3200, 1, 3));
    EXPECT_EQ(belowTable.lineAbove.value_or(LineAbove{}).Foot(), 3100) << "the foot of the table's last row";
    EXPECT_EQ(belowTable.areaTopGap, 0) << "the first paragraph of its area, at the area's top";
}

// A table that opens the text starts at the text's top, below its box's top, and its last row ends that much lower;
// a new column's first paragraph after a table stands from what its column gives, not from the table.
TEST(LinesAbove, AParagraphBelowATableStandsFromItsLastRowsFoot)
{
    LinesAbove lines(TEXT_TOP);
    FlowStep table = Para(TEXT_TOP - 150, 3, 1);
    table.kind = FlowStep::Kind::Table;
    Place(lines, table);
    const StandsAbove below = Place(lines, Para(2200, 1, 2));
    EXPECT_FALSE(FromTextTop(below));
    EXPECT_EQ(below.lineAbove.value_or(LineAbove{}).Foot(), TEXT_TOP - 150 + 3 * PITCH + 150);

    table.box = {1000, 2600, 6000, 3200};
    Place(lines, table);
    FlowStep column = Para(TEXT_TOP, 1, 3, 7);
    column.columnBreakBefore = true;
    EXPECT_TRUE(FromTextTop(Place(lines, column))) << "the first section's column stands from the text's top";
}

// The page formatter's box takes in the last line's descenders: the gap below is measured from where the lines end.
TEST(LinesAbove, TheGapBelowABoxALittleDeeperThanItsLinesStartsWhereTheyEnd)
{
    LinesAbove lines(TEXT_TOP);
    FlowStep upper = Para(1000, 2, 1);
    upper.box.bottom += 50;
    Place(lines, upper);
    EXPECT_EQ(lines.EndOnPage(upper), 1000 + 2 * PITCH + AFTER);
    EXPECT_EQ(Place(lines, Para(1800, 1, 1)).pageGapAbove, 1800 - (1000 + 2 * PITCH) - AFTER);

    // Letters far taller than the pitch leave no measure of where the lines end.
    FlowStep tall = Para(2200, 2, 2);
    tall.box.bottom += PITCH;
    Place(lines, tall, 2);
    EXPECT_FALSE(lines.EndOnPage(tall));

    FlowStep picture = Para(3000, 3, 3);
    picture.kind = FlowStep::Kind::Picture;
    Place(lines, picture);
    EXPECT_EQ(lines.EndOnPage(picture), picture.box.bottom + AFTER) << "a picture is as deep as its box";
    EXPECT_EQ(BaselineAbove(Place(lines, Para(4100, 1, 3))), picture.box.bottom)
        << "a picture stands on its paragraph's baseline and reaches no lower";
}

// A paragraph read out of its place, above what its column held before it, is a line to stand from only for what
// follows it in its own area, or is out of its place too.
TEST(LinesAbove, TextAfterAnAreaReadOutOfPlaceDoesNotStandFromIt)
{
    LinesAbove lines(TEXT_TOP);
    Place(lines, Para(1000, 3, 1));
    FlowStep outOfPlace = Para(1200, 1, 2);
    outOfPlace.outOfPlace = true;
    Place(lines, outOfPlace);
    EXPECT_EQ(BaselineAbove(Place(lines, Para(1600, 1, 2))), 1500 - BELOW) << "in the same area";

    Place(lines, outOfPlace);
    EXPECT_FALSE(Place(lines, Para(2200, 1, 3)).lineAbove) << "in an area of its own";
}

// A multi-column at the top of the page: its first column three lines deep, its second five, and, where asked, a
// table in the second that reaches lower than both.
LinesAbove ColumnsAtTheTop(bool tableLower)
{
    LinesAbove lines(TEXT_TOP);
    EXPECT_TRUE(FromTextTop(Place(lines, Para(1100, 3, 1, 10))));
    FlowStep second = Para(1100, 5, 2, 11);
    second.columnBreakBefore = true;
    EXPECT_TRUE(FromTextTop(Place(lines, second))) << "a column's first in the page's first section";
    if (tableLower)
    {
        FlowStep table = Para(1200, 6, 3, 11);
        table.kind = FlowStep::Kind::Table;
        Place(lines, table);
    }
    return lines;
}

// The section below a multi-column stands from the lowest last line of its columns, unless a table of theirs
// reaches lower.
TEST(LinesAbove, TheTextBelowColumnsStandsFromTheirLowestLine)
{
    LinesAbove lines = ColumnsAtTheTop(false);
    lines.EndSection(true);
    EXPECT_EQ(BaselineAbove(Place(lines, Para(3600, 1, 4))), 1100 + 5 * PITCH - BELOW) << "the second column's";

    LinesAbove withTable = ColumnsAtTheTop(true);
    withTable.EndSection(true);
    EXPECT_FALSE(Place(withTable, Para(3600, 1, 4)).lineAbove) << "the table reaches lower than the columns' lines";
}

// Every column of the page's first section stands from the top of the text; the columns of a later multi-column
// stand from the line they are given, the last above them.
TEST(LinesAbove, OnlyTheFirstSectionsColumnsStandFromTheTextTop)
{
    LinesAbove lines = ColumnsAtTheTop(false);
    lines.EndSection(true);
    Place(lines, Para(3600, 1, 4));
    lines.EndSection(false);
    FlowStep column = Para(4000, 1, 5, 12);
    column.columnBreakBefore = true;
    const LineAbove given{3700, BELOW, AFTER};
    EXPECT_EQ(BaselineAbove(lines.Above(column, given, true)), given.baseline);
    EXPECT_FALSE(lines.Above(column, std::nullopt, true).lineAbove);
}
} // namespace
} // namespace trazeq
