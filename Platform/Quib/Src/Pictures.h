// Pictures on the page image: areas of tone that the black-and-white threshold cuts into pieces.
#pragma once

#include "PageBitmap.h"

namespace quib
{

// The areas inside the region (pixels) that are covered by tone rather than by strokes: every pixel darker
// than the paper and a solid block of them at least a third of an inch each way. Letters, rules and specks
// are too thin to count, whatever their darkness.
std::vector<PixelBox> ToneAreas(const PageBitmap& bitmap, const PixelBox& region);

// The graphic zones of the engine's reading grown to the tone areas they touch, and tone areas that hold no
// word added as graphic zones of their own; text that a picture covers is dropped with its zone.
void CompletePictures(const std::vector<PixelBox>& tone, std::vector<RecZone>& zones);

} // namespace quib
