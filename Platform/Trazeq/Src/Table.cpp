// Tables: the grid, merged cells as spans, the borders of each edge and the cells' backgrounds.
#include "Docx.h"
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
        auto shading = tcPr.append_child("w:shd");
        shading.append_attribute("w:val") = "clear";
        shading.append_attribute("w:color") = "auto";
        shading.append_attribute("w:fill") = HexColour(background).c_str();
    }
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
    if (L_LTGetAlignment(table, &alignment) == ZE_OK && (alignment == L_ALIGN_CENTERED || alignment == L_ALIGN_RIGHT))
        SetVal(tblPr.append_child("w:jc"), "w:val", std::string(alignment == L_ALIGN_CENTERED ? "center" : "right"));
    int32_t indent = 0;
    if (!placement.frame && L_LTGetLeftIndent(table, &indent) == ZE_OK && indent != 0)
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
} // namespace

pugi::xml_node Docx::WriteTable(Sink sink, _ZS_OBJID table, const Placement& placement)
{
    const Grid grid = ReadGrid(table);
    const auto rows = static_cast<int32_t>(grid.heights.size());
    const auto cols = static_cast<int32_t>(grid.widths.size());
    if (rows == 0 || cols == 0)
        return {};
    if (placement.columnBreakBefore)
    {
        auto paragraph = sink.parent.append_child("w:p");
        paragraph.append_child("w:r").append_child("w:br").append_attribute("w:type") = "column";
    }
    auto tbl = sink.parent.append_child("w:tbl");
    AppendTableProps(tbl, table, grid, placement);
    for (int32_t r = 0; r < rows; ++r)
    {
        auto tr = tbl.append_child("w:tr");
        if (grid.heights[r] > 0)
        {
            auto height = tr.append_child("w:trPr").append_child("w:trHeight");
            height.append_attribute("w:val") = grid.heights[r];
            height.append_attribute("w:hRule") = "atLeast";
        }
        for (int32_t c = 0; c < cols;)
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
            auto tc = tr.append_child("w:tc");
            auto tcPr = tc.append_child("w:tcPr");
            int64_t width = 0;
            for (int32_t k = colRange.low; k <= colRange.high; ++k)
                width += grid.widths[k];
            auto tcW = tcPr.append_child("w:tcW");
            tcW.append_attribute("w:w") = static_cast<long long>(width);
            tcW.append_attribute("w:type") = "dxa";
            if (colRange.high > colRange.low)
                SetVal(tcPr.append_child("w:gridSpan"), "w:val", int64_t{colRange.high - colRange.low + 1});
            const bool continues = rowRange.low < r;
            if (continues)
                tcPr.append_child("w:vMerge");
            else if (rowRange.high > r)
                SetVal(tcPr.append_child("w:vMerge"), "w:val", std::string("restart"));
            pugi::xml_node last;
            if (!IsNullId(cell))
            {
                AppendCellLook(tcPr, table, cell, rowRange, colRange);
                int32_t alignment = L_ALIGN_LEFT;
                TRAZEQ_CHECK(L_LCGetAlignment(cell, &alignment));
                Placement inCell;
                inCell.decimalCell = alignment == L_ALIGN_DECIMAL;
                if (!continues)
                    for (const auto& child : CellChildren(cell))
                        if (auto written = WriteObject({tc, sink.relations}, child, inCell))
                            last = written;
            }
            // Every cell ends in a paragraph.
            if (!tc.last_child() || std::string(tc.last_child().name()) != "w:p")
                tc.append_child("w:p");
            c = colRange.high + 1;
        }
    }
    return tbl;
}

} // namespace trazeq
