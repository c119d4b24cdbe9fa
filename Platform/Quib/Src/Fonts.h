// Physical fonts from the words' looks: words that look alike share one font, so that the text does not fall
// into a run a word.
#pragma once

#include "Model.h"

namespace quib
{

// Gives every word of the zones a font (WordLook::font, from 1) and returns the fonts in that order.
std::vector<RecFont> AssignFonts(std::vector<RecZone>& zones);

} // namespace quib
