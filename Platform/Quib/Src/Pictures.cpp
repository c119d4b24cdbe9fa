// A photograph or a drawing in colour is tone: the threshold that separates letters from the paper keeps only
// its darkest parts, and the engine then sees a picture that is cut short. The grey image shows it whole.
#include "Pictures.h"

namespace quib
{
namespace
{

constexpr int TONE_MARGIN = 32;         // grey levels below the paper that are no longer paper
constexpr int STROKE_PER_INCH = 10;     // blocks narrower than 1/10 inch are strokes, not tone
constexpr int MIN_PICTURE_PER_INCH = 3; // a picture is at least 1/3 inch each way
constexpr double MIN_TONE_FILL = 0.5;   // of its box that a picture covers with tone

// The paper's grey: the most common level among the lighter half of them.
int PaperLevel(PIX* grey)
{
    NUMA* histogram = pixGetGrayHistogram(grey, 2);
    if (histogram == nullptr)
        return 255;
    int paper = 255;
    l_float32 most = -1;
    for (int level = 128; level < numaGetCount(histogram); ++level)
    {
        l_float32 count = 0;
        numaGetFValue(histogram, level, &count);
        if (count > most)
            most = count, paper = level;
    }
    numaDestroy(&histogram);
    return paper;
}

bool Overlap(const PixelBox& a, const PixelBox& b)
{
    return !Intersection(a, b).Empty();
}

bool HoldsWords(const PixelBox& area, const RecZone& zone)
{
    for (const RecLine& line : zone.lines)
        for (const RecWord& word : line.words)
            if (area.Holds(word.box.CentreX(), word.box.CentreY()))
                return true;
    return false;
}

bool Within(const PixelBox& inner, const PixelBox& outer)
{
    return Intersection(inner, outer) == inner;
}

} // namespace

std::vector<PixelBox> ToneAreas(const PageBitmap& bitmap, const PixelBox& region)
{
    std::vector<PixelBox> areas;
    const PixPtr grey = Crop(bitmap.grey.get(), region);
    if (!grey)
        return areas;
    const int paper = PaperLevel(grey.get());
    PixPtr tone(pixThresholdToBinary(grey.get(), std::max(1, paper - TONE_MARGIN)));
    if (!tone)
        return areas;
    const int stroke = std::max(3, bitmap.dpi / STROKE_PER_INCH);
    PixPtr solid(pixOpenBrick(nullptr, tone.get(), stroke, stroke));
    if (!solid)
        return areas;
    const int least = std::max(stroke, bitmap.dpi / MIN_PICTURE_PER_INCH);
    for (const PixelBox& piece : PieceBoxes(solid.get(), 0, 0))
    {
        if (piece.Width() < least || piece.Height() < least)
            continue;
        l_float32 fill = 0;
        const PixPtr part = Crop(solid.get(), piece);
        if (part && pixForegroundFraction(part.get(), &fill) == 0 && fill >= MIN_TONE_FILL)
            areas.push_back({region.left + piece.left, region.top + piece.top, region.left + piece.right,
                             region.top + piece.bottom});
    }
    return areas;
}

void CompletePictures(const std::vector<PixelBox>& tone, std::vector<RecZone>& zones)
{
    std::vector<PixelBox> pictures;
    for (const PixelBox& area : tone)
    {
        const bool seen =
            std::any_of(zones.begin(), zones.end(),
                        [&](const RecZone& z) { return z.kind == ZoneKind::Graphic && Overlap(z.box, area); });
        // A tinted box behind text is tone too; only an area that the engine took for a picture, or that
        // holds no word, is one.
        const bool worded =
            std::any_of(zones.begin(), zones.end(),
                        [&](const RecZone& z) { return z.kind != ZoneKind::Graphic && HoldsWords(area, z); });
        if (seen || !worded)
            pictures.push_back(area);
    }
    for (RecZone& zone : zones)
        if (zone.kind == ZoneKind::Graphic)
            for (const PixelBox& picture : pictures)
                if (Overlap(zone.box, picture))
                    zone.box = Union(zone.box, picture);
    for (const PixelBox& picture : pictures)
        if (std::none_of(zones.begin(), zones.end(),
                         [&](const RecZone& z) { return z.kind == ZoneKind::Graphic && Overlap(z.box, picture); }))
            zones.push_back({ZoneKind::Graphic, picture, {}, {}});
    // Two pieces of one picture are one zone, and what the engine read inside a picture was its texture.
    for (size_t i = 0; i < zones.size(); ++i)
        for (size_t j = i + 1; j < zones.size(); ++j)
            if (zones[i].kind == ZoneKind::Graphic && zones[j].kind == ZoneKind::Graphic &&
                Overlap(zones[i].box, zones[j].box))
            {
                zones[i].box = Union(zones[i].box, zones[j].box);
                zones.erase(zones.begin() + static_cast<std::ptrdiff_t>(j));
                j = i;
            }
    std::vector<PixelBox> graphic;
    for (const RecZone& zone : zones)
        if (zone.kind == ZoneKind::Graphic)
            graphic.push_back(zone.box);
    std::erase_if(zones,
                  [&](const RecZone& z)
                  {
                      return z.kind != ZoneKind::Graphic &&
                             std::any_of(graphic.begin(), graphic.end(),
                                         [&](const PixelBox& g) { return Within(z.box, g); });
                  });
}

} // namespace quib
