// Leaders: rows of dots or dashes that lead the eye across a gap, as in a table of contents. The engine reads
// them as letters and lets them spoil the line around them, so they leave the ink first and come back as the
// mark on the space that they filled.
#pragma once

#include "Model.h"

namespace quib
{

struct Leader
{
    PixelBox box;      // pixels, from the first mark to the last
    uint16_t kind = 0; // L_LEADER_DOTTED or L_LEADER_HYPHENATED
    int step = 0;      // pixels from one mark to the next
};

// Finds the leaders among the pieces of the ink (1 bit) and clears their marks from it.
std::vector<Leader> TakeLeaders(PIX* ink, const std::vector<PixelBox>& pieces, int dpi);

// Gives each leader to the line it stands in: the word after it is marked as led to, and where the engine
// parted the texts on its two sides into lines of their own, the line after it joins the line before.
void PlaceLeaders(const std::vector<Leader>& leaders, std::vector<RecZone>& zones);

} // namespace quib
