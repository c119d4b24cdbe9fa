// Areas of the page that stand beside others: written as frames at their places, so that the flow does not set
// them one under another.
#pragma once

#include "Docx.h"

#include <vector>

namespace trazeq
{
// An area that shares a band of the page with another area of the flow (an area outside every multi-column beside
// any other, or one beside another of its own column), the frame it is written in, and its content in reading
// order.
struct SideArea
{
    _ZS_OBJID area{};
    FramePlacement frame;
    std::vector<Child> content;
};

// The page's side areas, ordered by their tops; their content is taken out of `order`. Of the areas of one column
// that share a band, one stays in the flow: text before pictures, then the first in reading order. Of the others,
// those in a multi-column stay, then the same order holds, but that an area read after text of the flow below it
// goes to its place as a frame too.
std::vector<SideArea> TakeSideAreas(_ZS_OBJID logical, std::vector<Child>& order, int32_t pageWidth);
} // namespace trazeq
