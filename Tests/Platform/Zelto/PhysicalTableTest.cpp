// The table of a table zone: its grid, single and merged cells, and the lines of the grid's edges.
#include "PhysicalFixture.h"

namespace
{

// Gives each test a page with one zone and an empty-handed table in it, plus helpers that set the
// grid and turn it into a short string for comparison.
class PhysicalTableTest : public PhysicalPageTest
{
protected:
    void SetUp() override
    {
        // The base must run first, because it provides the page the zone is added to.
        PhysicalPageTest::SetUp();
        m_zone = L_PPGAddPZone(m_page);
        m_table = L_PZAddPTable(m_zone);
        ASSERT_FALSE(IsNullId(m_table));
    }

    // The numbers of rows and columns come from the lengths of the lists, so an empty list asks
    // for 0. A failed ASSERT leaves only this helper; the calling test goes on.
    void Grid(std::vector<int32_t> heights, std::vector<int32_t> widths)
    {
        ASSERT_EQ(L_PTSetRows(m_table, static_cast<int32_t>(heights.size()), heights.data()), ZE_OK);
        ASSERT_EQ(L_PTSetCols(m_table, static_cast<int32_t>(widths.size()), widths.data()), ZE_OK);
    }

    _ZS_OBJID Cell(int32_t row, int32_t col, bool onlyTopLeft = false) const
    {
        // The cell starts as a non-null id, so a null answer for a covered position must come from
        // the getter.
        _ZS_OBJID cell{1, 1, 1};
        EXPECT_EQ((onlyTopLeft ? L_PTGetPCellInGrid : L_PTGetPCell)(m_table, row, col, &cell), ZE_OK);
        return cell;
    }

    // The grid as letters: one letter a position, equal letters for one cell, '.' for positions not reported.
    std::string Layout(bool onlyTopLeft) const
    {
        int32_t rows = 0, cols = 0;
        EXPECT_EQ(L_PTGetRowColNumber(m_table, &rows, &cols), ZE_OK);
        // A letter is the cell's place in the order of first sight, going row by row. The string
        // thus shows the layout without depending on ids: a 2 by 2 grid with its left column
        // merged gives "ab/ac/".
        std::vector<_ZS_OBJID> seen;
        std::string out;
        for (int32_t row = 0; row < rows; ++row)
        {
            for (int32_t col = 0; col < cols; ++col)
            {
                const _ZS_OBJID cell = Cell(row, col, onlyTopLeft);
                if (IsNullId(cell))
                {
                    out += '.';
                    continue;
                }
                auto at = std::find(seen.begin(), seen.end(), cell);
                if (at == seen.end())
                    at = seen.insert(seen.end(), cell);
                out += static_cast<char>('a' + (at - seen.begin()));
            }
            out += '/';
        }
        return out;
    }

    _ZS_OBJID m_zone{};
    _ZS_OBJID m_table{};
};

const _ZS_LINEATTR SOLID{L_LS_SOLID, 20, 0};
const _ZS_LINEATTR DOTTED{L_LS_DOTTED, 10, 0xFF};
// The all-zero line equals what an edge reads as when no line was ever set on it.
const _ZS_LINEATTR NONE{};

} // namespace

TEST_F(PhysicalTableTest, RowsAndColumnsLayOutSingleCells)
{
    Grid({100, 200}, {300, 400, 500});
    EXPECT_EQ(Layout(false), "abc/def/");
    int32_t count = 0;
    int32_t* heights = nullptr;
    ASSERT_EQ(L_PTGetRows(m_table, &count, &heights), ZE_OK);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(heights[1], 200);

    _ZS_RANGE rows{}, cols{};
    // Cell ranges include both ends, unlike letter ranges: a single cell in row 1 reads {1, 1},
    // not {1, 2}.
    ASSERT_EQ(L_PCGetRowRange(Cell(1, 2), &rows), ZE_OK);
    ASSERT_EQ(L_PCGetColRange(Cell(1, 2), &cols), ZE_OK);
    EXPECT_EQ(rows, (_ZS_RANGE{1, 1}));
    EXPECT_EQ(cols, (_ZS_RANGE{2, 2}));
    EXPECT_EQ(ZeltoOpenCount(Cell(0, 0)), 0) << "getting a cell does not open it";

    _ZS_OBJID outside{};
    // With two rows, index 2 is the first one outside the grid.
    EXPECT_EQ(L_PTGetPCell(m_table, 2, 0, &outside), ZE_OUT_OF_RANGE);
    EXPECT_EQ(L_PTGetPCellInGrid(m_table, 0, -1, &outside), ZE_OUT_OF_RANGE);
}

TEST_F(PhysicalTableTest, MergedCellIsReportedOnceAtItsTopLeft)
{
    Grid({100, 100, 100}, {100, 100, 100});
    // Both ids are taken before the merge, as afterwards position (2, 2) answers with the merged
    // cell.
    const _ZS_OBJID topLeft = Cell(1, 1);
    const _ZS_OBJID swallowed = Cell(2, 2);
    // The arguments are first and last row, then first and last column, all inclusive, so this
    // joins four positions.
    const _ZS_OBJID merged = L_PTMergeCells(m_table, 1, 2, 1, 2);
    EXPECT_EQ(merged, topLeft) << "the cell at the top left stays";
    EXPECT_EQ(ZeltoOpenCount(merged), 1) << "a merge leaves the cell open";
    L_PCClosePCell(merged);
    EXPECT_EQ(L_GetObjType(swallowed), L_OT_NONE);
    EXPECT_EQ(Layout(false), "abc/dee/fee/");
    // Only position (1, 1) reports the merged cell here; its other three positions give a null id,
    // with success.
    EXPECT_EQ(Layout(true), "abc/de./f../");

    // Cutting the merged cell is refused and changes nothing; a rectangle around it is fine.
    EXPECT_TRUE(IsNullId(L_PTMergeCells(m_table, 0, 1, 1, 1)));
    EXPECT_TRUE(IsNullId(L_PTMergeCells(m_table, 0, 3, 0, 0))) << "outside the grid";
    EXPECT_TRUE(IsNullId(L_PTMergeCells(m_table, 1, 0, 0, 0))) << "low above high";
    EXPECT_EQ(Layout(false), "abc/dee/fee/");
    // Columns 1 and 2 over all three rows contain the merged cell completely, so it can be taken
    // into the larger one.
    L_PCClosePCell(L_PTMergeCells(m_table, 0, 2, 1, 2));
    EXPECT_EQ(Layout(false), "abb/cbb/dbb/");
}

TEST_F(PhysicalTableTest, SameCountsKeepCellsAndMergesNewCountsStartAfresh)
{
    Grid({100, 100}, {100, 100});
    L_PCClosePCell(L_PTMergeCells(m_table, 0, 1, 0, 0));
    const _ZS_OBJID kept = Cell(0, 0);
    // Only sizes change, the counts stay 2 and 2, so the merged cell keeps its id and extent.
    Grid({150, 150}, {120, 130});
    EXPECT_EQ(Cell(0, 0), kept);
    EXPECT_EQ(Layout(false), "ab/ac/");

    // A third row changes the row count: the merge is dropped, all six positions get single cells
    // and the old id dies.
    Grid({100, 100, 100}, {100, 100});
    EXPECT_EQ(Layout(false), "ab/cd/ef/");
    EXPECT_EQ(L_GetObjType(kept), L_OT_NONE);

    Grid({}, {100, 100});
    EXPECT_EQ(Layout(false), "") << "0 rows is legal";
    EXPECT_EQ(L_PTSetRows(m_table, -1, nullptr), ZE_BAD_ARGUMENT);
    EXPECT_EQ(L_PTSetRows(m_table, 2, nullptr), ZE_BAD_ARGUMENT);
}

// Neighbours share the edge between them, so the later write wins for both.
TEST_F(PhysicalTableTest, BordersBelongToTheGridsEdges)
{
    Grid({100, 100}, {100, 100});
    // The ranges are rows, then columns, both inclusive.
    ASSERT_EQ(L_PTSetBorderStyle(m_table, {0, 0}, {0, 0}, {SOLID, SOLID, SOLID, SOLID, NONE, NONE}), ZE_OK);
    // The third line is the left edge. For position (0, 1) that is the same edge as the right one
    // of (0, 0), so DOTTED replaces the SOLID written before.
    ASSERT_EQ(L_PTSetBorderStyle(m_table, {0, 0}, {1, 1}, {NONE, NONE, DOTTED, NONE, NONE, NONE}), ZE_OK);
    _ZS_BORDER left{}, right{}, below{};
    ASSERT_EQ(L_PTGetBorderStyle(m_table, 0, 0, &left), ZE_OK);
    ASSERT_EQ(L_PTGetBorderStyle(m_table, 0, 1, &right), ZE_OK);
    ASSERT_EQ(L_PTGetBorderStyle(m_table, 1, 0, &below), ZE_OK);
    EXPECT_EQ(left.right, DOTTED);
    EXPECT_EQ(right.left, DOTTED);
    EXPECT_EQ(left.bottom, SOLID);
    EXPECT_EQ(below.top, SOLID);
    EXPECT_EQ(below.bottom, NONE);

    // A block of positions: outer edges from the first four lines, edges inside from the last two.
    ASSERT_EQ(L_PTSetBorderStyle(m_table, {0, 1}, {0, 1}, {SOLID, SOLID, SOLID, SOLID, DOTTED, NONE}), ZE_OK);
    ASSERT_EQ(L_PTGetBorderStyle(m_table, 1, 1, &below), ZE_OK);
    EXPECT_EQ(below.top, DOTTED);
    EXPECT_EQ(below.left, NONE);
    EXPECT_EQ(below.bottom, SOLID);
    EXPECT_EQ(L_PTSetBorderStyle(m_table, {0, 2}, {0, 0}, {}), ZE_OUT_OF_RANGE);
}

TEST_F(PhysicalTableTest, ZoneHoldsOneTableAndCellsKeepTheirValues)
{
    Grid({100}, {100});
    const _ZS_OBJID cell = Cell(0, 0);
    ASSERT_EQ(L_PCSetBackgroundColor(cell, 0xFF), ZE_OK);
    std::vector<_ZS_RECT> rects{{1, 2, 3, 4}};
    ASSERT_EQ(L_PCSetShape(cell, ShapeOf(rects)), ZE_OK);
    _ZS_SHAPE shape{};
    ASSERT_EQ(L_PCGetShape(cell, &shape), ZE_OK);
    ASSERT_EQ(shape.numberOfRects, 1);
    EXPECT_EQ(shape.rects[0], (_ZS_RECT{1, 2, 3, 4}));
    uint32_t color = 0;
    ASSERT_EQ(L_PCGetBackgroundColor(cell, &color), ZE_OK);
    EXPECT_EQ(color, 0xFFu);

    _ZS_OBJID id{};
    ASSERT_EQ(L_PZGetPTableId(m_zone, &id), ZE_OK);
    EXPECT_EQ(id, m_table);
    // The zone's link moves to the new table, while the old table dies together with its cells.
    const _ZS_OBJID second = L_PZAddPTable(m_zone);
    ASSERT_EQ(L_PZGetPTableId(m_zone, &id), ZE_OK);
    EXPECT_EQ(id, second) << "a new table replaces the zone's table";
    EXPECT_EQ(L_GetObjType(m_table), L_OT_NONE);
    EXPECT_EQ(L_GetObjType(cell), L_OT_NONE);
    // Deleting the table also clears the link, so the zone then reports a null id with success.
    ASSERT_EQ(L_PTDeletePTable(second), ZE_OK);
    ASSERT_EQ(L_PZGetPTableId(m_zone, &id), ZE_OK);
    EXPECT_TRUE(IsNullId(id));
}
