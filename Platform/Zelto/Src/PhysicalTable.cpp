// The table of a table zone: a grid of rows and columns, its cells (single or merged) and the lines of the
// grid's edges, which neighbouring cells share.
#include "PhysicalKinds.h"

#include <set>

namespace Zelto
{

// Returns the cell that covers a place, which for a merged cell is the same cell at each place of
// its block. Null means the place is outside the grid or bare.
PCell* PTable::CellAt(int32_t row, int32_t col) const
{
    if (!Holds(row, col))
        return nullptr;
    // The grid is stored row after row and holds local ids, not pointers. With 3 columns, row 1,
    // column 2 is entry 1 * 3 + 2 = 5.
    return dynamic_cast<PCell*>(page->Find(grid[size_t(row) * size_t(Cols()) + size_t(col)]));
}

// Rebuilds the table from its current row and column counts: old cells are deleted, merges are
// lost, the edge lines go back to their default and each place gets a fresh single cell. Ids of
// the former cells are dead afterwards.
void PTable::LayOut()
{
    // The loop ends only because DeleteSubtree also takes the cell out of this list; going from
    // the back keeps the remaining indexes steady.
    while (cells.Size() > 0)
        DeleteSubtree(*cells.At(cells.Size() - 1));
    grid.clear();
    horizontal.clear();
    vertical.clear();
    // While one of the two counts is still zero there is no grid, so a new table gets its cells
    // only once both rows and columns are set.
    if (Rows() == 0 || Cols() == 0)
        return;
    // Each row has an edge above it and the last one also below, hence one more line than rows;
    // columns work alike. A table of 2 rows and 3 columns has 3 * 3 = 9 horizontal and 2 * 4 = 8
    // vertical pieces.
    horizontal.assign(size_t(Rows() + 1) * size_t(Cols()), _ZS_LINEATTR{});
    vertical.assign(size_t(Rows()) * size_t(Cols() + 1), _ZS_LINEATTR{});
    for (int32_t row = 0; row < Rows(); ++row)
        for (int32_t col = 0; col < Cols(); ++col)
        {
            auto cell = std::make_unique<PCell>();
            // Cell ranges include both ends, so a single cell has low equal to high.
            cell->rows = {row, row};
            cell->cols = {col, col};
            const Object* made = Adopt(*page, std::move(cell), &cells);
            grid.push_back(made != nullptr ? made->id.localId : 0); // a page out of ids leaves the place bare
        }
}

// Joins a block of places into its top left cell and returns that cell, or null with the table
// unchanged. Everything that can refuse the merge is checked before the first deletion.
PCell* PTable::Merge(_ZS_RANGE rowRange, _ZS_RANGE colRange)
{
    if (!ValidBlock(*this, rowRange, colRange))
        return nullptr;
    // A cell merged earlier must lie wholly within the new block. If one spans columns 1 to 2,
    // merging columns 0 to 1 fails, as it would cut that cell in two.
    const auto inside = [&](const PCell& cell)
    {
        return cell.rows.low >= rowRange.low && cell.rows.high <= rowRange.high && cell.cols.low >= colRange.low &&
               cell.cols.high <= colRange.high;
    };
    // A merged cell turns up at several places of the block; the set keeps its id once, so it is
    // deleted once.
    std::set<uint32_t> covered;
    for (int32_t row = rowRange.low; row <= rowRange.high; ++row)
        for (int32_t col = colRange.low; col <= colRange.high; ++col)
        {
            const PCell* cell = CellAt(row, col);
            if (cell == nullptr || !inside(*cell))
                return nullptr;
            covered.insert(cell->id.localId);
        }
    // Since no cell reaches out of the block, the cell at this corner also begins here, and it can
    // grow to the full range without moving its top left place.
    PCell* kept = CellAt(rowRange.low, colRange.low);
    for (const uint32_t localId : covered)
        if (localId != kept->id.localId)
            DeleteSubtree(*page->Find(localId));
    kept->rows = rowRange;
    kept->cols = colRange;
    // The other places still name the cells just deleted, so each one is pointed at the kept cell.
    for (int32_t row = rowRange.low; row <= rowRange.high; ++row)
        for (int32_t col = colRange.low; col <= colRange.high; ++col)
            grid[size_t(row) * size_t(Cols()) + size_t(col)] = kept->id.localId;
    return kept;
}

} // namespace Zelto

using namespace Zelto;

namespace
{

// A new row or column count lays the grid out afresh; the same count keeps its cells and merges.
_ZE_ERROR SetSizes(_ZS_OBJID table, std::vector<int32_t> PTable::*sizes, int32_t count, const int32_t* values)
{
    // A null array is accepted only with a count of zero, which empties the rows or columns and so
    // the grid.
    if (count < 0 || (count > 0 && values == nullptr))
        return ZE_BAD_ARGUMENT;
    return Write<PTable>(table,
                         [&](PTable& t)
                         {
                             // Compared before the assignment, which changes the size. The new
                             // sizes must then be in place before LayOut, which builds the grid
                             // from them.
                             const bool sameCount = static_cast<size_t>(count) == (t.*sizes).size();
                             (t.*sizes).assign(values, values + count);
                             if (!sameCount)
                                 t.LayOut();
                         });
}

// The sizes are copied to outSizes and the caller gets a pointer into that copy. Rows and columns
// share this one buffer, so asking for the widths invalidates the heights handed out before; a
// caller who needs both must copy the first.
_ZE_ERROR GetSizes(_ZS_OBJID table, const std::vector<int32_t> PTable::*sizes, int32_t* count, int32_t** values)
{
    if (!Need(count, values))
        return ZE_BAD_ARGUMENT;
    return Read<PTable>(table,
                        [&](PTable& t)
                        {
                            t.outSizes = t.*sizes;
                            *count = static_cast<int32_t>(t.outSizes.size());
                            *values = t.outSizes.empty() ? nullptr : t.outSizes.data();
                        });
}

// The output is set to the null id first, so it never keeps an old value when the lookup fails. A
// place outside the grid is an error, while a place with no cell to report gives ZE_OK and the
// null id.
_ZE_ERROR GetCell(_ZS_OBJID table, int32_t row, int32_t col, _ZS_OBJID* cell, bool onlyTopLeft)
{
    if (!Need(cell))
        return ZE_BAD_ARGUMENT;
    *cell = L_NULL_ID;
    return Read<PTable>(table,
                        [&](PTable& t)
                        {
                            if (!t.Holds(row, col))
                                return ZE_OUT_OF_RANGE;
                            const PCell* found = t.CellAt(row, col);
                            // With onlyTopLeft a merged cell is reported at its first place alone,
                            // so a walk over the grid meets it once. For a cell over rows 0 to 1
                            // and columns 0 to 1, place (0, 0) gives its id and (1, 1) the null
                            // id.
                            if (found != nullptr &&
                                (!onlyTopLeft || (found->rows.low == row && found->cols.low == col)))
                                *cell = found->id;
                            return ZE_OK;
                        });
}

} // namespace

_ZE_ERROR L_PTOpenPTable(_ZS_OBJID table)
{
    return Open<PTable>(table);
}

_ZE_ERROR L_PTClosePTable(_ZS_OBJID table)
{
    return Close<PTable>(table);
}

_ZE_ERROR L_PTDeletePTable(_ZS_OBJID table)
{
    return Delete<PTable>(table);
}

_ZE_ERROR L_PTGetShape(_ZS_OBJID table, _ZS_SHAPE* shape)
{
    if (!Need(shape))
        return ZE_BAD_ARGUMENT;
    return Read<PTable>(table, [&](PTable& t) { CopyOut(t, t.shape, shape); });
}

_ZE_ERROR L_PTSetShape(_ZS_OBJID table, _ZS_SHAPE shape)
{
    return Write<PTable>(table, [&](PTable& t) { return CopyIn(&shape, t.shape); });
}

_ZE_ERROR L_PTGetTableType(_ZS_OBJID table, int32_t* type)
{
    if (!Need(type))
        return ZE_BAD_ARGUMENT;
    return Read<PTable>(table, [&](PTable& t) { *type = t.tableType; });
}

_ZE_ERROR L_PTSetTableType(_ZS_OBJID table, int32_t type)
{
    return Write<PTable>(table, [&](PTable& t) { t.tableType = type; });
}

_ZE_ERROR L_PTGetRowColNumber(_ZS_OBJID table, int32_t* rows, int32_t* cols)
{
    if (!Need(rows, cols))
        return ZE_BAD_ARGUMENT;
    return Read<PTable>(table,
                        [&](PTable& t)
                        {
                            *rows = t.Rows();
                            *cols = t.Cols();
                        });
}

_ZE_ERROR L_PTGetRows(_ZS_OBJID table, int32_t* rows, int32_t** heights)
{
    return GetSizes(table, &PTable::heights, rows, heights);
}

_ZE_ERROR L_PTSetRows(_ZS_OBJID table, int32_t rows, const int32_t* heights)
{
    return SetSizes(table, &PTable::heights, rows, heights);
}

_ZE_ERROR L_PTGetCols(_ZS_OBJID table, int32_t* cols, int32_t** widths)
{
    return GetSizes(table, &PTable::widths, cols, widths);
}

_ZE_ERROR L_PTSetCols(_ZS_OBJID table, int32_t cols, const int32_t* widths)
{
    return SetSizes(table, &PTable::widths, cols, widths);
}

_ZE_ERROR L_PTGetPCellInGrid(_ZS_OBJID table, int32_t row, int32_t col, _ZS_OBJID* cell)
{
    return GetCell(table, row, col, cell, true);
}

// Gives the covering cell at any place of a merged block, unlike L_PTGetPCellInGrid.
_ZE_ERROR L_PTGetPCell(_ZS_OBJID table, int32_t row, int32_t col, _ZS_OBJID* cell)
{
    return GetCell(table, row, col, cell, false);
}

// Reads the four edges around one place: above, below, left and right. The edge below row 0 is the
// edge above row 1, so neighbours report the same line. Places inside a merged cell are answered
// too, as merging leaves the lines alone.
_ZE_ERROR L_PTGetBorderStyle(_ZS_OBJID table, int32_t row, int32_t col, _ZS_BORDER* border)
{
    if (!Need(border))
        return ZE_BAD_ARGUMENT;
    return Read<PTable>(table,
                        [&](PTable& t)
                        {
                            if (!t.Holds(row, col))
                                return ZE_OUT_OF_RANGE;
                            *border = {t.Horizontal(row, col), t.Horizontal(row + 1, col), t.Vertical(row, col),
                                       t.Vertical(row, col + 1)};
                            return ZE_OK;
                        });
}

// The block is checked before any line is set. Because edges are shared, a change at the rim of
// the block also shows in the cells next to it.
_ZE_ERROR L_PTSetBorderStyle(_ZS_OBJID table, _ZS_RANGE rows, _ZS_RANGE cols, _ZS_TABLELINES lines)
{
    return Write<PTable>(table,
                         [&](PTable& t)
                         {
                             if (!ValidBlock(t, rows, cols))
                                 return ZE_OUT_OF_RANGE;
                             SetLines(t, rows, cols, lines);
                             return ZE_OK;
                         });
}

// Reports each failure, be it a bad table id or a block that can't be merged, as the null id
// alone.
_ZS_OBJID L_PTMergeCells(_ZS_OBJID table, int32_t rowLow, int32_t rowHigh, int32_t colLow, int32_t colHigh)
{
    _ZS_OBJID merged{};
    Write<PTable>(table,
                  [&](PTable& t)
                  {
                      if (PCell* cell = t.Merge({rowLow, rowHigh}, {colLow, colHigh}))
                      {
                          // The merged cell is handed out already opened, so the caller owes one
                          // L_PCClosePCell for it.
                          ++cell->openCount;
                          merged = cell->id;
                      }
                  });
    return merged;
}

_ZE_ERROR L_PCOpenPCell(_ZS_OBJID cell)
{
    return Open<PCell>(cell);
}

_ZE_ERROR L_PCClosePCell(_ZS_OBJID cell)
{
    return Close<PCell>(cell);
}

_ZE_ERROR L_PCGetRowRange(_ZS_OBJID cell, _ZS_RANGE* rows)
{
    if (!Need(rows))
        return ZE_BAD_ARGUMENT;
    return Read<PCell>(cell, [&](PCell& c) { *rows = c.rows; });
}

_ZE_ERROR L_PCGetColRange(_ZS_OBJID cell, _ZS_RANGE* cols)
{
    if (!Need(cols))
        return ZE_BAD_ARGUMENT;
    return Read<PCell>(cell, [&](PCell& c) { *cols = c.cols; });
}

_ZE_ERROR L_PCGetShape(_ZS_OBJID cell, _ZS_SHAPE* shape)
{
    if (!Need(shape))
        return ZE_BAD_ARGUMENT;
    return Read<PCell>(cell, [&](PCell& c) { CopyOut(c, c.shape, shape); });
}

_ZE_ERROR L_PCSetShape(_ZS_OBJID cell, _ZS_SHAPE shape)
{
    return Write<PCell>(cell, [&](PCell& c) { return CopyIn(&shape, c.shape); });
}

_ZE_ERROR L_PCGetBackgroundColor(_ZS_OBJID cell, uint32_t* color)
{
    if (!Need(color))
        return ZE_BAD_ARGUMENT;
    return Read<PCell>(cell, [&](PCell& c) { *color = c.backgroundColor; });
}

_ZE_ERROR L_PCSetBackgroundColor(_ZS_OBJID cell, uint32_t color)
{
    return Write<PCell>(cell, [&](PCell& c) { c.backgroundColor = color; });
}
