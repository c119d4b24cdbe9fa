// The colour letters are written in, from the colour the page draws them in and the fill the document sets behind
// them. Plain values in and out, no store and no XML.
#pragma once

#include <cstdint>

namespace trazeq
{
// A colour with its top byte set stands for the automatic one (the default foreground or no background).
inline bool IsAutoColour(uint32_t colour)
{
    return (colour & 0xFF000000U) != 0;
}

// Letters keep the page's colour where the document shows it: on a fill that the document sets behind them (a
// shaded cell or frame), whatever their colour, and on paper in a colour that reads there. Letters that the page
// drew white, or nearly so, on a box that the document does not set behind them (one the page file does not hold)
// would vanish on paper: they take the automatic colour, which a word processor shows dark on paper and light on a
// dark fill, should one be set later. Colours are 0x00BBGGRR, an automatic one has its top byte set (a `ground`
// that is automatic is paper).
uint32_t InkOn(uint32_t colour, uint32_t ground);

// Whether letters of the colour would be too pale to read on white paper.
bool VanishesOnPaper(uint32_t colour);

} // namespace trazeq
