// Rule lines that stand on the page: borders of the paragraphs they run between, or lines drawn beside the text.
#pragma once

#include "StoreCalls.h"

#include <pugixml.hpp>

#include <vector>

namespace trazeq
{
// An object of the page's flow as written: its paragraph (a picture's own one), its box on the page, the space
// the paragraph keeps above and below itself, and the left and right of the column or page it stands in, in
// twips.
struct FlowObject
{
    pugi::xml_node paragraph;
    _ZS_RECT box{};
    bool picture = false;
    int32_t spaceBefore = 0;
    int32_t spaceAfter = 0;
    int32_t flowLeft = 0;
    int32_t flowRight = 0;
    int32_t alignment = L_ALIGN_NOSET; // a paragraph's, its style's where it has none of its own
    int32_t leftIndent = 0;            // its indents as written, from the flow's edges
    int32_t rightIndent = 0;
    int32_t topBorderRoom = 0; // what a top border it carries takes between its space before and its text
};

// Writes the object's spacing onto its paragraph.
void WriteSpacing(FlowObject& object);

// Writes the page's rule lines (those outside every multi-column) into the flow written for it, in its order;
// `framedPictures` are the boxes of the pictures written in frames, which a rule across cannot be a border.
void PlaceRuleLines(_ZS_OBJID logical, std::vector<FlowObject>& flow, const std::vector<_ZS_RECT>& framedPictures);
} // namespace trazeq
