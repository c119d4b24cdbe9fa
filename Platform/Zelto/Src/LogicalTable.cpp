// Logical tables and their cells. SetRows and SetCols lay the grid out; merges join blocks of cells; edges carry
// the lines between neighbouring cells, so each line is kept once.
#include "LogicalKinds.h"

using namespace Zelto;

namespace
{

// The table's rows or columns as the grid's counts and sizes.
_ZE_ERROR SetSizes(const _ZS_OBJID& id, int32_t count, const int32_t* sizes, std::vector<int32_t> LTable::*field)
{
    if (count < 0 || (count > 0 && sizes == nullptr))
        return ZE_BAD_ARGUMENT;
    return Write<LTable>(id,
                         [&](LTable& table)
                         {
                             const int32_t oldRows = table.Rows();
                             const int32_t oldCols = table.Cols();
                             const bool sameCount = static_cast<size_t>(count) == (table.*field).size();
                             (table.*field).assign(sizes, sizes + count);
                             if (!sameCount)
                                 LayOutGrid(table, oldRows, oldCols);
                         });
}

_ZE_ERROR GetSizes(const _ZS_OBJID& id, int32_t* count, int32_t** sizes, std::vector<int32_t> LTable::*field)
{
    if (!Need(count, sizes))
        return ZE_BAD_ARGUMENT;
    return Read<LTable>(id,
                        [&](LTable& table)
                        {
                            table.sizesOut = table.*field;
                            *count = static_cast<int32_t>(table.sizesOut.size());
                            *sizes = table.sizesOut.empty() ? nullptr : table.sizesOut.data();
                        });
}

bool Inside(const LCell& cell, const _ZS_RANGE& rows, const _ZS_RANGE& cols)
{
    return cell.rows.low >= rows.low && cell.rows.high <= rows.high && cell.cols.low >= cols.low &&
           cell.cols.high <= cols.high;
}

bool Meets(const LCell& cell, const _ZS_RANGE& rows, const _ZS_RANGE& cols)
{
    return cell.rows.low <= rows.high && cell.rows.high >= rows.low && cell.cols.low <= cols.high &&
           cell.cols.high >= cols.low;
}

// Joins the cells of a block into one new cell, which takes the top left cell's attributes and, in grid order,
// the content of every cell it replaces. A block that cuts a cell is refused.
_ZS_OBJID Merge(LTable& table, const _ZS_RANGE& rows, const _ZS_RANGE& cols)
{
    if (!ValidBlock(table, rows, cols))
        return L_NULL_ID;
    std::vector<LCell*> covered;
    for (Object* object : table.cells.Items())
    {
        auto* cell = static_cast<LCell*>(object);
        if (!Meets(*cell, rows, cols))
            continue;
        if (!Inside(*cell, rows, cols))
            return L_NULL_ID;
        covered.push_back(cell);
    }
    if (covered.size() == 1 && covered.front()->rows == rows && covered.front()->cols == cols)
    {
        ++covered.front()->openCount;
        return covered.front()->id;
    }
    const LCell& topLeft = *covered.front();
    auto made = std::make_unique<LCell>();
    made->rows = rows;
    made->cols = cols;
    made->backgroundColor = topLeft.backgroundColor;
    made->innerMargin = topLeft.innerMargin;
    made->vertAlignment = topLeft.vertAlignment;
    made->alignment = topLeft.alignment;
    made->leader = topLeft.leader;
    made->cellType = topLeft.cellType;
    made->format = topLeft.format;
    const ptrdiff_t at = table.cells.IndexOf(&topLeft);
    Object* placed = AdoptAfter(table.cells, std::move(made), at > 0 ? table.cells.At(size_t(at - 1)) : nullptr);
    if (placed == nullptr)
        return L_NULL_ID;
    auto& merged = static_cast<LCell&>(*placed);
    for (LCell* cell : covered)
        while (cell->paralikes.Size() > 0)
        {
            const Object* last =
                merged.paralikes.Size() == 0 ? nullptr : merged.paralikes.At(merged.paralikes.Size() - 1);
            MoveTo(*cell->paralikes.At(0), merged.paralikes, last);
        }
    for (LCell* cell : covered)
        DeleteSubtree(*cell);
    merged.openCount = 1;
    return merged.id;
}

_ZE_ERROR CellIn(const _ZS_OBJID& id, int32_t row, int32_t col, _ZS_OBJID* out, bool onlyTopLeft)
{
    if (!Need(out))
        return ZE_BAD_ARGUMENT;
    return Read<LTable>(id,
                        [&](LTable& table)
                        {
                            if (!table.Holds(row, col))
                                return ZE_OUT_OF_RANGE;
                            const LCell* cell = CellAt(table, row, col);
                            const bool reported =
                                cell != nullptr && (!onlyTopLeft || (cell->rows.low == row && cell->cols.low == col));
                            *out = reported ? cell->id : L_NULL_ID;
                            return ZE_OK;
                        });
}

} // namespace

// ---- Tables ------------------------------------------------------------------------------------------------------

_ZE_ERROR L_LTOpenLTable(_ZS_OBJID table)
{
    return Open<LTable>(table);
}
_ZE_ERROR L_LTCloseLTable(_ZS_OBJID table)
{
    return Close<LTable>(table);
}
_ZE_ERROR L_LTDeleteLTable(_ZS_OBJID table)
{
    return Delete<LTable>(table);
}
_ZE_ERROR L_LTSave(_ZS_OBJID table)
{
    return Detach<LTable>(table);
}
_ZE_ERROR L_LTGetShape(_ZS_OBJID table, _ZS_SHAPE* shape)
{
    return GetShapeOf(table, shape, &LTable::shape);
}
_ZE_ERROR L_LTSetShape(_ZS_OBJID table, _ZS_SHAPE shape)
{
    return SetShapeOf(table, shape, &LTable::shape);
}
_ZE_ERROR L_LTGetTableType(_ZS_OBJID table, int32_t* type)
{
    return GetField(table, type, &LTable::tableType);
}
_ZE_ERROR L_LTSetTableType(_ZS_OBJID table, int32_t type)
{
    return SetField(table, type, &LTable::tableType);
}
_ZE_ERROR L_LTGetRenderTable(_ZS_OBJID table, int32_t* render)
{
    return GetField(table, render, &LTable::render);
}
_ZE_ERROR L_LTSetRenderTable(_ZS_OBJID table, int32_t render)
{
    return SetField(table, render, &LTable::render);
}
_ZE_ERROR L_LTGetAlignment(_ZS_OBJID table, int32_t* alignment)
{
    return GetField(table, alignment, &LTable::alignment);
}
_ZE_ERROR L_LTSetAlignment(_ZS_OBJID table, int32_t alignment)
{
    return SetField(table, alignment, &LTable::alignment);
}
_ZE_ERROR L_LTGetLeftIndent(_ZS_OBJID table, int32_t* indent)
{
    return GetField(table, indent, &LTable::leftIndent);
}
_ZE_ERROR L_LTSetLeftIndent(_ZS_OBJID table, int32_t indent)
{
    return SetField(table, indent, &LTable::leftIndent);
}
_ZE_ERROR L_LTGetRightIndent(_ZS_OBJID table, int32_t* indent)
{
    return GetField(table, indent, &LTable::rightIndent);
}
_ZE_ERROR L_LTSetRightIndent(_ZS_OBJID table, int32_t indent)
{
    return SetField(table, indent, &LTable::rightIndent);
}
_ZE_ERROR L_LTGetSpaceBefore(_ZS_OBJID table, int32_t* space)
{
    return GetField(table, space, &LTable::spaceBefore);
}
_ZE_ERROR L_LTSetSpaceBefore(_ZS_OBJID table, int32_t space)
{
    return SetField(table, space, &LTable::spaceBefore);
}
_ZE_ERROR L_LTGetSpaceAfter(_ZS_OBJID table, int32_t* space)
{
    return GetField(table, space, &LTable::spaceAfter);
}
_ZE_ERROR L_LTSetSpaceAfter(_ZS_OBJID table, int32_t space)
{
    return SetField(table, space, &LTable::spaceAfter);
}

_ZE_ERROR L_LTGetRowColNumber(_ZS_OBJID table, int32_t* rows, int32_t* cols)
{
    if (!Need(rows, cols))
        return ZE_BAD_ARGUMENT;
    return Read<LTable>(table,
                        [&](LTable& t)
                        {
                            *rows = t.Rows();
                            *cols = t.Cols();
                        });
}
_ZE_ERROR L_LTGetRows(_ZS_OBJID table, int32_t* rows, int32_t** heights)
{
    return GetSizes(table, rows, heights, &LTable::heights);
}
_ZE_ERROR L_LTSetRows(_ZS_OBJID table, int32_t rows, const int32_t* heights)
{
    return SetSizes(table, rows, heights, &LTable::heights);
}
_ZE_ERROR L_LTGetCols(_ZS_OBJID table, int32_t* cols, int32_t** widths)
{
    return GetSizes(table, cols, widths, &LTable::widths);
}
_ZE_ERROR L_LTSetCols(_ZS_OBJID table, int32_t cols, const int32_t* widths)
{
    return SetSizes(table, cols, widths, &LTable::widths);
}
_ZE_ERROR L_LTGetLCell(_ZS_OBJID table, int32_t row, int32_t col, _ZS_OBJID* cell)
{
    return CellIn(table, row, col, cell, false);
}
_ZE_ERROR L_LTGetLCellInGrid(_ZS_OBJID table, int32_t row, int32_t col, _ZS_OBJID* cell)
{
    return CellIn(table, row, col, cell, true);
}
_ZS_OBJID L_LTMergeLCells(_ZS_OBJID table, int32_t rowLow, int32_t rowHigh, int32_t colLow, int32_t colHigh)
{
    std::scoped_lock lock(StoreLock());
    LTable* t = nullptr;
    return Resolve(table, t) == ZE_OK ? Merge(*t, {rowLow, rowHigh}, {colLow, colHigh}) : L_NULL_ID;
}
_ZE_ERROR L_LTGetBorderStyle(_ZS_OBJID table, int32_t row, int32_t col, _ZS_BORDER* border)
{
    if (!Need(border))
        return ZE_BAD_ARGUMENT;
    return Read<LTable>(table,
                        [&](LTable& t)
                        {
                            if (!t.Holds(row, col))
                                return ZE_OUT_OF_RANGE;
                            *border = {t.Horizontal(row, col), t.Horizontal(row + 1, col), t.Vertical(row, col),
                                       t.Vertical(row, col + 1)};
                            return ZE_OK;
                        });
}
_ZE_ERROR L_LTSetBorderStyle(_ZS_OBJID table, _ZS_RANGE rows, _ZS_RANGE cols, _ZS_TABLELINES lines)
{
    return Write<LTable>(table,
                         [&](LTable& t)
                         {
                             if (!ValidBlock(t, rows, cols))
                                 return ZE_OUT_OF_RANGE;
                             SetLines(t, rows, cols, lines);
                             return ZE_OK;
                         });
}
_ZE_ERROR L_LTInitLCellIterator(_ZS_OBJID table)
{
    return InitList(table, LWALK_CELLS, &LTable::cells, L_FALSE);
}
_ZE_ERROR L_LTNextLCell(_ZS_OBJID table, _ZS_OBJID* cell)
{
    return NextInList<LTable>(table, LWALK_CELLS, cell, nullptr);
}
_ZE_ERROR L_LTAddPTable(_ZS_OBJID table, _ZS_OBJID physicalTable)
{
    return AddLink<LTable, PTable>(table, physicalTable, &LTable::physicalTables);
}
_ZE_ERROR L_LTInitPTableIterator(_ZS_OBJID table, L_ITERFILTER, L_BOOL backwards)
{
    return InitLinks(table, LWALK_PHYSICAL_TABLES, &LTable::physicalTables, backwards);
}
_ZE_ERROR L_LTNextPTable(_ZS_OBJID table, _ZS_OBJID* physicalTable, L_ITERRESERVED)
{
    return NextLink<LTable>(table, LWALK_PHYSICAL_TABLES, physicalTable);
}

// ---- Cells -------------------------------------------------------------------------------------------------------

_ZE_ERROR L_LCOpenLCell(_ZS_OBJID cell)
{
    return Open<LCell>(cell);
}
_ZE_ERROR L_LCCloseLCell(_ZS_OBJID cell)
{
    return Close<LCell>(cell);
}
_ZE_ERROR L_LCGetRowRange(_ZS_OBJID cell, _ZS_RANGE* rows)
{
    return GetField(cell, rows, &LCell::rows);
}
_ZE_ERROR L_LCGetColRange(_ZS_OBJID cell, _ZS_RANGE* cols)
{
    return GetField(cell, cols, &LCell::cols);
}
_ZE_ERROR L_LCGetBackgroundColor(_ZS_OBJID cell, uint32_t* color)
{
    return GetField(cell, color, &LCell::backgroundColor);
}
_ZE_ERROR L_LCSetBackgroundColor(_ZS_OBJID cell, uint32_t color)
{
    return SetField(cell, color, &LCell::backgroundColor);
}
_ZE_ERROR L_LCGetInnerMargin(_ZS_OBJID cell, _ZS_MARGIN* margin)
{
    return GetField(cell, margin, &LCell::innerMargin);
}
_ZE_ERROR L_LCSetInnerMargin(_ZS_OBJID cell, _ZS_MARGIN margin)
{
    return SetField(cell, margin, &LCell::innerMargin);
}
_ZE_ERROR L_LCGetVertAlignment(_ZS_OBJID cell, int32_t* alignment)
{
    return GetField(cell, alignment, &LCell::vertAlignment);
}
_ZE_ERROR L_LCSetVertAlignment(_ZS_OBJID cell, int32_t alignment)
{
    return SetField(cell, alignment, &LCell::vertAlignment);
}
_ZE_ERROR L_LCGetAlignment(_ZS_OBJID cell, int32_t* alignment)
{
    return GetField(cell, alignment, &LCell::alignment);
}
_ZE_ERROR L_LCSetAlignment(_ZS_OBJID cell, int32_t alignment)
{
    return SetField(cell, alignment, &LCell::alignment);
}
_ZE_ERROR L_LCGetLeftLeader(_ZS_OBJID cell, int32_t* leader)
{
    return GetField(cell, leader, &LCell::leader);
}
_ZE_ERROR L_LCSetRightLeader(_ZS_OBJID cell, int32_t leader)
{
    return SetField(cell, leader, &LCell::leader);
}
_ZE_ERROR L_LCSetLeftLeader(_ZS_OBJID cell, int32_t leader)
{
    return SetField(cell, leader, &LCell::leader);
}
_ZE_ERROR L_LCGetType(_ZS_OBJID cell, int32_t* type, const char16_t** format)
{
    if (!Need(type, format))
        return ZE_BAD_ARGUMENT;
    return Read<LCell>(cell,
                       [&](LCell& c)
                       {
                           *type = c.cellType;
                           *format = CopyOut(c, c.format);
                       });
}
_ZE_ERROR L_LCSetType(_ZS_OBJID cell, int32_t type, const char16_t* format)
{
    return Write<LCell>(cell,
                        [&](LCell& c)
                        {
                            c.cellType = type;
                            c.format = FromWide(format);
                        });
}
_ZS_OBJID L_LCAddLPara(_ZS_OBJID cell)
{
    return Add<LPara>(cell, &LCell::paralikes);
}
_ZS_OBJID L_LCAddLPicture(_ZS_OBJID cell)
{
    return Add<LPicture>(cell, &LCell::paralikes);
}
_ZS_OBJID L_LCInsertLPara(_ZS_OBJID cell, _ZS_OBJID after)
{
    return AddAfter<LPara>(cell, &LCell::paralikes, after);
}
_ZS_OBJID L_LCInsertLPicture(_ZS_OBJID cell, _ZS_OBJID after)
{
    return AddAfter<LPicture>(cell, &LCell::paralikes, after);
}
_ZE_ERROR L_LCInitLParalikeIterator(_ZS_OBJID cell, L_ITERFILTER, L_BOOL backwards)
{
    return InitList(cell, LWALK_PARALIKES, &LCell::paralikes, backwards);
}
_ZE_ERROR L_LCNextLParalikeId(_ZS_OBJID cell, _ZS_OBJID* child, L_OBJTYPE* type, L_ITERRESERVED)
{
    return NextInList<LCell>(cell, LWALK_PARALIKES, child, type);
}
