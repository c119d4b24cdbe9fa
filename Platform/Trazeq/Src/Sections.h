// A section's properties: how it starts, the size and margins of its page, its columns.
#pragma once

#include "StoreCalls.h"

#include <pugixml.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace trazeq
{
// A page's size and margins, in twips.
struct PageGeometry
{
    _ZS_SIZE size{};
    _ZS_MARGIN margin{};
    // The distance of the header's top from the page's top, and of the footer's bottom from the page's bottom;
    // half the margin where the page shows none.
    std::optional<int32_t> header;
    std::optional<int32_t> footer;
};

// The logical page's size and margins, else the recognised page's size, else an A4 page; margins of an inch
// where the page gives none.
PageGeometry GeometryOf(_ZS_OBJID pageHeader, _ZS_OBJID logical);

enum class SectionStart
{
    NextPage,   // the first section of a page
    Continuous, // a section that a change of columns starts within the page
};

// Where the column at `index` of a section's columns (`boxes`, their boxes on the page from left to right) stands
// across the document's page, whose text runs from `textLeft` to `textRight`: a word processor sets a section's
// columns from the margins, so its first column begins at the text's left and its last ends at the text's right;
// the page's own edges of those two stand within them, and the gaps between the columns are the page's.
std::pair<int32_t, int32_t> ColumnInText(const std::vector<_ZS_RECT>& boxes, size_t index, int32_t textLeft,
                                         int32_t textRight);

// The boxes of a multi-column's columns on the page, from left to right.
std::vector<_ZS_RECT> ColumnBoxes(_ZS_OBJID multiColumn);

// A section's properties after its header and footer references: how it starts, its page, the number its page
// numbers count from (where not on from the section before), its columns (one where `multiColumn` is null), and
// whether its first page has headers of its own.
void AppendSectionLayout(pugi::xml_node sectPr, SectionStart start, const PageGeometry& geometry,
                         std::optional<int32_t> firstPageNumber, _ZS_OBJID multiColumn, bool titlePage);
} // namespace trazeq
