// Columns cut from a set of boxes for the multi-column join: a box joins the column while it starts no further right
// than the box before it ends, and a column whose boxes overlap top to bottom means no columns at all.
#include "Formatter/RTPageFormatter/RTLookups.h"
#include "Formatter/RTPageFormatter/RTPageFormatter.h"
#include "Vima/Core/VimaFactory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

VimaPtr Box(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    VimaPtr node = VimaFactory::Create(VN_LAREA);
    node->m_shape.SetRect(left, top, right, bottom);
    return node;
}

// "begin-end: top top | ..." for each column, left to right.
std::string Columns(std::list<VimaPtr> nodes)
{
    std::list<ColumnInfo> columns;
    CRTPageFormatter::BuildColumnRanges(nodes, columns);
    std::ostringstream out;
    for (const ColumnInfo& column : columns)
    {
        out << column.m_beginPos << '-' << column.m_endPos << ':';
        for (const VimaPtr& node : column.m_nodes)
            out << ' ' << node->m_shape.GetBoundingRect().top;
        out << (&column == &columns.back() ? "" : " | ");
    }
    return out.str();
}

} // namespace

TEST(ColumnRanges, BoxesFallIntoColumnsByTheirLeftEdgesOrIntoNone)
{
    struct Case
    {
        const char* what;
        std::list<VimaPtr> boxes;
        const char* columns;
    };
    const std::vector<Case> cases{
        {"nothing", {}, ""},
        {"one box", {Box(100, 0, 300, 50)}, "100-300: 0"},
        {"side by side, listed right first", {Box(400, 0, 600, 50), Box(100, 0, 300, 50)}, "100-300: 0 | 400-600: 0"},
        {"stacked, listed bottom first", {Box(100, 60, 300, 90), Box(120, 0, 250, 50)}, "100-300: 0 60"},
        {"touching top to bottom", {Box(100, 0, 300, 50), Box(100, 50, 300, 90)}, "100-300: 0 50"},
        {"overlapping both ways", {Box(100, 0, 300, 50), Box(200, 40, 400, 90)}, ""},
        // C overlaps A but starts beyond the right edge of B, the box before it.
        {"chained by the box before",
         {Box(100, 0, 500, 40), Box(150, 50, 250, 90), Box(300, 100, 400, 140)},
         "100-500: 0 50 | 300-400: 100"},
        {"the topmost box is the widest", {Box(100, 0, 900, 40), Box(100, 50, 300, 90)}, "100-900: 0 50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Columns(c.boxes), c.columns) << c.what;
}
