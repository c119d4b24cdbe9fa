/*
 * Keeps a table and its cells in step with the store by way of a grid of row heights, column
 * widths, edge lines and placed cells. Read fills the sizes and edges and collects cell ids, and
 * LoadChildren turns those ids into cell nodes and places them in the grid. Save goes the other
 * way in a fixed order: sizes, cells, then borders, shape and type. A new cell finds its store
 * object by its position in the table, so it depends on the rows and columns being set first.
 */
#include "Vima/Physical/VimaPTable.h"

#include "Vima/Core/DebugWindow.h"
#include "Vima/Core/VimaDrawStyle.h"
#include "Vima/Core/VimaFactory.h"

#include <algorithm>

VIMA_REGISTER_NODE(VimaPTable)

namespace
{
// The pen of the grid lines in the debug window.
constexpr MW_COLOR GRID_PEN = 6;

// A size array of the grid's count, filled from the store's array as far as the store gave values.
std::vector<int32_t> SizesFrom(const int32_t* sizes, int32_t storeCount, int32_t gridCount)
{
    // Slots without a store value stay 0: a grid count of 4 and sizes {30, 20} give {30, 20, 0,
    // 0}. With six store values only the first four are copied, and a null array gives all zeros.
    std::vector<int32_t> out(static_cast<size_t>(std::max(gridCount, 0)), 0);
    if (sizes)
        std::copy_n(sizes, std::clamp(storeCount, 0, gridCount), out.begin());
    return out;
}
} // namespace

// ---- Table --------------------------------------------------------------------------------------------------------

VimaPTable::~VimaPTable()
{
    // After a ReleaseTree this frees the grid a second time, so Free has to stand being repeated.
    m_grid.Free();
}

void VimaPTable::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_PTOpenPTable(m_ownID)));
    table.Close(VIMA_CALL(L_PTClosePTable(m_ownID)));
    table.SavedChildren({VN_PCELL});
    // A table is added only to a zone, and always appended; the last slot refuses.
    table.Place(VN_PZONE, VIMA_ADD(L_PZAddPTable(parentId)), VIMA_ADD(L_PZAddPTable(parentId)),
                VIMA_PLACE_CALL(ZE_REFUSED));
    table.Remove(VIMA_CALL(L_PTDeletePTable(m_ownID)));
}

void VimaPTable::ReleaseTree()
{
    // The grid was handed the cells by PlaceCell, so it is freed before the base class releases
    // the tree.
    m_grid.Free();
    VimaNode::ReleaseTree();
}

void VimaPTable::Read()
{
    m_collectedChildren.clear();
    const bool opened = Run(VimaStoreTable::Step::Open).Opened();
    if (IsNullId(m_ownID))
        return;
    RegisterInPage();
    _ZS_SHAPE shape{};
    if (VIMA_CHECK(L_PTGetShape(m_ownID, &shape)))
        m_shape = shape;
    // Taken after the shape is read, as the grid's origin is the corner of the bounding rectangle.
    // If that read failed, the corner comes from the shape the table already had.
    m_grid.m_top = m_shape.GetBoundingRect().top;
    m_grid.m_left = m_shape.GetBoundingRect().left;
    ReadSizes();
    VIMA_CHECK(L_PTGetTableType(m_ownID, &m_type));
    if (opened)
        Run(VimaStoreTable::Step::Close);
}

// Fills only what the grid lacks: nonzero counts and nonempty size arrays are kept, so reading
// again does not replace them. The size arrays take their length from the grid's counts, which is
// why the counts are settled first.
void VimaPTable::ReadSizes()
{
    int32_t rowNumber = 0;
    int32_t colNumber = 0;
    if (VIMA_CHECK(L_PTGetRowColNumber(m_ownID, &rowNumber, &colNumber)))
    {
        if (m_grid.m_rows == 0)
            m_grid.m_rows = rowNumber;
        if (m_grid.m_cols == 0)
            m_grid.m_cols = colNumber;
    }
    int32_t* rowColSize = nullptr;
    int32_t rows = 0;
    // A failed call sets the count to 0, so the cell loop then has no rows to visit.
    if (!VIMA_CHECK(L_PTGetRows(m_ownID, &rowNumber, &rowColSize)))
        rowNumber = 0;
    else if (m_grid.m_rowHeights.empty())
        m_grid.m_rowHeights = SizesFrom(rowColSize, rowNumber, m_grid.m_rows);
    rows = rowNumber;
    // Reset so that a column call that leaves the pointer alone cannot pass the row heights off as
    // widths.
    rowColSize = nullptr;
    if (!VIMA_CHECK(L_PTGetCols(m_ownID, &colNumber, &rowColSize)))
        colNumber = 0;
    else if (m_grid.m_colWidths.empty())
        m_grid.m_colWidths = SizesFrom(rowColSize, colNumber, m_grid.m_cols);
    // The counts the store just gave are passed on, not the grid's, because the positions are
    // looked up in the store.
    ReadCellsAndBorders(rows, colNumber);
}

void VimaPTable::ReadCellsAndBorders(int32_t rows, int32_t cols)
{
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t col = 0; col < cols; ++col)
        {
            _ZS_OBJID cellId{};
            // A position without a cell id is skipped here, but its border is still read below.
            // The ids are collected row by row, and LoadChildren creates the cells in that order.
            if (VIMA_CHECK(L_PTGetPCellInGrid(m_ownID, row, col, &cellId)) && !IsNullId(cellId))
                m_collectedChildren.emplace_back(L_OT_PCELL, cellId);
            _ZS_BORDER cellBorder{};
            if (!VIMA_CHECK(L_PTGetBorderStyle(m_ownID, row, col, &cellBorder)))
                continue;
            // A later cell's lines overwrite the edges it shares with an earlier one.
            m_grid.SetHorizontalLine(cellBorder.top, col, row);
            m_grid.SetBottomLine(cellBorder.bottom, col, row);
            m_grid.SetVerticalLine(cellBorder.left, col, row);
            m_grid.SetRightLine(cellBorder.right, col, row);
        }
}

// Rebuilds the cells from the ids that the last Read collected. A filter that refuses cells leaves
// the present children and the grid as they are.
void VimaPTable::LoadChildren(VimaLoadFilter filter)
{
    if (filter && !filter(L_OT_PTABLE, L_OT_PCELL))
        return;
    for (const VimaPtr& child : Children())
        child->ReleaseTree();
    RemoveAllChildren();
    // The grid lets go of the old cells as well, or it would still hold nodes that are no longer
    // children of this table.
    m_grid.FreeCells();
    for (const auto& [storeType, id] : m_collectedChildren)
    {
        const VimaPtr child = CreateChild(StoreTypeToVNType(storeType), id);
        // Loading comes before placing: PlaceCell gets nothing but the node, and the cell's ranges
        // are known only once it has been read.
        child->Load(nullptr);
        m_grid.PlaceCell(child);
    }
}

void VimaPTable::Save(_ZS_OBJID parentId, tagVN)
{
    bool opened = true; // an add leaves the new object open
    if (IsNullId(m_ownID))
    {
        m_ownID = VIMA_CHECK_ADD(L_PZAddPTable(parentId));
        if (IsNullId(m_ownID))
            return;
        RegisterInPage();
    }
    else
        opened = Run(VimaStoreTable::Step::Open).Opened();
    const int32_t rowNumber = m_grid.m_rows;
    const int32_t colNumber = m_grid.m_cols;
    // Padding or cutting through SizesFrom gives the store exactly rowNumber values, whatever the
    // array's length: 3 rows with heights {40, 25} send {40, 25, 0}.
    std::vector<int32_t> rowColSize =
        SizesFrom(m_grid.m_rowHeights.data(), static_cast<int32_t>(m_grid.m_rowHeights.size()), rowNumber);
    VIMA_CHECK(L_PTSetRows(m_ownID, rowNumber, rowColSize.data()));
    rowColSize = SizesFrom(m_grid.m_colWidths.data(), static_cast<int32_t>(m_grid.m_colWidths.size()), colNumber);
    VIMA_CHECK(L_PTSetCols(m_ownID, colNumber, rowColSize.data()));
    // Cells follow the sizes because a new cell is looked up or merged in the rows and columns set
    // above. The loop runs over a copy of the child list, so saving may change the children.
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
        if (child->GetType() == VN_PCELL)
            child->Save(m_ownID, VN_NODE);
    // Borders, shape and type are written while the table is still open, after its cells are in
    // place.
    WriteAttributes();
    if (opened)
        Run(VimaStoreTable::Step::Close);
}

void VimaPTable::WriteAttributes()
{
    const _ZS_LINEATTR none{};
    for (int32_t row = 0; row < m_grid.m_rows; ++row)
        for (int32_t col = 0; col < m_grid.m_cols; ++col)
        {
            const _ZS_BORDER cell = m_grid.CellBorder(col, row);
            // Each position is written on its own, as ranges that include both ends: row 2, column
            // 3 becomes 2..2 and 3..3. The two lines that a cell's border does not supply are
            // passed empty.
            const _ZS_RANGE rowRange{row, row};
            const _ZS_RANGE colRange{col, col};
            const _ZS_TABLELINES tableLines{cell.top, cell.bottom, cell.left, cell.right, none, none};
            VIMA_CHECK(L_PTSetBorderStyle(m_ownID, rowRange, colRange, tableLines));
        }
    VIMA_CHECK(L_PTSetShape(m_ownID, m_shape.AsStoreShape()));
    VIMA_CHECK(L_PTSetTableType(m_ownID, m_type));
}

void VimaPTable::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (const VimaTypedPtr<VimaPTable> table = source; table && table.Get() != this)
        m_type = table->m_type;
}

void VimaPTable::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_REFUSED;
}

void VimaPTable::Unsupported()
{
    throw ZE_REFUSED;
}

// Draws the top and left edges, then one line at the running sum of the heights and of the widths:
// a top of 100 with heights 40 and 25 gives lines at 100, 140 and 165. The lines span the whole
// bounding box, so they also cross cells that cover several rows or columns.
void VimaPTable::Draw(VimaDrawStyle& style, int32_t depth, int32_t index)
{
    IDebugWindow* window = style.GetWindow(VN_PTABLE, depth);
    // Without a window the base class's drawing is skipped too.
    if (!window)
        return;
    window->pen_color(GRID_PEN);
    const _ZS_RECT box = m_shape.GetBoundingRect();
    const auto left = static_cast<float>(box.left);
    const auto top = static_cast<float>(box.top);
    window->move(left, top);
    window->draw(static_cast<float>(box.right), top);
    float y = top;
    for (const int32_t height : m_grid.m_rowHeights)
    {
        y += static_cast<float>(height);
        window->move(left, y);
        window->draw(static_cast<float>(box.right), y);
    }
    window->move(left, top);
    window->draw(left, static_cast<float>(box.bottom));
    float x = left;
    for (const int32_t width : m_grid.m_colWidths)
    {
        x += static_cast<float>(width);
        window->move(x, top);
        window->draw(x, static_cast<float>(box.bottom));
    }
    VimaNode::Draw(style, depth, index);
}

// ---- Cell ---------------------------------------------------------------------------------------------------------

VIMA_REGISTER_NODE(VimaPCell)

void VimaPCell::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_PCOpenPCell(m_ownID)));
    table.Close(VIMA_CALL(L_PCClosePCell(m_ownID)));
    // The ranges are only ever read: their write half is a plain ZE_OK, which stands for success
    // without a store call.
    table.Field(m_rowRange, VIMA_GET_AS(_ZS_RANGE, L_PCGetRowRange(m_ownID, &value)), VIMA_CALL(ZE_OK));
    table.Field(m_colRange, VIMA_GET_AS(_ZS_RANGE, L_PCGetColRange(m_ownID, &value)), VIMA_CALL(ZE_OK));
    table.OnRead(
        [this]
        {
            // The low end gives the first position: a row range of 2..4 makes m_firstRow 2.
            m_firstRow = m_rowRange.low;
            m_firstCol = m_colRange.low;
        });
    table.Field(m_shape, VIMA_GET_AS(_ZS_SHAPE, L_PCGetShape(m_ownID, &value)),
                VIMA_CALL(L_PCSetShape(m_ownID, m_shape.AsStoreShape())));
    table.Field(m_backgroundColor, VIMA_GET_AS(uint32_t, L_PCGetBackgroundColor(m_ownID, &value)),
                VIMA_CALL(L_PCSetBackgroundColor(m_ownID, m_backgroundColor)));
}

// Ignores the filter and reads the cell itself, without going on to load children.
void VimaPCell::Load(VimaLoadFilter)
{
    Read();
}

void VimaPCell::Save(_ZS_OBJID parentObjId, tagVN)
{
    bool opened = true; // an add leaves the new object open
    if (IsNullId(m_ownID))
    {
        // The store has no call that sets a cell's ranges: a single cell is the one the table's rows and columns
        // laid out at its position, a spanning one comes from merging.
        if (m_rowRange.low == m_rowRange.high && m_colRange.low == m_colRange.high)
        {
            if (!VIMA_CHECK(L_PTGetPCell(parentObjId, m_rowRange.low, m_colRange.low, &m_ownID)) || IsNullId(m_ownID))
                return;
            // A cell that was looked up still has to be opened, whereas a merged one counts as
            // open like any added object.
            opened = Run(VimaStoreTable::Step::Open).Opened();
        }
        else
        {
            // The result is one cell for the whole block: rows 1..2 and columns 0..1 go out as 1,
            // 2, 0, 1.
            m_ownID = VIMA_CHECK_ADD(
                L_PTMergeCells(parentObjId, m_rowRange.low, m_rowRange.high, m_colRange.low, m_colRange.high));
            if (IsNullId(m_ownID))
                return;
        }
        RegisterInPage();
    }
    else
        opened = Run(VimaStoreTable::Step::Open).Opened();
    // Of the declared fields, only the shape and the background colour reach the store here.
    Run(VimaStoreTable::Step::WriteFields);
    if (opened)
        Run(VimaStoreTable::Step::Close);
}

void VimaPCell::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    if (const VimaTypedPtr<VimaPCell> cell = source; cell && cell.Get() != this)
    {
        m_rowRange = cell->m_rowRange;
        m_colRange = cell->m_colRange;
        // Copied along with the ranges, since otherwise only a read derives them.
        m_firstRow = cell->m_firstRow;
        m_firstCol = cell->m_firstCol;
        m_backgroundColor = cell->m_backgroundColor;
    }
}

// Columns come before rows, the reverse of the store calls. All four parameters have the same
// type, so swapped arguments would compile unnoticed.
void VimaPCell::GetRanges(int32_t& colLow, int32_t& colHigh, int32_t& rowLow, int32_t& rowHigh) const
{
    colLow = m_colRange.low;
    colHigh = m_colRange.high;
    rowLow = m_rowRange.low;
    rowHigh = m_rowRange.high;
}
