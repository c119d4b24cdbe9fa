// Rule lines drawn on the page, and the table grids and frames that they draw.
#pragma once

#include "Model.h"

namespace quib
{

struct Rules
{
    std::vector<Grid> grids;      // two rows or two columns at least
    std::vector<PixelBox> frames; // a single ruled box
    std::vector<RuleLine> lines;  // rules that draw neither
    PixPtr ink;                   // the page's ink with every rule taken out
};

// Finds the rules inside the region of the page's ink (1 bit, 1 ink) at the resolution.
Rules FindRules(PIX* binary, const PixelBox& region, int dpi);

} // namespace quib
