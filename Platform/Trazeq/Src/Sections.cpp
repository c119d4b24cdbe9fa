// A section's properties: how it starts, the size and margins of its page, its columns.
#include "Sections.h"

#include "Docx.h"

#include <algorithm>

namespace trazeq
{
namespace
{
// Page margins when the page gives none, in twips.
constexpr int32_t DEFAULT_MARGIN = 1440;
// Columns that overlap on the page would give a negative gap: when one ends at 5600 and the next
// begins at 5500, the difference of -100 is written as 0.
constexpr int32_t MIN_COLUMN_GAP = 0;
// The page size when neither half of the page gives one: A4, in twips.
constexpr _ZS_SIZE DEFAULT_PAGE_SIZE{11906, 16838};
// The gap of a section in one column, in twips: half an inch.
constexpr int32_t SINGLE_COLUMN_GAP = 720;

void AppendPageGeometry(pugi::xml_node sectPr, const PageGeometry& page)
{
    auto pgSz = sectPr.append_child("w:pgSz");
    pgSz.append_attribute("w:w") = page.size.width;
    pgSz.append_attribute("w:h") = page.size.height;
    if (page.size.width > page.size.height)
        pgSz.append_attribute("w:orient") = "landscape";
    auto pgMar = sectPr.append_child("w:pgMar");
    pgMar.append_attribute("w:top") = page.margin.top;
    pgMar.append_attribute("w:right") = page.margin.right;
    pgMar.append_attribute("w:bottom") = page.margin.bottom;
    pgMar.append_attribute("w:left") = page.margin.left;
    // Without a distance of its own the header stands at half the top margin, so a margin of 1440
    // puts it at 720. The floor of 0 catches a negative margin or distance; the footer follows the
    // same rule.
    pgMar.append_attribute("w:header") = std::max(0, page.header.value_or(page.margin.top / 2));
    pgMar.append_attribute("w:footer") = std::max(0, page.footer.value_or(page.margin.bottom / 2));
    pgMar.append_attribute("w:gutter") = 0;
}

// The columns of a multi-column: their widths and gaps, and a separator when a rule line stands among them.
void AppendColumns(pugi::xml_node sectPr, _ZS_OBJID multiColumn, const PageGeometry& page)
{
    auto cols = sectPr.append_child("w:cols");
    if (IsNullId(multiColumn))
    {
        cols.append_attribute("w:space") = SINGLE_COLUMN_GAP;
        return;
    }
    const std::vector<_ZS_RECT> boxes = ColumnBoxes(multiColumn);
    const std::vector<Child> children = MultiColumnChildren(multiColumn);
    // Only a rule line that is a direct child of the multi-column counts; one inside a column's
    // areas does not bring a separator.
    const bool separated =
        std::any_of(children.begin(), children.end(), [](const Child& c) { return c.type == L_OT_LRULELINE; });
    // A multi-column that lists no column still counts as one.
    cols.append_attribute("w:num") = std::max<int>(1, static_cast<int>(boxes.size()));
    if (separated)
        cols.append_attribute("w:sep") = "1";
    if (boxes.size() < 2)
        return;
    // The widths below count only with equal widths turned off.
    cols.append_attribute("w:equalWidth") = "0";
    const int32_t textLeft = page.margin.left;
    const int32_t textRight = page.size.width - page.margin.right;
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        // With text from 1440 to 10466 and boxes 1500–5600 and 6000–10300, the first column is
        // 1440–5600 (width 4160, gap 400) and the second 6000–10466 (width 4466). Together they
        // fill the 9026 twips between the margins.
        const auto [left, right] = ColumnInText(boxes, i, textLeft, textRight);
        auto col = cols.append_child("w:col");
        // Edges that meet or cross, as when the first box ends left of the margin, still give a
        // width of 1.
        col.append_attribute("w:w") = std::max(1, right - left);
        if (i + 1 < boxes.size())
            col.append_attribute("w:space") =
                std::max(MIN_COLUMN_GAP, ColumnInText(boxes, i + 1, textLeft, textRight).first - right);
    }
}

} // namespace

std::pair<int32_t, int32_t> ColumnInText(const std::vector<_ZS_RECT>& boxes, size_t index, int32_t textLeft,
                                         int32_t textRight)
{
    // The index must be below the number of boxes, as nothing checks it here. A lone box is both
    // first and last, so it takes the whole text width.
    const _ZS_RECT& box = boxes[index];
    return {index == 0 ? textLeft : box.left, index + 1 == boxes.size() ? textRight : box.right};
}

std::vector<_ZS_RECT> ColumnBoxes(_ZS_OBJID multiColumn)
{
    std::vector<_ZS_RECT> boxes;
    for (const Child& child : MultiColumnChildren(multiColumn))
        if (child.type == L_OT_LCOLUMN)
            boxes.push_back(ShapeBox(child.id, L_OT_LCOLUMN));
    // ColumnInText tells the first and last column by their positions in this list, so the order
    // must run from left to right whatever order the store gives.
    std::stable_sort(boxes.begin(), boxes.end(), [](const _ZS_RECT& a, const _ZS_RECT& b) { return a.left < b.left; });
    return boxes;
}

PageGeometry GeometryOf(_ZS_OBJID pageHeader, _ZS_OBJID logical)
{
    PageGeometry page;
    if (!IsNullId(logical))
    {
        TRAZEQ_CHECK(L_LPGGetPageSize(logical, &page.size));
        TRAZEQ_CHECK(L_LPGGetMargin(logical, &page.margin));
    }
    _ZS_OBJID physical{};
    TRAZEQ_CHECK(L_PGGetPhysicalPage(pageHeader, &physical));
    // One missing dimension discards both: a width without a height is not kept but replaced by
    // the recognised page's size.
    if ((page.size.width <= 0 || page.size.height <= 0) && !IsNullId(physical))
        TRAZEQ_CHECK(L_PPGGetPageSize(physical, &page.size));
    if (page.size.width <= 0 || page.size.height <= 0)
        page.size = DEFAULT_PAGE_SIZE;
    // Only four zero margins count as none given; a page with a single zero margin keeps it.
    // Header and footer distances stay unset here, for the caller to fill.
    if (page.margin == _ZS_MARGIN{})
        page.margin = {DEFAULT_MARGIN, DEFAULT_MARGIN, DEFAULT_MARGIN, DEFAULT_MARGIN};
    return page;
}

void AppendSectionLayout(pugi::xml_node sectPr, SectionStart start, const PageGeometry& geometry,
                         std::optional<int32_t> firstPageNumber, _ZS_OBJID multiColumn, bool titlePage)
{
    // The children are appended in the order that the document format's schema sets for a section:
    // type, size, margins, page numbering, columns, title page. A new property has to go in at its
    // own place in that order.
    SetVal(sectPr.append_child("w:type"), "w:val",
           std::string(start == SectionStart::NextPage ? "nextPage" : "continuous"));
    AppendPageGeometry(sectPr, geometry);
    if (firstPageNumber)
        sectPr.append_child("w:pgNumType").append_attribute("w:start") = *firstPageNumber;
    AppendColumns(sectPr, multiColumn, geometry);
    if (titlePage)
        sectPr.append_child("w:titlePg");
}

} // namespace trazeq
