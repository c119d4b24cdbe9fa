// Logical tables: the grid that SetRows and SetCols lay out, merges, edges shared by neighbours, cell walks.
#include "LogicalFixture.h"

#include "Zelto/ZeltoTesting.h"

namespace
{

using Ids = std::vector<_ZS_OBJID>;

class LogicalTableTest : public LogicalPageTest
{
protected:
    void SetUp() override
    {
        LogicalPageTest::SetUp();
        m_table = L_LAAddLTable(L_LPGAddLArea(m_page));
        ASSERT_FALSE(IsNullId(m_table));
    }

    void Grid(int32_t rows, int32_t cols) const
    {
        const std::vector<int32_t> heights(size_t(rows), 300);
        const std::vector<int32_t> widths(size_t(cols), 1000);
        ASSERT_EQ(L_LTSetRows(m_table, rows, heights.data()), ZE_OK);
        ASSERT_EQ(L_LTSetCols(m_table, cols, widths.data()), ZE_OK);
    }

    _ZS_OBJID Cell(int32_t row, int32_t col, bool inGrid = false) const
    {
        _ZS_OBJID cell{};
        EXPECT_EQ(inGrid ? L_LTGetLCellInGrid(m_table, row, col, &cell) : L_LTGetLCell(m_table, row, col, &cell),
                  ZE_OK);
        return cell;
    }

    // The grid as the cell ids reported at each position, row after row.
    Ids Reported() const
    {
        int32_t rows = 0;
        int32_t cols = 0;
        EXPECT_EQ(L_LTGetRowColNumber(m_table, &rows, &cols), ZE_OK);
        Ids ids;
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < cols; ++c)
                ids.push_back(Cell(r, c, true));
        return ids;
    }

    Ids Walked() const
    {
        EXPECT_EQ(L_LTInitLCellIterator(m_table), ZE_OK);
        return Walk([&](_ZS_OBJID* id) { return L_LTNextLCell(m_table, id); });
    }

    _ZS_OBJID m_table{};
};

constexpr _ZS_LINEATTR SOLID{L_LS_SOLID, 20, 0};
constexpr _ZS_LINEATTR DOTTED{L_LS_DOTTED, 10, 0};
constexpr _ZS_LINEATTR UNDRAWN{};

TEST_F(LogicalTableTest, SetRowsAndColsLayOutSingleCellsThatRepeatedCountsKeep)
{
    int32_t rows = -1;
    int32_t cols = -1;
    ASSERT_EQ(L_LTGetRowColNumber(m_table, &rows, &cols), ZE_OK);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(Walked().empty());

    Grid(2, 3);
    const Ids cells = Walked();
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(Reported(), cells);
    _ZS_RANGE range{};
    ASSERT_EQ(L_LCGetRowRange(cells[5], &range), ZE_OK);
    EXPECT_EQ(range, (_ZS_RANGE{1, 1}));
    ASSERT_EQ(L_LCGetColRange(cells[5], &range), ZE_OK);
    EXPECT_EQ(range, (_ZS_RANGE{2, 2}));
    EXPECT_EQ(ZeltoOpenCount(cells[0]), 0); // get-cell calls leave cells closed

    const std::vector<int32_t> taller{500, 600};
    ASSERT_EQ(L_LTSetRows(m_table, 2, taller.data()), ZE_OK);
    EXPECT_EQ(Walked(), cells);
    int32_t* heights = nullptr;
    ASSERT_EQ(L_LTGetRows(m_table, &rows, &heights), ZE_OK);
    ASSERT_EQ(rows, 2);
    EXPECT_EQ(heights[1], 600);

    _ZS_OBJID none{};
    EXPECT_EQ(L_LTGetLCell(m_table, 2, 0, &none), ZE_OUT_OF_RANGE);
}

TEST_F(LogicalTableTest, AMergedCellIsReportedOnlyAtItsTopLeftAndTakesTheContentItCovers)
{
    Grid(3, 3);
    const _ZS_OBJID paraA = L_LCAddLPara(Cell(0, 1));
    const _ZS_OBJID paraB = L_LCAddLPara(Cell(1, 2));
    const _ZS_OBJID outside = Cell(2, 2);

    const _ZS_OBJID merged = L_LTMergeLCells(m_table, 0, 1, 1, 2);
    ASSERT_FALSE(IsNullId(merged));
    EXPECT_EQ(ZeltoOpenCount(merged), 1);
    EXPECT_EQ(Cell(1, 2), merged);
    EXPECT_EQ(Cell(0, 1, true), merged);
    EXPECT_TRUE(IsNullId(Cell(0, 2, true)));
    EXPECT_TRUE(IsNullId(Cell(1, 1, true)));
    EXPECT_EQ(Cell(2, 2), outside);
    EXPECT_EQ(Walked().size(), 6u); // 9 positions, 4 of them one cell
    EXPECT_EQ(Walked()[1], merged);

    ASSERT_EQ(L_LCInitLParalikeIterator(merged, nullptr, L_FALSE), ZE_OK);
    EXPECT_EQ(Walk([&](_ZS_OBJID* id) { return L_LCNextLParalikeId(merged, id, nullptr, nullptr); }),
              (Ids{paraA, paraB}));
    _ZS_RANGE rows{};
    _ZS_RANGE cols{};
    ASSERT_EQ(L_LCGetRowRange(merged, &rows), ZE_OK);
    ASSERT_EQ(L_LCGetColRange(merged, &cols), ZE_OK);
    EXPECT_EQ(rows, (_ZS_RANGE{0, 1}));
    EXPECT_EQ(cols, (_ZS_RANGE{1, 2}));

    // A block that cuts the merged cell, or leaves the grid, is refused; the grid stays as it was.
    EXPECT_TRUE(IsNullId(L_LTMergeLCells(m_table, 1, 2, 2, 2)));
    EXPECT_TRUE(IsNullId(L_LTMergeLCells(m_table, 0, 3, 0, 0)));
    EXPECT_TRUE(IsNullId(L_LTMergeLCells(m_table, 1, 0, 0, 0)));
    EXPECT_EQ(Cell(2, 2), outside);

    // The same counts again keep the merge.
    Grid(3, 3);
    EXPECT_EQ(Cell(0, 1, true), merged);
}

TEST_F(LogicalTableTest, ChangedCountsKeepTheCellsThatStillFit)
{
    Grid(2, 2);
    const _ZS_OBJID merged = L_LTMergeLCells(m_table, 0, 1, 0, 0);
    const _ZS_OBJID right = Cell(1, 1);
    Grid(3, 1);
    EXPECT_EQ(Cell(0, 0), merged);
    EXPECT_EQ(L_GetObjType(right), L_OT_NONE);
    EXPECT_EQ(Walked().size(), 2u);
    Grid(0, 1);
    EXPECT_TRUE(Walked().empty());
    EXPECT_EQ(L_GetObjType(merged), L_OT_NONE);
}

TEST_F(LogicalTableTest, NeighboursShareTheEdgeBetweenThem)
{
    Grid(2, 2);
    _ZS_BORDER border{};
    ASSERT_EQ(L_LTGetBorderStyle(m_table, 0, 0, &border), ZE_OK);
    EXPECT_EQ(border, (_ZS_BORDER{UNDRAWN, UNDRAWN, UNDRAWN, UNDRAWN}));

    // One cell's right line is its neighbour's left line; its bottom line the top line of the cell below.
    _ZS_TABLELINES lines{SOLID, DOTTED, SOLID, DOTTED, UNDRAWN, UNDRAWN};
    ASSERT_EQ(L_LTSetBorderStyle(m_table, {0, 0}, {0, 0}, lines), ZE_OK);
    ASSERT_EQ(L_LTGetBorderStyle(m_table, 0, 1, &border), ZE_OK);
    EXPECT_EQ(border.left, DOTTED);
    ASSERT_EQ(L_LTGetBorderStyle(m_table, 1, 0, &border), ZE_OK);
    EXPECT_EQ(border.top, DOTTED);

    // A block sets its outer edges and the lines inside it.
    lines = {SOLID, SOLID, SOLID, SOLID, DOTTED, UNDRAWN};
    ASSERT_EQ(L_LTSetBorderStyle(m_table, {0, 1}, {0, 1}, lines), ZE_OK);
    ASSERT_EQ(L_LTGetBorderStyle(m_table, 1, 1, &border), ZE_OK);
    EXPECT_EQ(border, (_ZS_BORDER{DOTTED, SOLID, UNDRAWN, SOLID}));

    EXPECT_EQ(L_LTSetBorderStyle(m_table, {0, 2}, {0, 0}, lines), ZE_OUT_OF_RANGE);
    EXPECT_EQ(L_LTGetBorderStyle(m_table, 2, 0, &border), ZE_OUT_OF_RANGE);
}

TEST_F(LogicalTableTest, PhysicalTableLinksAreListedOnce)
{
    const _ZS_OBJID zone = L_PPGAddPZone(m_physical);
    const _ZS_OBJID physical = L_PZAddPTable(zone);
    ASSERT_FALSE(IsNullId(physical));
    ASSERT_EQ(L_LTAddPTable(m_table, physical), ZE_OK);
    ASSERT_EQ(L_LTAddPTable(m_table, physical), ZE_OK);
    EXPECT_EQ(L_LTAddPTable(m_table, zone), ZE_WRONG_KIND);
    ASSERT_EQ(L_LTInitPTableIterator(m_table, nullptr, L_FALSE), ZE_OK);
    EXPECT_EQ(Walk([&](_ZS_OBJID* id) { return L_LTNextPTable(m_table, id, nullptr); }), (Ids{physical}));
}

// A large grid is laid out, changed and searched in steps that grow with its positions, not with their square:
// each position is found at once, and a change of counts walks the cells once.
TEST_F(LogicalTableTest, ALargeGridTakesStepsInProportionToItsPositions)
{
    constexpr int32_t SIDE = 64;
    constexpr uint64_t POSITIONS = uint64_t{SIDE} * SIDE;
    constexpr uint64_t STEPS_A_POSITION = 32;
    ZeltoFailCall(0);
    Grid(SIDE, SIDE);
    const Ids reported = Reported();
    const _ZS_OBJID merged = L_LTMergeLCells(m_table, 10, 11, 20, 23);
    EXPECT_EQ(Cell(11, 23), merged);
    Grid(SIDE / 2, SIDE);
    Grid(SIDE, SIDE);
    const Ids again = Reported();
    ZeltoStopCounting();
    EXPECT_LE(ZeltoSearchSteps(), STEPS_A_POSITION * POSITIONS);

    // The grid is as a small one is: single cells in grid order, each reported at its own position; the merge and
    // the cells of the upper half kept, the lower half's cells new.
    ASSERT_EQ(reported.size(), POSITIONS);
    const Ids walked = Walked();
    EXPECT_EQ(walked.size(), POSITIONS - 7);
    EXPECT_EQ(again[size_t(10 * SIDE + 20)], merged);
    EXPECT_TRUE(IsNullId(again[size_t(11 * SIDE + 23)]));
    EXPECT_EQ(again[5], reported[5]);
    EXPECT_EQ(L_GetObjType(reported[POSITIONS - 1]), L_OT_NONE);
    Ids topLefts;
    for (const _ZS_OBJID& id : again)
        if (!IsNullId(id))
            topLefts.push_back(id);
    EXPECT_EQ(topLefts, walked);
}

} // namespace
