// What the font mapper needs and the engine does not give: tight ink boxes, letter heights, stroke width,
// slant and serifs, measured on the page's ink.
#pragma once

#include "Model.h"

namespace quib
{

// Shrinks every letter's and word's box to its ink, drops letters without ink, parts words at the spaces the
// engine missed, and measures each word's look.
void MeasureZone(PIX* ink, RecZone& zone);

// Letters whose height is that of capitals and ascenders, and those of x-height.
bool IsHighLetter(char16_t code);
bool IsLowLetter(char16_t code);

} // namespace quib
