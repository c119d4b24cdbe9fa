// Lettering on a light shade. The threshold that parts letters from paper takes a shade lighter than itself for
// paper, and white letters on it go with it; it takes a shade darker than itself for ink, and dark letters on it go
// with it. A dark shade keeps its white letters as holes in its ink.
#pragma once

#include "Model.h"

namespace quib
{

inline constexpr int SHADE_MARGIN = 32;       // grey levels below the paper's level that a shade stands at least
inline constexpr int MIN_SHADE_PER_INCH = 10; // a shade is at least 1/10 inch each way

// Mends the ink (1 bit, 1 ink) over every light shade of the grey image (8 bits) that holds lettering of one kind:
// one lettered white and left as paper becomes ink less its letters, as a dark shade stands; one lettered dark and
// taken for ink becomes paper under its letters. A light shade is a rectangle of one tone, at least 32 grey levels
// below the paper's level and lighter than the middle grey. ink and grey are the same size.
void InkLightShades(PIX* grey, int paper, int dpi, PIX* ink);

} // namespace quib
