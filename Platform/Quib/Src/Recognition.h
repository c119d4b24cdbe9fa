// The recognition of one zone of a page image, from pixels to a page result in twips.
#pragma once

#include "PageBitmap.h"
#include "PageResult.h"

namespace tesseract
{
class TessBaseAPI;
}

namespace quib
{

struct ZoneRequest
{
    int32_t type = L_ZT_AUTO;    // text (0, 3), table (1) or auto (6)
    std::vector<_ZS_RECT> rects; // the zone's shape, page twips
};

QuibResult RecognizeZone(tesseract::TessBaseAPI& engine, const PageBitmap& bitmap, const ZoneRequest& request,
                         QuibProgressCallback progress, PageResult& result);

// The grid of the ruled table inside the box (page twips), if rules draw one.
std::optional<TwipsGrid> FindTableGrid(const PageBitmap& bitmap, const _ZS_RECT& box);

} // namespace quib
