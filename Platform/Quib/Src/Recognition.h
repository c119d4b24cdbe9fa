// The recognition of one zone of a page image, from pixels to a page result in twips.
#pragma once

#include "Leaders.h"
#include "PageBitmap.h"
#include "PageResult.h"
#include "Reader.h"
#include "RuleLines.h"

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

// A zone made ready for the engine: the pixels it covers, the rules found there and its ink without them or the
// leaders, and how the engine is to lay it out.
struct ZoneInk
{
    PixelBox region; // empty when the request covers no pixel of the page
    Rules rules;
    std::vector<Leader> leaders;
    std::vector<PixelBox> bullets; // taken out of rules.ink while the engine reads it
    Layout layout = Layout::OneBlock;
};

// RecognizeZone in its three parts: the ink made ready, the engine's reading of rules.ink inside the region
// (ReadRegion), and the rest, which turns what the engine found into the result. The rest asks the engine again
// only for a drop capital, which it reads as a letter alone.
ZoneInk PrepareZone(const PageBitmap& bitmap, const ZoneRequest& request);
void CompleteZone(tesseract::TessBaseAPI& engine, const PageBitmap& bitmap, const ZoneRequest& request, ZoneInk& ink,
                  std::vector<RecZone> found, PageResult& result);

// The grid of the ruled table inside the box (page twips), if rules draw one.
std::optional<TwipsGrid> FindTableGrid(const PageBitmap& bitmap, const _ZS_RECT& box);

} // namespace quib
