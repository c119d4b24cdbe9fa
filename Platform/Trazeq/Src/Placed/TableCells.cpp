/*
 * Turns a grid and a position lookup into rows of placed cells. The row loop asks for the cell at
 * a column, trims its span to the grid and jumps past it, while the helpers work out width, height
 * and merge state from the cell's ranges. No state passes between rows except the running top.
 */
#include "Placed/TableCells.h"

#include <algorithm>

namespace trazeq
{
namespace
{
// The columns the cell met at `column` spans from there on, kept inside the grid's `count` columns.
_ZS_RANGE SpannedColumns(const _ZS_RANGE& covered, int32_t column, int32_t count)
{
    const int32_t last = count - 1;
    // With 4 columns, a cell covering 1 to 5 and met at column 2 gives 2 to 3. The result spans at
    // least one column, which keeps the caller's loop moving.
    const int32_t low = std::min(std::max(covered.low, column), last);
    return {low, std::clamp(covered.high, low, last)};
}

int64_t WidthOver(const TableGrid& grid, const _ZS_RANGE& cols)
{
    int64_t width = 0;
    for (int32_t k = cols.low; k <= cols.high; ++k)
        width += grid.widths[k];
    return width;
}

// The height of the rows a cell covers within the grid, in twips.
int32_t HeightOver(const TableGrid& grid, const _ZS_RANGE& rows)
{
    int32_t height = 0;
    const auto count = static_cast<int32_t>(grid.heights.size());
    // Rows outside the grid add nothing, and a negative height counts as zero, as it does in the
    // running row top.
    for (int32_t r = std::max(0, rows.low); r <= rows.high && r < count; ++r)
        height += std::max(0, grid.heights[r]);
    return height;
}

RowMerge MergeIn(const _ZS_RANGE& rows, int32_t row)
{
    if (rows.low < row)
        return RowMerge::Continues;
    return rows.high > row ? RowMerge::Starts : RowMerge::None;
}
} // namespace

std::vector<std::vector<PlacedCell>> PlaceCells(const TableGrid& grid, int32_t top, const CellAtPosition& cellAt)
{
    const auto rows = static_cast<int32_t>(grid.heights.size());
    const auto cols = static_cast<int32_t>(grid.widths.size());
    std::vector<std::vector<PlacedCell>> placed(rows);
    if (cols == 0)
        return placed;
    int32_t rowTop = top;
    for (int32_t r = 0; r < rows; rowTop += std::max(0, grid.heights[r]), ++r)
    {
        placed[r].reserve(cols);
        for (int32_t c = 0; c < cols;)
        {
            GridCell cell = cellAt(r, c);
            // A null cell's own ranges are dropped, so the row moves on by exactly one column.
            if (IsNullId(cell.id))
                cell = {.rows = {r, r}, .cols = {c, c}};
            const _ZS_RANGE spanned = SpannedColumns(cell.cols, c, cols);
            // Top belongs to this row but height to the whole cell: rows of 200 and 300 from 1000
            // give a cell over both the second entry top 1300, height 500.
            placed[r].push_back({.id = cell.id,
                                 .rows = cell.rows,
                                 .cols = spanned,
                                 .width = WidthOver(grid, spanned),
                                 .merge = MergeIn(cell.rows, r),
                                 .top = rowTop,
                                 .height = HeightOver(grid, cell.rows)});
            c = spanned.high + 1;
        }
    }
    return placed;
}

} // namespace trazeq
