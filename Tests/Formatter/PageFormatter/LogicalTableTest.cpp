// Logical tables built from physical ones: cells, spans, the grid's slots and what happens to spans outside it.
#include "Formatter/PageFormatter/LogicalTable.h"
#include "Vima/Logical/VimaLArea.h"
#include "Vima/Logical/VimaLCell.h"
#include "Vima/Logical/VimaLPara.h"
#include "Vima/Logical/VimaLTable.h"
#include "Vima/Physical/VimaPTable.h"

#include <gtest/gtest.h>

namespace
{
// Rows and columns are inclusive ranges, so {0, 1} covers two columns. The cell's first row and
// column are set from the low ends, which keeps both records of its place in agreement. The cell
// is returned so that a test can hang content under it.
VimaPtr AddCell(const VimaPtr& table, _ZS_RANGE rows, _ZS_RANGE cols)
{
    const VimaPtr cell(new VimaPCell(VimaPtr()));
    auto& c = static_cast<VimaPCell&>(*cell);
    c.m_rowRange = rows;
    c.m_colRange = cols;
    c.m_firstRow = rows.low;
    c.m_firstCol = cols.low;
    table->AddChild(cell);
    return cell;
}

// The cast is unchecked, so the node has to be a logical cell.
const VimaLCell& Cell(const VimaPtr& node)
{
    return static_cast<const VimaLCell&>(*node);
}
} // namespace

TEST(LogicalTable, ASpanningHeaderFillsItsSlotsAndASpanOutsideTheGridIsClippedKeepingItsText)
{
    const VimaPtr area(new VimaLArea(VimaPtr()));
    // The area starts with a paragraph, so the test also shows that the table is appended behind
    // existing content: two children, the table last.
    area->CreateChild(VN_LPARA, L_NULL_ID);
    const VimaPtr physical(new VimaPTable(VimaPtr()));
    auto& grid = static_cast<VimaPTable&>(*physical).m_grid;
    grid.m_rows = 2;
    grid.m_cols = 2;
    grid.m_rowHeights = {240, 240};
    grid.m_colWidths = {1440, 720};
    AddCell(physical, {0, 0}, {0, 1}); // the header over both columns
    AddCell(physical, {1, 1}, {0, 0});
    // Of rows 1 to 4 and columns 1 to 6, a grid of two by two holds only slot (1, 1), so both
    // ranges have to shrink to 1..1.
    const VimaPtr stray = AddCell(physical, {1, 4}, {1, 6});
    const VimaPtr strayText(new VimaLPara(VimaPtr()));
    stray->AddChild(strayText);

    BuildLogTable(physical, area);

    ASSERT_EQ(area->Children().size(), 2u);
    const VimaPtr table = area->Children().back();
    ASSERT_EQ(table->GetType(), VN_LTABLE);
    const auto& logical = static_cast<const VimaLTable&>(*table);
    ASSERT_EQ(table->Children().size(), 3u);
    EXPECT_EQ(logical.m_grid.m_colWidths, (std::vector<int32_t>{1440, 720}));
    const VimaPtr header = table->Children().front();
    // Both slots are compared by node address: a spanning cell is one node entered in each slot it
    // covers, not one copy per slot.
    EXPECT_EQ(logical.m_grid.CellAt(0, 0).Get(), header.Get());
    EXPECT_EQ(logical.m_grid.CellAt(0, 1).Get(), header.Get());

    const VimaPtr clipped = table->Children().back();
    EXPECT_EQ(logical.m_grid.CellAt(1, 1).Get(), clipped.Get());
    EXPECT_EQ(Cell(clipped).m_rowRange.low, 1);
    EXPECT_EQ(Cell(clipped).m_rowRange.high, 1);
    EXPECT_EQ(Cell(clipped).m_colRange.low, 1);
    EXPECT_EQ(Cell(clipped).m_colRange.high, 1);
    ASSERT_EQ(clipped->Children().size(), 1u) << "the clipped cell keeps its text";
    // The very same paragraph node is expected under the logical cell, not a copy of it.
    EXPECT_EQ(clipped->Children().front().Get(), strayText.Get());
    EXPECT_EQ(logical.m_pTables.size(), 1u);
    area->ReleaseTree();
    physical->ReleaseTree();
}

TEST(LogicalTable, ANullOrForeignTableBuildsNothing)
{
    const VimaPtr area(new VimaLArea(VimaPtr()));
    BuildLogTable(VimaPtr(), area);
    // Here the pointer is valid but the node is an area, so the type has to be checked before
    // anything is read as a table.
    BuildLogTable(VimaPtr(new VimaLArea(VimaPtr())), area);
    EXPECT_TRUE(area->Children().empty());
}
