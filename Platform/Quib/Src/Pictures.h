// Pictures on the page image: areas of tone that the black-and-white threshold cuts into pieces.
#pragma once

#include "PageBitmap.h"

namespace quib
{

// Completes the engine's reading with the pictures that the grey image shows inside the region (pixels): areas
// covered by tone rather than by strokes become graphic zones unless they hold text that reads well, graphic
// zones grow to the tone they touch and over the ink and tone that join them, up to the text zones, and text
// that a picture covers is dropped with its zone. ruleInk holds the page's rules (1 bit), which belong to no
// picture.
void CompletePictures(const PageBitmap& bitmap, const PixelBox& region, PIX* ruleInk, std::vector<RecZone>& zones);

} // namespace quib
