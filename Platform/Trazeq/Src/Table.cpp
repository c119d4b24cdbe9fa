// Tables: the grid, merged cells as spans, the borders of each edge, the cells' backgrounds and inner margins. A
// table is read and placed whole, its cells' content as the body's objects are, before any of it is written.
#include "Docx.h"
#include "Placed/TableCells.h"
#include "Placed/VerticalSpace.h"
#include "XmlText.h"

namespace trazeq
{

// A cell as the page has it, read before it is written: its outer edges (those of the positions at its corners),
// its fill and inner margins and, in the first row it covers, its content, prepared as the body's objects are, with
// the space after its last paragraph where its rows leave it less than its own.
struct CellRead
{
    _ZS_LINEATTR top{};
    _ZS_LINEATTR left{};
    _ZS_LINEATTR bottom{};
    _ZS_LINEATTR right{};
    uint32_t background = L_COLOR_DEFAULT_BACKGROUND;
    _ZS_MARGIN inner{};
    std::vector<Prepared> content;
    std::optional<int32_t> lastAfter;
};

// A table read and placed, ready to be written: its grid, its alignment where it states one, its indent from its
// flow's left (none in a frame), each row's cells as the grid places them and what was read of each (none where no
// cell stands).
struct TableRead
{
    TableGrid grid;
    std::optional<int32_t> alignment;
    int32_t indent = 0;
    std::vector<std::vector<PlacedCell>> rows;
    std::vector<std::vector<std::shared_ptr<const CellRead>>> cells;
};

namespace
{
TableGrid ReadGrid(_ZS_OBJID table)
{
    TableGrid grid;
    int32_t rows = 0;
    int32_t cols = 0;
    int32_t* sizes = nullptr;
    TRAZEQ_CHECK(L_LTGetRows(table, &rows, &sizes));
    if (sizes)
        grid.heights.assign(sizes, sizes + rows);
    else
        grid.heights.assign(rows, 0);
    sizes = nullptr;
    TRAZEQ_CHECK(L_LTGetCols(table, &cols, &sizes));
    if (sizes)
        grid.widths.assign(sizes, sizes + cols);
    else
        grid.widths.assign(cols, 0);
    return grid;
}

GridCell ReadCellAt(_ZS_OBJID table, int32_t r, int32_t c)
{
    GridCell cell;
    TRAZEQ_CHECK(L_LTGetLCell(table, r, c, &cell.id));
    if (!IsNullId(cell.id))
    {
        TRAZEQ_CHECK(L_LCGetRowRange(cell.id, &cell.rows));
        TRAZEQ_CHECK(L_LCGetColRange(cell.id, &cell.cols));
    }
    return cell;
}

// The edges of a merged cell are those of its outer positions.
void ReadLook(CellRead& read, _ZS_OBJID table, const PlacedCell& cell)
{
    _ZS_BORDER topLeft{};
    _ZS_BORDER bottomRight{};
    TRAZEQ_CHECK(L_LTGetBorderStyle(table, cell.rows.low, cell.cols.low, &topLeft));
    TRAZEQ_CHECK(L_LTGetBorderStyle(table, cell.rows.high, cell.cols.high, &bottomRight));
    read.top = topLeft.top;
    read.left = topLeft.left;
    read.bottom = bottomRight.bottom;
    read.right = bottomRight.right;
    TRAZEQ_CHECK(L_LCGetBackgroundColor(cell.id, &read.background));
    TRAZEQ_CHECK(L_LCGetInnerMargin(cell.id, &read.inner));
}

// A word processor makes a row taller where its cell's text needs more room; the page formatter's space below a
// cell's last paragraph can reach past the row's foot, so that paragraph keeps no more than the row leaves.
std::optional<int32_t> LastAfterWithinRow(const std::vector<Prepared>& content, const PlacedCell& cell,
                                          const _ZS_MARGIN& inner)
{
    std::vector<CellParagraph> paragraphs;
    for (const Prepared& object : content)
    {
        if (object.object.type != L_OT_LPARA || !object.writes)
            return std::nullopt;
        const Spacing& spacing = object.spacing;
        paragraphs.push_back({spacing.before, spacing.after, spacing.pitch, spacing.lines});
    }
    return AfterWithinRow(cell.height - std::max(0, inner.top) - std::max(0, inner.bottom), paragraphs);
}

void AppendMargin(pugi::xml_node margins, const char* side, int32_t width)
{
    auto margin = margins.append_child(side);
    margin.append_attribute("w:w") = std::max(0, width);
    margin.append_attribute("w:type") = "dxa";
}

// The page formatter measures a cell's indents from within the cell's own inner margins; a word processor takes
// margins of its own where the cell states none, and would set the text that much further in.
void AppendInnerMargins(pugi::xml_node tcPr, const _ZS_MARGIN& inner)
{
    auto margins = tcPr.append_child("w:tcMar");
    AppendMargin(margins, "w:top", inner.top);
    AppendMargin(margins, "w:left", inner.left);
    AppendMargin(margins, "w:bottom", inner.bottom);
    AppendMargin(margins, "w:right", inner.right);
}

void AppendCellLook(pugi::xml_node tcPr, const CellRead& read)
{
    auto borders = tcPr.append_child("w:tcBorders");
    AppendBorderLine(borders, "w:top", read.top);
    AppendBorderLine(borders, "w:left", read.left);
    AppendBorderLine(borders, "w:bottom", read.bottom);
    AppendBorderLine(borders, "w:right", read.right);
    if (!IsAutoColour(read.background))
    {
        PropsElement props(tcPr);
        AppendShading(props, read.background);
    }
    AppendInnerMargins(tcPr, read.inner);
}

void AppendTableProps(pugi::xml_node tbl, const TableRead& read, const Placement& placement)
{
    auto tblPr = tbl.append_child("w:tblPr");
    if (placement.frame)
    {
        auto floating = tblPr.append_child("w:tblpPr");
        floating.append_attribute("w:horzAnchor") = "page";
        floating.append_attribute("w:vertAnchor") = "page";
        floating.append_attribute("w:tblpX") = placement.frame->box.left;
        floating.append_attribute("w:tblpY") = placement.frame->box.top;
    }
    int64_t width = 0;
    for (const int32_t w : read.grid.widths)
        width += w;
    auto tblW = tblPr.append_child("w:tblW");
    tblW.append_attribute("w:w") = static_cast<long long>(width);
    tblW.append_attribute("w:type") = "dxa";
    if (read.alignment)
    {
        PropsElement props(tblPr);
        AppendObjectAlignment(props, *read.alignment);
    }
    if (read.indent != 0)
    {
        auto ind = tblPr.append_child("w:tblInd");
        ind.append_attribute("w:w") = read.indent;
        ind.append_attribute("w:type") = "dxa";
    }
    SetVal(tblPr.append_child("w:tblLayout"), "w:type", std::string("fixed"));
    auto grid = tbl.append_child("w:tblGrid");
    for (const int32_t w : read.grid.widths)
        SetVal(grid.append_child("w:gridCol"), "w:w", int64_t{std::max(1, w)});
}

void AppendRowHeight(pugi::xml_node tr, int32_t height)
{
    auto trHeight = tr.append_child("w:trPr").append_child("w:trHeight");
    trHeight.append_attribute("w:val") = height;
    trHeight.append_attribute("w:hRule") = "atLeast";
}

// The cell's width over the columns it spans, the span itself, and its merge down.
void AppendCellProps(pugi::xml_node tcPr, const PlacedCell& cell)
{
    auto tcW = tcPr.append_child("w:tcW");
    tcW.append_attribute("w:w") = static_cast<long long>(cell.width);
    tcW.append_attribute("w:type") = "dxa";
    if (cell.cols.high > cell.cols.low)
        SetVal(tcPr.append_child("w:gridSpan"), "w:val", int64_t{cell.cols.high - cell.cols.low + 1});
    if (cell.merge == RowMerge::Continues)
        tcPr.append_child("w:vMerge");
    else if (cell.merge == RowMerge::Starts)
        SetVal(tcPr.append_child("w:vMerge"), "w:val", std::string("restart"));
}
} // namespace

Prepared Docx::PrepareTable(const Child& child, Placement placement)
{
    const _ZS_OBJID table = child.id;
    auto read = std::make_shared<TableRead>(TableRead{.grid = ReadGrid(table)});
    const bool writes = !read->grid.heights.empty() && !read->grid.widths.empty();
    if (!writes)
        return {.object = child, .placement = std::move(placement), .table = std::move(read)};
    if (int32_t alignment = 0; L_LTGetAlignment(table, &alignment) == ZE_OK)
        read->alignment = alignment;
    // The table's indent counts from its area, the document's from the flow.
    if (int32_t indent = 0; !placement.frame && L_LTGetLeftIndent(table, &indent) == ZE_OK)
        read->indent = indent + placement.areaLeft;
    read->rows = PlaceCells(read->grid, ShapeBox(table, L_OT_LTABLE).top,
                            [table](int32_t r, int32_t c) { return ReadCellAt(table, r, c); });
    read->cells.reserve(read->rows.size());
    for (const std::vector<PlacedCell>& row : read->rows)
    {
        auto& cells = read->cells.emplace_back();
        cells.reserve(row.size());
        for (const PlacedCell& cell : row)
            cells.push_back(IsNullId(cell.id) ? nullptr : PrepareCell(table, cell));
    }
    return {.object = child, .placement = std::move(placement), .writes = true, .table = std::move(read)};
}

// A cell's first paragraph keeps its first baseline as far below the cell's top, the top of its row on the page, as
// the page has it; its last keeps the cell's text within the rows it covers.
std::shared_ptr<const CellRead> Docx::PrepareCell(_ZS_OBJID table, const PlacedCell& cell)
{
    auto read = std::make_shared<CellRead>();
    ReadLook(*read, table, cell);
    if (!cell.HoldsContent())
        return read;
    for (const Child& child : CellChildren(cell.id))
    {
        Placement placement;
        placement.ground = read->background;
        if (read->content.empty() && child.type == L_OT_LPARA)
            placement.lineAbove = Placement::LineAbove{cell.top, 0, 0};
        read->content.push_back(Prepare(child, std::move(placement)));
    }
    read->lastAfter = LastAfterWithinRow(read->content, cell, read->inner);
    return read;
}

pugi::xml_node Docx::EmitTable(Sink sink, const Prepared& prepared)
{
    const TableRead& read = *prepared.table;
    if (prepared.placement.columnBreakBefore)
        AppendColumnBreak(sink.parent.append_child("w:p"));
    auto tbl = sink.parent.append_child("w:tbl");
    AppendTableProps(tbl, read, prepared.placement);
    for (size_t r = 0; r < read.rows.size(); ++r)
    {
        auto tr = tbl.append_child("w:tr");
        if (read.grid.heights[r] > 0)
            AppendRowHeight(tr, read.grid.heights[r]);
        for (size_t i = 0; i < read.rows[r].size(); ++i)
            EmitCell(Sink{tr.append_child("w:tc"), sink.relations}, read.rows[r][i], read.cells[r][i].get());
    }
    return tbl;
}

// Every cell ends in a paragraph: one of its own, or a picture's, or an empty one after a table or where it holds
// nothing (a cell merged down from the row above holds its content there).
void Docx::EmitCell(Sink sink, const PlacedCell& placed, const CellRead* cell)
{
    const pugi::xml_node tcPr = sink.parent.append_child("w:tcPr");
    AppendCellProps(tcPr, placed);
    bool endsInParagraph = false;
    if (cell)
    {
        AppendCellLook(tcPr, *cell);
        for (size_t i = 0; i < cell->content.size(); ++i)
        {
            const Prepared& object = cell->content[i];
            std::optional<FlowObject> kept; // the space after that the rows leave the last paragraph
            if (cell->lastAfter && i + 1 == cell->content.size())
                kept = FlowObject{
                    .spaceBefore = object.spacing.before, .spaceAfter = *cell->lastAfter, .spacingMoved = true};
            if (Emit(sink, object, kept ? &*kept : nullptr))
                endsInParagraph = object.object.type != L_OT_LTABLE;
        }
    }
    if (!endsInParagraph)
        sink.parent.append_child("w:p");
}

} // namespace trazeq
