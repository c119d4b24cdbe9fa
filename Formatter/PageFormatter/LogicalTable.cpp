/*
 * Turns a physical table into a logical one under a given parent. BuildLogTable creates the node
 * and then works in a fixed order: table fields, grid counts and sizes, cells, borders. The counts
 * have to be in place before the cells, because a cell's spans are clipped to them before it is
 * placed in the grid. The children of the physical cells are moved, not copied, so the physical
 * table keeps its cells but loses their content.
 */
#include "Formatter/PageFormatter/LogicalTable.h"

#include "Vima/Logical/VimaLCell.h"
#include "Vima/Logical/VimaLTable.h"
#include "Vima/Physical/VimaPTable.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
void CopyTableFields(const VimaPTable& source, VimaLTable& table)
{
    table.m_auxNodes.insert(table.m_auxNodes.begin(), source.m_auxNodes.begin(), source.m_auxNodes.end());
    table.m_shape = source.m_shape;
    table.m_Range = source.m_Range;
    table.m_nodeWord1 = source.m_nodeWord1;
    table.m_nodeWord2 = source.m_nodeWord2;
    table.m_type = source.m_type;
    table.m_render = 1;
    table.m_alignment = L_ALIGN_LEFT;
}

// A grid that already has its counts keeps them; the sizes are copied as far as the logical grid reaches, and
// sizes the physical table lacks are 0.
void CopySizes(const std::vector<int32_t>& source, std::vector<int32_t>& target, int32_t count)
{
    // Zeros are filled in first: two sizes for a count of 3 leave the third at 0, and four sizes
    // lose the last. A negative count is taken as 0 instead of turning into a huge size.
    target.assign(static_cast<size_t>(std::max(count, 0)), 0);
    std::copy_n(source.begin(), std::min(source.size(), target.size()), target.begin());
}

void CopyGridSizes(const VimaPTableGrid& source, VimaTableGrid& grid)
{
    if (grid.m_rows == 0)
        grid.m_rows = source.m_rows;
    if (grid.m_cols == 0)
        grid.m_cols = source.m_cols;
    CopySizes(source.m_rowHeights, grid.m_rowHeights, grid.m_rows);
    CopySizes(source.m_colWidths, grid.m_colWidths, grid.m_cols);
}

void CopyCellFields(const VimaPCell& source, VimaLCell& cell)
{
    cell.m_shape.Assign(source.m_shape.GetBoundingRect(), {});
    cell.m_rowRange = source.m_rowRange;
    cell.m_colRange = source.m_colRange;
    cell.m_backgroundColor = source.m_backgroundColor;
    cell.m_innerMargin = {};
    cell.m_vertalignment = 0;
    cell.m_leaderChar = 0;
    cell.m_cellType = 0;
    cell.m_alignment = L_ALIGN_LEFT;
    cell.m_origRow = source.m_firstRow;
    cell.m_origCol = source.m_firstCol;
    cell.m_Range = source.m_Range;
    cell.m_nodeWord1 = source.m_nodeWord1;
    cell.m_nodeWord2 = source.m_nodeWord2;
}

// The physical cell's children go in front of the logical cell's, in their order. A mirror node has one parent,
// so they move: the logical cell is where the text of the cell is read from from now on.
void TakeChildren(const VimaPtr& source, const VimaPtr& cell)
{
    // A copy of the list, because inserting a child under the logical cell takes it out of the
    // list being walked.
    const std::vector<VimaPtr> children(source->Children().begin(), source->Children().end());
    auto front = cell->BeginChildren();
    // Stepping past the inserted child keeps the order: a and b put in front of x give a, b, x.
    for (const VimaPtr& child : children)
        front = std::next(cell->InsertChildAt(front, child));
}

// A span reaching outside the grid is cut back to it, and the cell's origin with it; the cell keeps its text.
void ClipSpan(_ZS_RANGE& span, int32_t count)
{
    // Low comes first because it is the lower bound for high. With a count of 4, 2..6 becomes
    // 2..3, 5..7 becomes 3..3 and a reversed 2..1 becomes 2..2. The count must be at least 1.
    span.low = std::clamp(span.low, 0, count - 1);
    span.high = std::clamp(span.high, span.low, count - 1);
}

void ClipToGrid(VimaLCell& cell, const VimaTableGrid& grid)
{
    // std::clamp needs a lower bound no greater than the upper one; an empty grid would give it 0
    // and -1.
    if (grid.m_rows <= 0 || grid.m_cols <= 0)
        return;
    ClipSpan(cell.m_rowRange, grid.m_rows);
    ClipSpan(cell.m_colRange, grid.m_cols);
    cell.m_origRow = std::clamp(cell.m_origRow, 0, grid.m_rows - 1);
    cell.m_origCol = std::clamp(cell.m_origCol, 0, grid.m_cols - 1);
}

void BuildCells(const VimaPtr& physicalTable, const VimaPtr& logicalTable)
{
    auto& table = static_cast<VimaLTable&>(*logicalTable);
    for (const VimaPtr& child : physicalTable->Children())
    {
        if (child->GetType() != VN_PCELL)
            continue;
        const VimaPtr cell = logicalTable->CreateChild(VN_LCELL, L_NULL_ID);
        CopyCellFields(static_cast<const VimaPCell&>(*child), static_cast<VimaLCell&>(*cell));
        // Clipped before PlaceCell, so the cell enters the grid with spans that lie inside it.
        ClipToGrid(static_cast<VimaLCell&>(*cell), table.m_grid);
        TakeChildren(child, cell);
        table.m_grid.PlaceCell(cell);
    }
}

void CopyBorders(const VimaPTableGrid& source, VimaTableGrid& grid)
{
    for (int32_t r = 0; r < source.m_rows; ++r)
        for (int32_t c = 0; c < source.m_cols; ++c)
        {
            // A row needs a line above, a line below and its side lines, so 2 rows take 3 entries
            // in m_horLines and 2 in m_verLines. If one is missing here it is missing for the
            // later rows too, and the copy ends.
            if (static_cast<size_t>(r) + 1 >= source.m_horLines.size() ||
                static_cast<size_t>(r) >= source.m_verLines.size())
                return;
            const auto& above = source.m_horLines[static_cast<size_t>(r)];
            const auto& below = source.m_horLines[static_cast<size_t>(r) + 1];
            const auto& sides = source.m_verLines[static_cast<size_t>(r)];
            if (static_cast<size_t>(c) >= above.size() || static_cast<size_t>(c) + 1 >= sides.size())
                continue;
            grid.SetHorizontalLine(above[static_cast<size_t>(c)], c, r);
            grid.SetBottomLine(below[static_cast<size_t>(c)], c, r);
            grid.SetVerticalLine(sides[static_cast<size_t>(c)], c, r);
            grid.SetRightLine(sides[static_cast<size_t>(c) + 1], c, r);
        }
}
} // namespace

void BuildLogTable(const VimaPtr& physicalTable, const VimaPtr& parent)
{
    if (!physicalTable || physicalTable->GetType() != VN_PTABLE || !parent)
        return;
    const auto& source = static_cast<const VimaPTable&>(*physicalTable);
    const VimaPtr logicalTable = parent->CreateChild(VN_LTABLE, L_NULL_ID);
    auto& table = static_cast<VimaLTable&>(*logicalTable);
    CopyTableFields(source, table);
    CopyGridSizes(source.m_grid, table.m_grid);
    BuildCells(physicalTable, logicalTable);
    CopyBorders(source.m_grid, table.m_grid);
    // The link back from the logical table to its physical one.
    table.m_pTables.push_back(physicalTable);
}
