// A table's cells in its grid, on a table of numbers: which row holds a merged cell's content, the columns each
// cell spans and where each row stands on the page.
#include "Placed/TableCells.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace trazeq
{
namespace
{
constexpr int32_t TABLE_TOP = 2000;

// The cells of a table by name, each with the rows and columns it covers.
struct Model
{
    std::map<char, std::pair<_ZS_RANGE, _ZS_RANGE>> cells;

    GridCell At(int32_t row, int32_t column) const
    {
        for (const auto& [name, covers] : cells)
        {
            const auto& [rows, cols] = covers;
            if (rows.low <= row && row <= rows.high && cols.low <= column && column <= cols.high)
                return {.id = {1, 1, static_cast<uint32_t>(name)}, .rows = rows, .cols = cols};
        }
        return {};
    }
};

// Each row as a line: its top, then each cell's name (- where none stands), the columns it spans, its width and,
// for a merged cell, whether the row starts it and holds its content over the height of the rows it covers, or
// continues it.
std::string Outline(const std::vector<std::vector<PlacedCell>>& rows)
{
    std::string text;
    for (const std::vector<PlacedCell>& row : rows)
    {
        text += "\nat " + std::to_string(row.empty() ? 0 : row.front().top) + ":";
        for (const PlacedCell& cell : row)
        {
            text += std::string(" ") + (IsNullId(cell.id) ? '-' : static_cast<char>(cell.id.localId));
            text += " " + std::to_string(cell.cols.low) + "-" + std::to_string(cell.cols.high) + " " +
                    std::to_string(cell.width);
            if (cell.merge == RowMerge::Starts)
                text += " holds " + std::to_string(cell.height) + " high";
            else if (cell.merge == RowMerge::Continues)
                text += " continues";
            text += ";";
        }
    }
    return text;
}

// A cell merged down keeps its content in its first row, which gives its last paragraph the height of every row it
// covers; the rows below continue it empty. A cell across columns is one cell as wide as they are, and one whose
// columns reach past the grid stops at its last column.
TEST(TableCells, AMergedCellHoldsItsContentInItsFirstRow)
{
    const TableGrid grid{.heights = {400, 300, 500}, .widths = {1000, 1500, 2000}};
    const Model model{
        .cells = {{'A', {{0, 1}, {0, 0}}}, {'B', {{0, 0}, {1, 2}}}, {'C', {{1, 1}, {2, 5}}}, {'D', {{2, 2}, {0, 2}}}}};
    const auto placed = PlaceCells(grid, TABLE_TOP, [&](int32_t row, int32_t column) { return model.At(row, column); });
    EXPECT_EQ(Outline(placed), R"(
at 2000: A 0-0 1000 holds 700 high; B 1-2 3500;
at 2400: A 0-0 1000 continues; - 1-1 1500; C 2-2 2000;
at 2700: D 0-2 4500;)");
    EXPECT_TRUE(placed[0][0].HoldsContent());
    EXPECT_FALSE(placed[1][0].HoldsContent());
}

// A row that the page gives no height (or a negative one) moves the rows below it by nothing, and a cell that
// reaches below the grid holds the height of the rows there are.
TEST(TableCells, RowsStandOneBelowAnotherByTheirHeights)
{
    const TableGrid grid{.heights = {400, -100, 0, 300}, .widths = {1000}};
    const Model model{.cells = {{'A', {{2, 6}, {0, 0}}}}};
    const auto placed = PlaceCells(grid, TABLE_TOP, [&](int32_t row, int32_t column) { return model.At(row, column); });
    EXPECT_EQ(Outline(placed), R"(
at 2000: - 0-0 1000;
at 2400: - 0-0 1000;
at 2400: A 0-0 1000 holds 300 high;
at 2400: A 0-0 1000 continues;)");
}
} // namespace
} // namespace trazeq
