// Tables: the grid, merged cells as spans, the borders of each edge, the cells' backgrounds and inner margins.
#include "Docx.h"
#include "Placed/VerticalSpace.h"
#include "XmlText.h"

namespace trazeq
{
namespace
{
struct Grid
{
    std::vector<int32_t> heights;
    std::vector<int32_t> widths;
};

Grid ReadGrid(_ZS_OBJID table)
{
    Grid grid;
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

void AppendMargin(pugi::xml_node margins, const char* side, int32_t width)
{
    auto margin = margins.append_child(side);
    margin.append_attribute("w:w") = std::max(0, width);
    margin.append_attribute("w:type") = "dxa";
}

// The page formatter measures a cell's indents from within the cell's own inner margins; a word processor takes
// margins of its own where the cell states none, and would set the text that much further in.
void AppendInnerMargins(pugi::xml_node tcPr, _ZS_OBJID cell)
{
    _ZS_MARGIN inner{};
    TRAZEQ_CHECK(L_LCGetInnerMargin(cell, &inner));
    auto margins = tcPr.append_child("w:tcMar");
    AppendMargin(margins, "w:top", inner.top);
    AppendMargin(margins, "w:left", inner.left);
    AppendMargin(margins, "w:bottom", inner.bottom);
    AppendMargin(margins, "w:right", inner.right);
}

void AppendCellLook(pugi::xml_node tcPr, _ZS_OBJID table, _ZS_OBJID cell, const _ZS_RANGE& rows, const _ZS_RANGE& cols)
{
    // The edges of a merged cell are those of its outer positions.
    _ZS_BORDER topLeft{};
    _ZS_BORDER bottomRight{};
    TRAZEQ_CHECK(L_LTGetBorderStyle(table, rows.low, cols.low, &topLeft));
    TRAZEQ_CHECK(L_LTGetBorderStyle(table, rows.high, cols.high, &bottomRight));
    auto borders = tcPr.append_child("w:tcBorders");
    AppendBorderLine(borders, "w:top", topLeft.top);
    AppendBorderLine(borders, "w:left", topLeft.left);
    AppendBorderLine(borders, "w:bottom", bottomRight.bottom);
    AppendBorderLine(borders, "w:right", bottomRight.right);
    uint32_t background = L_COLOR_DEFAULT_BACKGROUND;
    TRAZEQ_CHECK(L_LCGetBackgroundColor(cell, &background));
    if (!IsAutoColour(background))
    {
        PropsElement props(tcPr);
        AppendShading(props, background);
    }
    AppendInnerMargins(tcPr, cell);
}

void AppendTableProps(pugi::xml_node tbl, _ZS_OBJID table, const Grid& grid, const Placement& placement)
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
    for (const int32_t w : grid.widths)
        width += w;
    auto tblW = tblPr.append_child("w:tblW");
    tblW.append_attribute("w:w") = static_cast<long long>(width);
    tblW.append_attribute("w:type") = "dxa";
    int32_t alignment = 0;
    if (L_LTGetAlignment(table, &alignment) == ZE_OK)
    {
        PropsElement props(tblPr);
        AppendObjectAlignment(props, alignment);
    }
    // The table's indent counts from its area, the document's from the flow.
    int32_t indent = 0;
    if (!placement.frame && L_LTGetLeftIndent(table, &indent) == ZE_OK)
        indent += placement.areaLeft;
    if (!placement.frame && indent != 0)
    {
        auto ind = tblPr.append_child("w:tblInd");
        ind.append_attribute("w:w") = indent;
        ind.append_attribute("w:type") = "dxa";
    }
    SetVal(tblPr.append_child("w:tblLayout"), "w:type", std::string("fixed"));
    auto grid_ = tbl.append_child("w:tblGrid");
    for (const int32_t w : grid.widths)
        SetVal(grid_.append_child("w:gridCol"), "w:w", int64_t{std::max(1, w)});
}
void AppendRowHeight(pugi::xml_node tr, int32_t height)
{
    auto trHeight = tr.append_child("w:trPr").append_child("w:trHeight");
    trHeight.append_attribute("w:val") = height;
    trHeight.append_attribute("w:hRule") = "atLeast";
}

// The cell at a grid position with the rows and columns it covers; its columns are kept inside the grid from the
// position on. A position without a cell covers itself.
struct CellSpan
{
    _ZS_OBJID cell{};
    _ZS_RANGE rows{};
    _ZS_RANGE cols{};
};

CellSpan CellSpanAt(_ZS_OBJID table, int32_t r, int32_t c, int32_t cols)
{
    _ZS_OBJID cell{};
    TRAZEQ_CHECK(L_LTGetLCell(table, r, c, &cell));
    _ZS_RANGE rowRange{r, r};
    _ZS_RANGE colRange{c, c};
    if (!IsNullId(cell))
    {
        TRAZEQ_CHECK(L_LCGetRowRange(cell, &rowRange));
        TRAZEQ_CHECK(L_LCGetColRange(cell, &colRange));
    }
    colRange.low = std::max(colRange.low, c);
    colRange.high = std::clamp(colRange.high, colRange.low, cols - 1);
    return {cell, rowRange, colRange};
}

// The cell's width over the columns it spans, the span itself, and its vertical merge: a cell that began in a row
// above continues there, one that reaches below starts the merge.
// The height of the rows a cell spans, in twips.
int32_t SpanHeight(const Grid& grid, const CellSpan& span)
{
    int32_t height = 0;
    for (int32_t r = std::max(0, span.rows.low); r <= span.rows.high && r < static_cast<int32_t>(grid.heights.size());
         ++r)
        height += std::max(0, grid.heights[r]);
    return height;
}

void AppendCellProps(pugi::xml_node tcPr, const Grid& grid, const CellSpan& span, int32_t r)
{
    int64_t width = 0;
    for (int32_t k = span.cols.low; k <= span.cols.high; ++k)
        width += grid.widths[k];
    auto tcW = tcPr.append_child("w:tcW");
    tcW.append_attribute("w:w") = static_cast<long long>(width);
    tcW.append_attribute("w:type") = "dxa";
    if (span.cols.high > span.cols.low)
        SetVal(tcPr.append_child("w:gridSpan"), "w:val", int64_t{span.cols.high - span.cols.low + 1});
    if (span.rows.low < r)
        tcPr.append_child("w:vMerge");
    else if (span.rows.high > r)
        SetVal(tcPr.append_child("w:vMerge"), "w:val", std::string("restart"));
}
} // namespace

// A table's grid, read before it is written.
struct TableRead
{
    Grid grid;
};

Prepared Docx::PrepareTable(const Child& child, Placement placement)
{
    auto read = std::make_shared<TableRead>(TableRead{ReadGrid(child.id)});
    const bool writes = !read->grid.heights.empty() && !read->grid.widths.empty();
    return {.object = child, .placement = std::move(placement), .writes = writes, .table = std::move(read)};
}

pugi::xml_node Docx::EmitTable(Sink sink, const Prepared& prepared)
{
    const _ZS_OBJID table = prepared.object.id;
    const Placement& placement = prepared.placement;
    const Grid& grid = prepared.table->grid;
    const auto rows = static_cast<int32_t>(grid.heights.size());
    const auto cols = static_cast<int32_t>(grid.widths.size());
    if (placement.columnBreakBefore)
        AppendColumnBreak(sink.parent.append_child("w:p"));
    auto tbl = sink.parent.append_child("w:tbl");
    AppendTableProps(tbl, table, grid, placement);
    int32_t rowTop = ShapeBox(table, L_OT_LTABLE).top;
    for (int32_t r = 0; r < rows; rowTop += std::max(0, grid.heights[r]), ++r)
    {
        auto tr = tbl.append_child("w:tr");
        if (grid.heights[r] > 0)
            AppendRowHeight(tr, grid.heights[r]);
        for (int32_t c = 0; c < cols;)
        {
            const CellSpan span = CellSpanAt(table, r, c, cols);
            auto tc = tr.append_child("w:tc");
            auto tcPr = tc.append_child("w:tcPr");
            AppendCellProps(tcPr, grid, span, r);
            bool endsInParagraph = false;
            if (!IsNullId(span.cell))
            {
                AppendCellLook(tcPr, table, span.cell, span.rows, span.cols);
                endsInParagraph =
                    WriteCellContent(sink, tc, span.cell, span.rows.low < r, rowTop, SpanHeight(grid, span));
            }
            // Every cell ends in a paragraph.
            if (!endsInParagraph)
                tc.append_child("w:p");
            c = span.cols.high + 1;
        }
    }
    return tbl;
}

// A cell's first paragraph keeps its first baseline as far below the cell's top, the top of its row on the page, as
// the page has it; its last keeps the cell's text within the row's height.
bool Docx::WriteCellContent(Sink sink, pugi::xml_node tc, _ZS_OBJID cell, bool continues, int32_t top, int32_t height)
{
    if (continues)
        return false;
    std::vector<Prepared> prepared;
    std::vector<CellParagraph> paragraphs;
    bool measured = true;
    for (const auto& child : CellChildren(cell))
    {
        Placement placement;
        TRAZEQ_CHECK(L_LCGetBackgroundColor(cell, &placement.ground));
        if (prepared.empty() && child.type == L_OT_LPARA)
            placement.lineAbove = Placement::LineAbove{top, 0, 0};
        prepared.push_back(Prepare(child, placement));
        const Spacing& spacing = prepared.back().spacing;
        measured = measured && child.type == L_OT_LPARA && prepared.back().writes;
        paragraphs.push_back({spacing.before, spacing.after, spacing.pitch, spacing.lines});
    }
    _ZS_MARGIN inner{};
    TRAZEQ_CHECK(L_LCGetInnerMargin(cell, &inner));
    const std::optional<int32_t> after =
        measured ? AfterWithinRow(height - std::max(0, inner.top) - std::max(0, inner.bottom), paragraphs)
                 : std::nullopt;
    bool endsInParagraph = false;
    for (size_t i = 0; i < prepared.size(); ++i)
    {
        const Prepared& object = prepared[i];
        const FlowObject kept{
            .spaceBefore = object.spacing.before, .spaceAfter = after.value_or(0), .spacingMoved = true};
        if (Emit({tc, sink.relations}, object, after && i + 1 == prepared.size() ? &kept : nullptr))
            endsInParagraph = object.object.type != L_OT_LTABLE;
    }
    return endsInParagraph;
}

} // namespace trazeq
