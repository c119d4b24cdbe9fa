// Bullets: the engine reads a round blot as a star, a cent sign or a small o. On the ink a bullet is plain: a
// solid disc of one piece that stands alone as a word and floats above the baseline.
#pragma once

#include "Model.h"

namespace quib
{

// A disc that opens a line spoils the engine's reading of the word after it: the word comes out joined to the
// next one, or with letters that are not there. So, as leaders do, such discs leave the ink before the engine
// reads it (TakeBullets finds them among the pieces of the region's ink, clears them from it and gives their boxes),
// their ink comes back once it has read (ReturnBulletInk, from the page's ink), and each becomes a bullet word before
// the word it stands before, once the words are measured (PlaceBullets).
std::vector<PixelBox> TakeBullets(PIX* ink, const PixelBox& region, std::vector<PixelBox> pieces, int dpi);
void ReturnBulletInk(PIX* ink, PIX* page, const std::vector<PixelBox>& bullets);
void PlaceBullets(const std::vector<PixelBox>& bullets, int dpi, std::vector<RecZone>& zones);

// Makes every word of the zone that is one solid raised disc a bullet of one letter, and adds a bullet word
// before a line where such a disc stands unread before its first word. Boxes are tight.
void ReadBullets(PIX* ink, RecZone& zone);

} // namespace quib
