// Logos: a drawing and its lettering are one picture. The engine reads the lettering of a logo as words, and the
// drawing beside it as a picture or as nothing.
#pragma once

#include "PageBitmap.h"

namespace quib
{

// Joins to each graphic zone, and to each drawing in tone or colour inside the region that the engine read as
// nothing, the lettering that belongs to it, and drops those words from the text: words in
// tone or colour (lighter ink than the page's text) that the engine doubts (low confidence, or no word of its
// dictionary) and that stand within their own height of the picture, the doubted words whose centre lies in it, and
// then every word that lies inside the picture so grown. Lettering paler than the threshold that keeps letters
// was read as no word: its marks within reach join the picture too. offPaper holds the region's pixels darker
// than the paper (1 bit, from the region's corner). A drawing that takes lettering becomes a graphic zone.
// The picture's box becomes the ink's box of all it holds.
void JoinLettering(const PageBitmap& bitmap, const PixelBox& region, PIX* offPaper, std::vector<RecZone>& zones);

} // namespace quib
