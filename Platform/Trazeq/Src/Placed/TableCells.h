// A table's cells in its grid as a word processor writes them: one cell of each row for every cell of the page, the
// columns it spans, its width and where it stands, and which of the rows it covers holds its content. Plain values in
// and out, no store and no XML.
#pragma once

#include "Zelto/Zelto.h"

#include <functional>
#include <vector>

namespace trazeq
{

// A table's grid as the page has it: its rows' heights and its columns' widths, in twips.
struct TableGrid
{
    std::vector<int32_t> heights;
    std::vector<int32_t> widths;
};

// The cell that stands at a grid position and the rows and columns it covers; a position without a cell (a null
// id) covers itself alone.
struct GridCell
{
    _ZS_OBJID id{};
    _ZS_RANGE rows{};
    _ZS_RANGE cols{};
};

// A cell merged down over several rows is written in each of them: the first row starts the merge and holds the
// cell's content, the rows below continue it.
enum class RowMerge
{
    None,
    Starts,
    Continues,
};

// A cell as one row writes it: the cell (null where none stands), the rows it covers and the columns it spans from
// its position on, kept inside the grid; its width over those columns, its merge down, the top of its row on the page
// and the height of the rows it covers from the first, in twips.
struct PlacedCell
{
    _ZS_OBJID id{};
    _ZS_RANGE rows{};
    _ZS_RANGE cols{};
    int64_t width = 0;
    RowMerge merge = RowMerge::None;
    int32_t top = 0;
    int32_t height = 0;

    bool HoldsContent() const { return merge != RowMerge::Continues; }
};

// The cell at a grid position, given by row and column.
using CellAtPosition = std::function<GridCell(int32_t row, int32_t column)>;

// Lays each row of the grid out from its first column, the table's top at `top` on the page: each cell spans the
// columns it covers from where the row meets it, and the row goes on at the next column after them.
std::vector<std::vector<PlacedCell>> PlaceCells(const TableGrid& grid, int32_t top, const CellAtPosition& cellAt);

} // namespace trazeq
