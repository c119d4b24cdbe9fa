// Where a page's flow starts a section or breaks to the next column, on a page of numbers.
#include "Placed/FlowBreaks.h"

#include <gtest/gtest.h>

namespace trazeq
{
namespace
{
_ZS_OBJID Id(uint32_t n)
{
    return {1, 1, n};
}

// A heading across the page, two columns of a multi-column, the text below them across the page again, and a
// second multi-column whose first column holds two objects.
TEST(FlowBreaks, ColumnsStartASectionAndEachColumnBreaksToTheNext)
{
    const _ZS_OBJID none{};
    struct Object
    {
        const char* what;
        _ZS_OBJID columns;
        _ZS_OBJID column;
        FlowBreak expected;
    };
    const Object page[] = {
        {"the heading", none, none, FlowBreak::PageStart},
        {"the first column", Id(10), Id(11), FlowBreak::NewSection},
        {"more of the first column", Id(10), Id(11), FlowBreak::Flows},
        {"the second column", Id(10), Id(12), FlowBreak::NextColumn},
        {"the text below the columns", none, none, FlowBreak::NewSection},
        {"more text below them", none, none, FlowBreak::Flows},
        {"another multi-column", Id(20), Id(21), FlowBreak::NewSection},
        {"its second column", Id(20), Id(22), FlowBreak::NextColumn},
    };
    FlowBreaks breaks;
    for (const Object& object : page)
    {
        EXPECT_EQ(breaks.Before(object.columns, object.column), object.expected) << object.what;
        breaks.Enter(object.columns, object.column);
        EXPECT_TRUE(breaks.Columns() == object.columns) << object.what;
    }
    // A page that opens in columns starts in them.
    EXPECT_EQ(FlowBreaks().Before(Id(10), Id(11)), FlowBreak::PageStart);
}

// A multi-column of a single column is no section of its own: the text above it, its column and the text below
// flow on in the page's one column, where one of two columns starts a section.
TEST(FlowBreaks, AMultiColumnOfASingleColumnFlowsOnInThePagesOneColumn)
{
    struct Object
    {
        const char* what;
        _ZS_OBJID multiColumn;
        _ZS_OBJID column;
        int count; // the multi-column's columns
        FlowBreak expected;
    };
    const _ZS_OBJID none{};
    const Object page[] = {
        {"the text across the page", none, none, 0, FlowBreak::PageStart},
        {"a multi-column of one column", Id(10), Id(11), 1, FlowBreak::Flows},
        {"the text below it", none, none, 0, FlowBreak::Flows},
        {"a multi-column of two", Id(20), Id(21), 2, FlowBreak::NewSection},
        {"its second column", Id(20), Id(22), 2, FlowBreak::NextColumn},
        {"another of one column", Id(30), Id(31), 1, FlowBreak::NewSection},
    };
    FlowBreaks breaks;
    for (const Object& object : page)
    {
        const FlowColumn flows = FlowColumnOf(object.multiColumn, object.column, object.count);
        EXPECT_EQ(IsNullId(flows.column), object.count <= 1) << object.what << ": in the page's text width";
        EXPECT_EQ(breaks.Before(flows.columns, flows.column), object.expected) << object.what;
        breaks.Enter(flows.columns, flows.column);
    }
}

// A section's properties go with its last paragraph. One that ends in a table closes with a paragraph of its own,
// too low to add a line; a paragraph below the table, or one written after it at the foot of the flow, ends it
// instead.
TEST(FlowBreaks, ASectionEndsAtItsLastParagraphOrAPointHighCloserBelowATable)
{
    constexpr int32_t POINT = 20;
    SectionEnds ends;
    ends.Table();
    EXPECT_GT(ends.Closer(), 0) << "a page that opens with a table";
    EXPECT_LE(ends.Closer(), POINT);
    ends.Paragraph(1); // the closer, at step 1 below the table at step 0
    EXPECT_EQ(ends.End(), 1U);
    EXPECT_EQ(ends.First(), 1U) << "the page's first paragraph is the closer";

    ends.Paragraph(2);
    ends.Table();
    ends.Paragraph(4);
    EXPECT_EQ(ends.Closer(), 0) << "a paragraph below the table";
    ends.Paragraph(6); // written at the foot of the flow, after the side areas below it
    EXPECT_EQ(ends.End(), 6U);
    EXPECT_EQ(ends.EndedAt(), 6U);
    EXPECT_EQ(ends.First(), 1U);
    EXPECT_EQ(ends.Last(), std::nullopt) << "the next section holds nothing yet";

    ends.Paragraph(7);
    ends.Table();
    EXPECT_EQ(ends.Last(), std::nullopt);
    EXPECT_GT(ends.Closer(), 0) << "a section that ends in a table";
}
} // namespace
} // namespace trazeq
