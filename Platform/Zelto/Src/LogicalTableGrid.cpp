// A logical table's grid: its cells by position and the lines of its edges.
//
// The index of cells by position is made in one pass over the cells, and the grid is laid out in one pass over
// its positions, so that neither grows with the product of the cell count and the position count.
#include "LogicalKinds.h"

#include <algorithm>
#include <numeric>

namespace Zelto
{
namespace
{

bool Fits(const LCell& cell, int32_t rows, int32_t cols)
{
    return cell.rows.low >= 0 && cell.cols.low >= 0 && cell.rows.high < rows && cell.cols.high < cols;
}

size_t PositionOf(int32_t row, int32_t col, int32_t cols)
{
    return size_t(row) * size_t(cols) + size_t(col);
}

bool IsCurrent(const CellIndex& index, const LTable& table)
{
    return index.listChanges == table.cells.Changes() && index.rows == table.Rows() && index.cols == table.Cols();
}

// The positions of each row not yet given a cell: a position points at itself until it is given one, then at the
// next position of its row, so that a cell's row is walked only over the positions it takes.
class FreePositions
{
public:
    FreePositions(int32_t rows, int32_t cols) : m_cols(size_t(cols) + 1), m_next(size_t(rows) * m_cols)
    {
        for (size_t row = 0; row < size_t(rows); ++row)
            std::iota(m_next.begin() + ptrdiff_t(row * m_cols), m_next.begin() + ptrdiff_t((row + 1) * m_cols),
                      uint32_t{0});
    }

    // The first free column at or after `col` in the row; past the row's last column when none is left.
    int32_t FirstFrom(int32_t row, int32_t col)
    {
        const size_t start = size_t(row) * m_cols;
        auto at = static_cast<uint32_t>(col);
        while (m_next[start + at] != at)
        {
            m_next[start + at] = m_next[start + m_next[start + at]]; // halves the path for the next search
            at = m_next[start + at];
        }
        return static_cast<int32_t>(at);
    }

    void Take(int32_t row, int32_t col) { m_next[size_t(row) * m_cols + size_t(col)] = uint32_t(col) + 1; }

private:
    size_t m_cols; // a row's columns and the one past its end
    std::vector<uint32_t> m_next;
};

void MakeIndex(LTable& table)
{
    CellIndex& index = table.cellIndex;
    const int32_t rows = table.Rows();
    const int32_t cols = table.Cols();
    index.atPosition.assign(size_t(rows) * size_t(cols), nullptr);
    index.overlaps = false;
    FreePositions free(rows, cols);
    uint64_t steps = 0;
    for (Object* object : table.cells.Items())
    {
        auto* cell = static_cast<LCell*>(object);
        const int32_t firstRow = std::max(cell->rows.low, 0);
        const int32_t lastRow = std::min(cell->rows.high, rows - 1);
        const int32_t firstCol = std::max(cell->cols.low, 0);
        const int32_t lastCol = std::min(cell->cols.high, cols - 1);
        const int64_t covers = int64_t{lastRow - firstRow + 1} * (lastCol - firstCol + 1);
        int64_t taken = 0;
        for (int32_t row = firstRow; row <= lastRow && firstCol <= lastCol; ++row)
            for (int32_t col = free.FirstFrom(row, firstCol); col <= lastCol; col = free.FirstFrom(row, col + 1))
            {
                index.atPosition[PositionOf(row, col, cols)] = cell;
                free.Take(row, col);
                ++taken;
            }
        if (firstRow <= lastRow && firstCol <= lastCol && taken < covers)
            index.overlaps = true;
        steps += 1 + size_t(std::max(lastRow - firstRow + 1, 0)) + size_t(taken);
    }
    CountSteps(steps);
    index.listChanges = table.cells.Changes();
    index.rows = rows;
    index.cols = cols;
}

// Takes the cells that lie outside the grid out of the table, with what they hold.
void DeleteCellsOutside(LTable& table, int32_t rows, int32_t cols)
{
    std::vector<Object*> outside;
    for (Object* object : table.cells.Items())
        if (!Fits(static_cast<LCell&>(*object), rows, cols))
            outside.push_back(object);
    CountSteps(table.cells.Size());
    table.cells.RemoveAll(outside);
    for (Object* cell : outside)
        DeleteSubtree(*cell);
}

void AddSingleCells(LTable& table)
{
    const int32_t rows = table.Rows();
    const int32_t cols = table.Cols();
    std::vector<std::pair<int32_t, int32_t>> bare;
    const CellIndex& index = IndexOfCells(table);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            if (index.atPosition[PositionOf(r, c, cols)] == nullptr)
                bare.emplace_back(r, c);
    CountSteps(size_t(rows) * size_t(cols));
    for (const auto& [r, c] : bare)
    {
        auto cell = std::make_unique<LCell>();
        cell->rows = {r, r};
        cell->cols = {c, c};
        Adopt(*table.page, std::move(cell), &table.cells);
    }
}

// Puts the cells in grid order of their top left positions, so that walks yield them row after row; cells of one
// top left position keep their order. The cells all lie in the grid, so they are counted into their positions.
void SortCells(LTable& table)
{
    const int32_t cols = table.Cols();
    const std::vector<Object*>& cells = table.cells.Items();
    const auto keyOf = [cols](const Object* cell)
    {
        const auto& c = static_cast<const LCell&>(*cell);
        return PositionOf(c.rows.low, c.cols.low, cols);
    };
    std::vector<size_t> first(size_t(table.Rows()) * size_t(cols) + 1, 0);
    for (const Object* cell : cells)
        ++first[keyOf(cell) + 1];
    std::partial_sum(first.begin(), first.end(), first.begin());
    std::vector<Object*> sorted(cells.size());
    for (Object* cell : cells)
        sorted[first[keyOf(cell)]++] = cell;
    CountSteps(cells.size() + first.size());
    table.cells.Arrange(std::move(sorted));
}

// Edges after a change of counts: each line stays where its row and column still are; new edges are undrawn.
std::vector<_ZS_LINEATTR> ResizedEdges(const std::vector<_ZS_LINEATTR>& old, int32_t oldRows, int32_t oldCols,
                                       int32_t rows, int32_t cols)
{
    std::vector<_ZS_LINEATTR> edges(size_t(std::max(rows, 0)) * size_t(std::max(cols, 0)));
    for (int32_t r = 0; r < std::min(rows, oldRows); ++r)
        for (int32_t c = 0; c < std::min(cols, oldCols); ++c)
            edges[PositionOf(r, c, cols)] = old[PositionOf(r, c, oldCols)];
    return edges;
}

} // namespace

const CellIndex& IndexOfCells(LTable& table)
{
    if (!IsCurrent(table.cellIndex, table))
        MakeIndex(table);
    return table.cellIndex;
}

LCell* CellAt(LTable& table, int32_t row, int32_t col)
{
    if (!table.Holds(row, col))
        return nullptr;
    CountSteps(1);
    return IndexOfCells(table).atPosition[PositionOf(row, col, table.Cols())];
}

void LayOutGrid(LTable& table, int32_t oldRows, int32_t oldCols)
{
    const int32_t rows = table.Rows();
    const int32_t cols = table.Cols();
    table.horizontal = ResizedEdges(table.horizontal, oldRows + 1, oldCols, rows + 1, cols);
    table.vertical = ResizedEdges(table.vertical, oldRows, oldCols + 1, rows, cols + 1);
    DeleteCellsOutside(table, rows, cols);
    AddSingleCells(table);
    SortCells(table);
}

} // namespace Zelto
