// Boxes of pixels cut from a page image without decoding all of it.
//
// The rows of a PNG, JPEG or TIFF page are decoded one at a time, down to the lowest box and no further, and only
// the boxes' columns are kept; the kinds of file whose pixels the whole decode makes its own way are decoded whole
// and cut. Either way a box holds exactly the pixels that
// RecGetImgArea gives for it. Safe from any thread; the cuts belong to the caller.
#pragma once

#include "Torbell/TorbellImage.h"

#include <cstdint>
#include <vector>

namespace torbell
{

// The columns left to right and the rows top to bottom of a page image, each side's last one excluded.
struct PixelBox
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// One box's pixels as RecGetImgArea lays them out: area gives the box's width and height, the page's resolution,
// its bytes a line and the depth (8 or 32).
struct ImageCut
{
    IMG_AREA area{};
    std::vector<unsigned char> pixels;
};

// Cuts each box, which must lie within the image and hold a pixel, from an open page image: one cut a box, in
// their order. Returns 0, or a TorbellResult code with no cuts.
TORBELL_API int CutPageImage(HIMG image, const std::vector<PixelBox>& boxes, std::vector<ImageCut>* cuts);

} // namespace torbell
