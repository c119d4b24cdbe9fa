// Tables ruled only across: rules between the rows and none down between the columns.
#pragma once

#include "Model.h"

namespace quib
{

// Finds, among the horizontal rule lines that draw nothing else, three or more with the same ends and text rows
// between them, and makes each such stack a grid: its rows between the rules, with the header row above the
// first rule where text stands there, and its columns at the white gutters that run through every row. The
// rules of a grid leave the lines. ink is the page's ink without its rules (1 bit, page pixels).
std::vector<Grid> TablesRuledAcross(PIX* ink, const PixelBox& region, int dpi, std::vector<RuleLine>& lines);

} // namespace quib
