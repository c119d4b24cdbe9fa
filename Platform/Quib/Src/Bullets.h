// Bullets: the engine reads a round blot as a star, a cent sign or a small o. On the ink a bullet is plain: a
// solid disc that stands alone as a word and floats above the baseline.
#pragma once

#include "Model.h"

namespace quib
{

// Gives the code of a bullet to every word of the zone that is one solid raised disc. Boxes are tight.
void ReadBullets(PIX* ink, RecZone& zone);

} // namespace quib
