// Rule lines that stand on the page: borders of the paragraphs they run between, or lines drawn beside the text.
#pragma once

#include "StoreCalls.h"

#include <pugixml.hpp>

#include <vector>

namespace trazeq
{
// An object of the page's flow as written: its paragraph (a picture's own one), its box on the page and the space
// the paragraph keeps above and below itself, in twips.
struct FlowObject
{
    pugi::xml_node paragraph;
    _ZS_RECT box{};
    bool picture = false;
    int32_t spaceBefore = 0;
    int32_t spaceAfter = 0;
};

// Writes the page's rule lines (those outside every multi-column) into the flow written for it, in its order.
void PlaceRuleLines(_ZS_OBJID logical, std::vector<FlowObject>& flow);
} // namespace trazeq
