// White lettering on a light shade. The threshold that parts letters from paper takes a shade lighter than
// itself for paper, and the white letters on it go with it; a dark shade keeps its letters as holes in its ink.
#pragma once

#include "Model.h"

namespace quib
{

inline constexpr int SHADE_MARGIN = 32;       // grey levels below the paper's level that a shade stands at least
inline constexpr int MIN_SHADE_PER_INCH = 10; // a shade is at least 1/10 inch each way

// Adds to the ink (1 bit, 1 ink) every light shade of the grey image (8 bits) that holds white lettering and no
// dark lettering, less its letters: the shade then stands as a dark one does, its letters cut out of it. A shade
// is a rectangle of one tone, at least 32 grey levels below the paper's level and not already ink; a shade that
// holds dark letters is paper to them and stays so. ink and grey are the same size.
void InkLightShades(PIX* grey, int paper, int dpi, PIX* ink);

} // namespace quib
