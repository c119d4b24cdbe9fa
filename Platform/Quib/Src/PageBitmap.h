// The page image as recognition reads it: grey pixels, their black-and-white threshold, and the resolution.
#pragma once

#include "Model.h"
#include "Quib/Quib.h"

namespace quib
{

struct PageBitmap
{
    PixPtr grey;   // 8 bits, 0 black
    PixPtr binary; // 1 bit, 1 ink; speckles removed
    int dpi = 0;
    int width = 0;
    int height = 0;

    // Page twips from pixels and back.
    int32_t Twips(int pixels) const { return static_cast<int32_t>((int64_t{pixels} * 1440 + dpi / 2) / dpi); }
    int Pixels(int32_t twips) const { return static_cast<int>((int64_t{twips} * dpi + 720) / 1440); }
};

// Reads the image behind a store image handle, else behind an image handle of Torbell. QUIB_BAD_IMAGE when
// neither names a readable image, QUIB_TOO_LARGE when it is larger than the engine reads.
QuibResult LoadPageBitmap(HIMG image, PageBitmap& bitmap);
// The same for an image handle of Torbell only.
QuibResult LoadTorbellBitmap(HIMG image, PageBitmap& bitmap);

} // namespace quib
