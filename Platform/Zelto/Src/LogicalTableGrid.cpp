// A logical table's grid: its cells by position and the lines of its edges.
#include "LogicalKinds.h"

#include <algorithm>

namespace Zelto
{
namespace
{

bool Covers(const LCell& cell, int32_t row, int32_t col)
{
    return row >= cell.rows.low && row <= cell.rows.high && col >= cell.cols.low && col <= cell.cols.high;
}

bool Fits(const LCell& cell, int32_t rows, int32_t cols)
{
    return cell.rows.low >= 0 && cell.cols.low >= 0 && cell.rows.high < rows && cell.cols.high < cols;
}

// Edges after a change of counts: each line stays where its row and column still are; new edges are undrawn.
std::vector<_ZS_LINEATTR> ResizedEdges(const std::vector<_ZS_LINEATTR>& old, int32_t oldRows, int32_t oldCols,
                                       int32_t rows, int32_t cols)
{
    std::vector<_ZS_LINEATTR> edges(size_t(std::max(rows, 0)) * size_t(std::max(cols, 0)));
    for (int32_t r = 0; r < std::min(rows, oldRows); ++r)
        for (int32_t c = 0; c < std::min(cols, oldCols); ++c)
            edges[size_t(r) * size_t(cols) + size_t(c)] = old[size_t(r) * size_t(oldCols) + size_t(c)];
    return edges;
}

// Puts the cells in grid order of their top left positions, so that walks yield them row after row.
void SortCells(LTable& table)
{
    std::vector<Object*> cells = table.cells.Items();
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Object* a, const Object* b)
                     {
                         const auto& x = static_cast<const LCell&>(*a);
                         const auto& y = static_cast<const LCell&>(*b);
                         return x.rows.low != y.rows.low ? x.rows.low < y.rows.low : x.cols.low < y.cols.low;
                     });
    const Object* previous = nullptr;
    for (Object* cell : cells)
    {
        MoveTo(*cell, table.cells, previous);
        previous = cell;
    }
}

} // namespace

LCell* CellAt(const LTable& table, int32_t row, int32_t col)
{
    for (Object* object : table.cells.Items())
        if (auto* cell = static_cast<LCell*>(object); Covers(*cell, row, col))
            return cell;
    return nullptr;
}

void LayOutGrid(LTable& table, int32_t oldRows, int32_t oldCols)
{
    const int32_t rows = table.Rows();
    const int32_t cols = table.Cols();
    table.horizontal = ResizedEdges(table.horizontal, oldRows + 1, oldCols, rows + 1, cols);
    table.vertical = ResizedEdges(table.vertical, oldRows, oldCols + 1, rows, cols + 1);
    std::vector<Object*> outside;
    for (Object* object : table.cells.Items())
        if (!Fits(static_cast<LCell&>(*object), rows, cols))
            outside.push_back(object);
    for (Object* cell : outside)
        DeleteSubtree(*cell);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            if (CellAt(table, r, c) == nullptr)
            {
                auto cell = std::make_unique<LCell>();
                cell->rows = {r, r};
                cell->cols = {c, c};
                Adopt(*table.page, std::move(cell), &table.cells);
            }
    SortCells(table);
}

} // namespace Zelto
