// The placed model of a page as text a person reads beside the page: what the converter decided for each object
// of the flow and each frame, in page twips, before any of it is written.
#pragma once

#include "Placed/FlowObject.h"

#include <string>
#include <vector>

namespace trazeq
{

// A frame of the page that stands beside the flow: its area and its box.
struct PlacedFrame
{
    _ZS_OBJID area{};
    _ZS_RECT box{};
};

// The text of one page's placed model: a line for the page, one for each frame, one for each object of the flow,
// and under an object the borders it carries and the rules it holds.
std::string PlacedPageText(int pageNumber, const std::vector<PlacedFrame>& frames, const std::vector<FlowObject>& flow);

} // namespace trazeq
