/*
 * Moves a table between the store and the tree, with the row heights, column widths, border lines
 * and cell places kept in m_grid. Read opens the table and gathers attributes, sizes, borders and
 * the ids of cells and physical tables; LoadChildren then turns those ids into nodes. Save runs
 * the other way: physical tables, sizes, attributes with borders, then the cells. Read and Save
 * each close the table through CloseAtEnd, and Draw paints the grid from the same sizes.
 */
#include "Vima/Logical/VimaLTable.h"

#include "Vima/Core/VimaDrawStyle.h"
#include "Vima/Core/VimaFactory.h"
#include "Vima/Logical/TextMirrorHelpers.h"
#include "Zelto/Zelto.h"

#include <algorithm>

VIMA_REGISTER_NODE(VimaLTable)

namespace
{
// The pen of the table's grid lines in the debug window.
constexpr MW_COLOR TABLE_GRID_COLOR = static_cast<MW_COLOR>(6);

// Sets the pen down at the first point and draws to the second, in the colour last given to the
// window.
void Line(IDebugWindow& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    window.move(static_cast<float>(x1), static_cast<float>(y1));
    window.draw(static_cast<float>(x2), static_cast<float>(y2));
}

// Copies the store's sizes into the grid's array, only as many as both have; a failed or empty answer leaves it.
void TakeSizes(std::vector<int32_t>& sizes, int32_t count, const int32_t* stored, int32_t storedCount)
{
    // An empty array gets its zeros even when the store gives no pointer. An array that is already
    // filled must have at least count entries, as the loop below writes by index.
    if (sizes.empty() && count > 0)
        sizes.assign(static_cast<size_t>(count), 0);
    if (stored == nullptr)
        return;
    // With a count of 3 and two stored sizes, the first two are taken and the third entry keeps
    // its value.
    const int32_t n = std::min<int32_t>(count, storedCount);
    for (int32_t i = 0; i < n; ++i)
        sizes[static_cast<size_t>(i)] = stored[i];
}
// The sizes as the store takes them: one for each of count rows or columns, 0 where the grid has none.
std::vector<int32_t> SizesOf(const std::vector<int32_t>& sizes, int32_t count)
{
    // A negative count becomes 0 here, since as an unsigned size it would be huge. Sizes 10 and 20
    // give 10, 20, 0 for a count of 3, and 10 alone for a count of 1.
    std::vector<int32_t> out(static_cast<size_t>(std::max(count, 0)), 0);
    std::copy_n(sizes.begin(), std::min(sizes.size(), out.size()), out.begin());
    return out;
}
} // namespace

// Closes the table when a read or save ends, also when a step throws; a table whose open failed is not closed,
// or the close would take another's open.
struct VimaLTable::CloseAtEnd
{
    // Held by reference, so the guard has to be a local that ends before the table does.
    VimaLTable& table;
    bool opened;
    ~CloseAtEnd()
    {
        if (opened)
            table.CheckStoreCall(L_LTCloseLTable(table.m_ownID), "L_LTCloseLTable(m_ownID)", __FILE__, __LINE__);
    }
};

VimaLTable::VimaLTable(const VimaPtr& parent) : VimaStoredNode(parent) {}

void VimaLTable::ReleaseTree()
{
    // The grid refers to the cells as well, so its hold is given up before the base class releases
    // the tree.
    m_grid.Free();
    m_pTables.clear();
    VimaStoredNode::ReleaseTree();
}

// Only opening, closing, placing and removing are described here. Attributes go through Read and
// WriteAttributes instead, so a new one has to be added to both.
void VimaLTable::DescribeStore(VimaStoreTable& table)
{
    table.Open(VIMA_CALL(L_LTOpenLTable(m_ownID)));
    table.Close(VIMA_CALL(L_LTCloseLTable(m_ownID)));
    table.Place(VN_LAREA, VIMA_ADD(L_LAAddLTable(parentId)), VIMA_ADD(L_LAInsertLTable(parentId, afterId)),
                VIMA_PLACE_CALL(ZE_NOT_SUPPORTED));
    table.Remove(VIMA_CALL(L_LTDeleteLTable(m_ownID)));
}

void VimaLTable::Read()
{
    // LoadChildren works from these two lists; without clearing them a second read would list each
    // id twice.
    m_pTableIds.clear();
    m_cellIds.clear();
    // A table that fails to open is still read call by call, as every mirror of the page is.
    const bool opened = VIMA_CHECK(L_LTOpenLTable(m_ownID));
    if (IsNullId(m_ownID))
        return;
    const CloseAtEnd close{*this, opened};
    RegisterInPage();
    if (VIMA_CHECK(L_LTInitPTableIterator(m_ownID, nullptr, L_FALSE)))
        for (;;)
        {
            _ZS_OBJID pTableId{};
            // A failure or a null id ends the walk, and the ids found so far are kept.
            if (!VIMA_CHECK(L_LTNextPTable(m_ownID, &pTableId, nullptr)) || IsNullId(pTableId))
                break;
            m_pTableIds.emplace_back(L_OT_PTABLE, pTableId);
        }
    _ZS_SHAPE shape{};
    if (VIMA_CHECK(L_LTGetShape(m_ownID, &shape)))
        m_shape = shape;
    // Has to come before ReadCellsAndBorders, which loops over the row and column counts set here.
    ReadGridSizes();
    VIMA_CHECK(L_LTGetTableType(m_ownID, &m_type));
    VIMA_CHECK(L_LTGetRenderTable(m_ownID, &m_render));
    VIMA_CHECK(L_LTGetAlignment(m_ownID, &m_alignment));
    VIMA_CHECK(L_LTGetLeftIndent(m_ownID, &m_leftIndent));
    VIMA_CHECK(L_LTGetRightIndent(m_ownID, &m_rightIndent));
    VIMA_CHECK(L_LTGetSpaceBefore(m_ownID, &m_spaceBefore));
    VIMA_CHECK(L_LTGetSpaceAfter(m_ownID, &m_spaceAfter));
    ReadCellsAndBorders();
}

void VimaLTable::ReadGridSizes()
{
    int32_t rowNumber = 0;
    int32_t colNumber = 0;
    if (VIMA_CHECK(L_LTGetRowColNumber(m_ownID, &rowNumber, &colNumber)))
    {
        // Only a count that is still 0 is filled from the store, and a negative answer is taken as
        // 0.
        if (m_grid.m_rows == 0)
            m_grid.m_rows = std::max(rowNumber, 0);
        if (m_grid.m_cols == 0)
            m_grid.m_cols = std::max(colNumber, 0);
    }
    // A failed Get leaves the sizes as they were: no array pointer is read after it.
    int32_t* rowColSize = nullptr;
    if (VIMA_CHECK(L_LTGetRows(m_ownID, &rowNumber, &rowColSize)))
        TakeSizes(m_grid.m_rowHeights, m_grid.m_rows, rowColSize, rowNumber);
    // Cleared so that a call that succeeds without setting the pointer cannot pass the row heights
    // off as column widths.
    rowColSize = nullptr;
    if (VIMA_CHECK(L_LTGetCols(m_ownID, &colNumber, &rowColSize)))
        TakeSizes(m_grid.m_colWidths, m_grid.m_cols, rowColSize, colNumber);
}

void VimaLTable::ReadCellsAndBorders()
{
    for (int32_t row = 0; row < m_grid.m_rows; ++row)
        for (int32_t col = 0; col < m_grid.m_cols; ++col)
        {
            _ZS_OBJID cellId{};
            // Ids are gathered row by row, and LoadChildren creates the cells in that order.
            if (VIMA_CHECK(L_LTGetLCellInGrid(m_ownID, row, col, &cellId)) && !IsNullId(cellId))
                m_cellIds.emplace_back(L_OT_LCELL, cellId);
            _ZS_BORDER cellBorder{};
            // Without a border only the lines of this place are skipped; its cell id has already
            // been noted.
            if (!VIMA_CHECK(L_LTGetBorderStyle(m_ownID, row, col, &cellBorder)))
                continue;
            m_grid.AllocLines();
            // The grid takes column before row, while the store calls above take row before
            // column.
            m_grid.SetHorizontalLine(cellBorder.top, col, row);
            m_grid.SetBottomLine(cellBorder.bottom, col, row);
            m_grid.SetVerticalLine(cellBorder.left, col, row);
            m_grid.SetRightLine(cellBorder.right, col, row);
        }
}

void VimaLTable::LoadChildren(VimaLoadFilter filter)
{
    m_pTables.clear();
    m_unloadedPTableIds.clear();
    // No filter means that everything is loaded. If the filter refuses physical tables, their ids
    // all go to the unloaded list, so Save still writes the links.
    const bool loadsPTables = !filter || filter(L_OT_LTABLE, L_OT_PTABLE);
    for (const auto& [storeType, id] : m_pTableIds)
    {
        const VimaPtr pTable = loadsPTables ? FindInRegistry(*this, id) : VimaPtr();
        // Null is pushed too when the table is not found. For ids 5 and 8 with only 5 registered,
        // m_pTables holds a node and a null, and m_unloadedPTableIds holds 8.
        if (loadsPTables)
            m_pTables.push_back(pTable);
        if (!pTable)
            m_unloadedPTableIds.push_back(id);
    }
    // Leaving here keeps the cells of an earlier load in place, because nothing has been freed
    // yet.
    if (filter && !filter(L_OT_LTABLE, L_OT_LCELL))
        return;
    // Loading again reflects the store again: the cells of the earlier load go first.
    m_grid.FreeCells();
    // The cells are released while the child list still reaches them, and only then is the list
    // emptied.
    for (const VimaPtr& child : Children())
        child->ReleaseTree();
    RemoveAllChildren();
    for (const auto& [storeType, id] : m_cellIds)
    {
        const VimaPtr child = CreateChild(StoreTypeToVNType(storeType), id);
        // Everything below a cell is loaded, whatever the table's filter.
        child->Load(nullptr);
        // PlaceCell is given nothing but the cell, so the cell has to be loaded first to know its
        // place in the grid.
        m_grid.PlaceCell(child);
    }
}

void VimaLTable::Save(_ZS_OBJID parentId, tagVN)
{
    bool opened = true; // an add leaves the new table open
    if (IsNullId(m_ownID))
    {
        // The parent type is not looked at: parentId must be an area. A null id means that the add
        // failed, and there is no table to write to.
        m_ownID = VIMA_CHECK_ADD(L_LAAddLTable(parentId));
        if (IsNullId(m_ownID))
            return;
        // Done as soon as the new id exists, so the page's registry knows the table before its
        // cells are saved.
        RegisterInPage();
    }
    else
        opened = VIMA_CHECK(L_LTOpenLTable(m_ownID));
    const CloseAtEnd close{*this, opened};
    // Null entries stand for tables that were not found; the loop after this one writes their ids.
    for (const VimaPtr& pTable : m_pTables)
        if (pTable)
            VIMA_CHECK(L_LTAddPTable(m_ownID, pTable->m_ownID));
    // Physical tables the tree did not hold keep their links.
    for (const _ZS_OBJID& id : m_unloadedPTableIds)
        VIMA_CHECK(L_LTAddPTable(m_ownID, id));
    // The row and column counts go to the store before WriteAttributes, whose borders are
    // addressed by row and column, and before the cells. The array is a named local so that its
    // data outlives the call.
    const std::vector<int32_t> rowColSize = SizesOf(m_grid.m_rowHeights, m_grid.m_rows);
    VIMA_CHECK(L_LTSetRows(m_ownID, m_grid.m_rows, rowColSize.data()));
    const std::vector<int32_t> colSizes = SizesOf(m_grid.m_colWidths, m_grid.m_cols);
    VIMA_CHECK(L_LTSetCols(m_ownID, m_grid.m_cols, colSizes.data()));
    WriteAttributes();
    // Runs over a copy of the child list, so a cell whose saving changes the list cannot upset the
    // loop. Children of other kinds are not saved.
    for (const VimaPtr& child : std::vector<VimaPtr>(Children().begin(), Children().end()))
        if (child->GetType() == VN_LCELL)
            child->Save(m_ownID, VN_NODE);
}

// Does not open the table itself; Save calls it between opening and closing.
void VimaLTable::WriteAttributes()
{
    VIMA_CHECK(L_LTSetRenderTable(m_ownID, m_render));
    VIMA_CHECK(L_LTSetAlignment(m_ownID, m_alignment));
    VIMA_CHECK(L_LTSetLeftIndent(m_ownID, m_leftIndent));
    VIMA_CHECK(L_LTSetRightIndent(m_ownID, m_rightIndent));
    VIMA_CHECK(L_LTSetSpaceBefore(m_ownID, m_spaceBefore));
    VIMA_CHECK(L_LTSetSpaceAfter(m_ownID, m_spaceAfter));
    WriteBorders();
    VIMA_CHECK(L_LTSetShape(m_ownID, m_shape.AsStoreShape()));
    VIMA_CHECK(L_LTSetTableType(m_ownID, m_type));
}

void VimaLTable::WriteBorders()
{
    for (int32_t row = 0; row < m_grid.m_rows; ++row)
        for (int32_t col = 0; col < m_grid.m_cols; ++col)
        {
            // Starts zeroed for each place, so no line of the place before is carried over.
            _ZS_TABLELINES tableLines{};
            m_grid.GetTopLine(tableLines.top, col, row);
            m_grid.GetBottomLine(tableLines.bottom, col, row);
            m_grid.GetLeftLine(tableLines.left, col, row);
            m_grid.GetRightLine(tableLines.right, col, row);
            // A range of one place has no lines inside it, so these two get the default.
            tableLines.insideHorizontal = GRID_DEFAULT_LINE;
            tableLines.insideVertical = GRID_DEFAULT_LINE;
            // First and last are the same, so each call sets a single place: 2 rows and 3 columns
            // make six calls.
            const _ZS_RANGE rowRange{row, row};
            const _ZS_RANGE colRange{col, col};
            VIMA_CHECK(L_LTSetBorderStyle(m_ownID, rowRange, colRange, tableLines));
        }
}

void VimaLTable::Copy(const VimaPtr& source)
{
    VimaNode::Copy(source);
    const VimaTypedPtr<VimaLTable> table(source);
    if (!table)
        return;
    // Only attributes are taken over; the grid, the cells and the physical tables of the target
    // stay its own.
    m_type = table->m_type;
    m_render = table->m_render;
    m_alignment = table->m_alignment;
    m_leftIndent = table->m_leftIndent;
    m_rightIndent = table->m_rightIndent;
    m_spaceBefore = table->m_spaceBefore;
    m_spaceAfter = table->m_spaceAfter;
}

void VimaLTable::DeleteChildren()
{
    throw ZE_NOT_SUPPORTED;
}
void VimaLTable::MoveAfter(const VimaPtr&, const VimaPtr&)
{
    throw ZE_NOT_SUPPORTED;
}

void VimaLTable::Draw(VimaDrawStyle& style, int32_t depth, int32_t index)
{
    IDebugWindow* window = style.GetWindow(GetType(), depth);
    // Without a window the grid is not painted, but the base class drawing below still runs.
    if (window != nullptr)
    {
        const _ZS_RECT box = m_shape.GetBoundingRect();
        window->pen_color(TABLE_GRID_COLOR);
        Line(*window, box.left, box.top, box.right, box.top);
        int32_t y = box.top;
        // Heights add up from the top edge: a top of 100 with heights 30 and 50 gives lines at
        // 100, 130 and 180. Each line crosses the full width of the box, whatever cells lie there.
        for (const int32_t height : m_grid.m_rowHeights)
        {
            y += height;
            Line(*window, box.left, y, box.right, y);
        }
        Line(*window, box.left, box.top, box.left, box.bottom);
        int32_t x = box.left;
        // The same sum runs from the left edge. The last line falls on the right edge of the box
        // only when the widths add up to its width.
        for (const int32_t width : m_grid.m_colWidths)
        {
            x += width;
            Line(*window, x, box.top, x, box.bottom);
        }
    }
    VimaNode::Draw(style, depth, index);
}
