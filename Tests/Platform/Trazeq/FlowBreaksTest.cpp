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
} // namespace
} // namespace trazeq
