// The grid of a table: row heights, column widths, the cell covering each position and the line of every cell
// edge. The logical and the physical table share it, each with its own cell class.
//
// Row r, column c. Horizontal line [r][c] lies above row r ([rows][c] below the last row); vertical line [r][c]
// lies left of column c ([r][columns] right of the last column). The line arrays and the cell matrix are built on
// first use, only when rows and columns are above 0; without them a get leaves its out line unchanged and a set
// does nothing. A cell spanning several positions is held, counted, at each of them.
#pragma once

#include "Vima/Core/VimaPtr.h"

#include <Zelto/ZeltoTypes.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// The line of a freshly built grid edge: no line drawn, width 0, the default colour.
inline constexpr _ZS_LINEATTR GRID_DEFAULT_LINE{L_LS_NOLINE, 0, L_COLOR_DEFAULT_FOREGROUND};

template <class Cell>
class VimaTableGridOf
{
public:
    using CellPtr = VimaTypedPtr<Cell>;

    bool HasLines() const { return !m_horLines.empty(); }
    bool HasCells() const { return !m_cells.empty(); }

    void AllocLines()
    {
        if (HasLines() || m_rows <= 0 || m_cols <= 0)
            return;
        m_horLines.assign(static_cast<size_t>(m_rows) + 1, std::vector<_ZS_LINEATTR>(m_cols, GRID_DEFAULT_LINE));
        m_verLines.assign(static_cast<size_t>(m_rows), std::vector<_ZS_LINEATTR>(m_cols + 1, GRID_DEFAULT_LINE));
    }
    void AllocCells()
    {
        if (HasCells() || m_rows <= 0 || m_cols <= 0)
            return;
        m_cells.assign(static_cast<size_t>(m_rows), std::vector<CellPtr>(static_cast<size_t>(m_cols)));
    }

    void GetLeftLine(_ZS_LINEATTR& line, int32_t c, int32_t r) { Get(m_verLines, r, c, line); }
    void GetRightLine(_ZS_LINEATTR& line, int32_t c, int32_t r) { Get(m_verLines, r, c + 1, line); }
    void GetTopLine(_ZS_LINEATTR& line, int32_t c, int32_t r) { Get(m_horLines, r, c, line); }
    void GetBottomLine(_ZS_LINEATTR& line, int32_t c, int32_t r) { Get(m_horLines, r + 1, c, line); }
    void SetVerticalLine(_ZS_LINEATTR line, int32_t c, int32_t r) { Set(m_verLines, r, c, line); }
    void SetRightLine(_ZS_LINEATTR line, int32_t c, int32_t r) { Set(m_verLines, r, c + 1, line); }
    void SetHorizontalLine(_ZS_LINEATTR line, int32_t c, int32_t r) { Set(m_horLines, r, c, line); }
    void SetBottomLine(_ZS_LINEATTR line, int32_t c, int32_t r) { Set(m_horLines, r + 1, c, line); }

    // The cell at the position, or null outside the matrix.
    CellPtr CellAt(int32_t r, int32_t c) const
    {
        return Inside(m_cells, r, c) ? m_cells[static_cast<size_t>(r)][static_cast<size_t>(c)] : CellPtr();
    }

    // Every position inside the cell's row and column ranges takes the cell; positions outside the matrix are
    // skipped. A node that is no cell covers no position.
    void PlaceCell(const VimaPtr& node)
    {
        const CellPtr cell(node);
        if (!cell)
            return;
        AllocCells();
        const int32_t rowLow = std::max(cell->m_rowRange.low, 0);
        const int32_t rowHigh = std::min(cell->m_rowRange.high, m_rows - 1);
        const int32_t colLow = std::max(cell->m_colRange.low, 0);
        const int32_t colHigh = std::min(cell->m_colRange.high, m_cols - 1);
        for (int32_t r = rowLow; r <= rowHigh; ++r)
            for (int32_t c = colLow; c <= colHigh; ++c)
                if (Inside(m_cells, r, c))
                    m_cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = cell;
    }

    void FreeCells() { m_cells.clear(); }
    void Free()
    {
        m_horLines.clear();
        m_verLines.clear();
        FreeCells();
        m_rowHeights.clear();
        m_colWidths.clear();
    }

    int32_t m_rows = 0;
    int32_t m_cols = 0;
    std::vector<int32_t> m_rowHeights;
    std::vector<int32_t> m_colWidths;
    std::vector<std::vector<CellPtr>> m_cells;
    std::vector<std::vector<_ZS_LINEATTR>> m_horLines;
    std::vector<std::vector<_ZS_LINEATTR>> m_verLines;

private:
    template <class Grid>
    static bool Inside(const Grid& grid, int32_t r, int32_t c)
    {
        return r >= 0 && c >= 0 && static_cast<size_t>(r) < grid.size() &&
               static_cast<size_t>(c) < grid[static_cast<size_t>(r)].size();
    }
    void Get(std::vector<std::vector<_ZS_LINEATTR>>& grid, int32_t r, int32_t c, _ZS_LINEATTR& line)
    {
        AllocLines();
        if (Inside(grid, r, c))
            line = grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
    }
    void Set(std::vector<std::vector<_ZS_LINEATTR>>& grid, int32_t r, int32_t c, const _ZS_LINEATTR& line)
    {
        AllocLines();
        if (Inside(grid, r, c))
            grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = line;
    }
};

class VimaLCell;
using VimaTableGrid = VimaTableGridOf<VimaLCell>;
