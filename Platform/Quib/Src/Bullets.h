// Bullets: the engine reads a round blot as a star, a cent sign or a small o. On the ink a bullet is plain: a
// solid disc of one piece that stands alone as a word and floats above the baseline.
#pragma once

#include "Model.h"

namespace quib
{

// Makes every word of the zone that is one solid raised disc a bullet of one letter, and adds a bullet word
// before a line where such a disc stands unread before its first word. Boxes are tight.
void ReadBullets(PIX* ink, RecZone& zone);

} // namespace quib
