// A photograph or a drawing in colour is tone: the threshold that separates letters from the paper keeps only
// its darkest parts, and the engine then sees a picture that is cut short. The grey image shows it whole.
#include "Pictures.h"

#include <algorithm>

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

bool IsGraphic(const RecZone& zone)
{
    return zone.kind == ZoneKind::Graphic;
}

// A tinted box behind text is tone too; only an area that the engine took for a picture, or that holds no word,
// is one.
std::vector<PixelBox> PicturesAmong(const std::vector<PixelBox>& tone, const std::vector<RecZone>& zones)
{
    std::vector<PixelBox> pictures;
    for (const PixelBox& area : tone)
    {
        const bool seen =
            std::ranges::any_of(zones, [&](const RecZone& z) { return IsGraphic(z) && Overlap(z.box, area); });
        const bool worded =
            std::ranges::any_of(zones, [&](const RecZone& z) { return !IsGraphic(z) && HoldsWords(area, z); });
        if (seen || !worded)
            pictures.push_back(area);
    }
    return pictures;
}

// A graphic zone grows over the pictures it overlaps; a picture that no graphic zone overlaps becomes one.
void AddPictures(const std::vector<PixelBox>& pictures, std::vector<RecZone>& zones)
{
    for (RecZone& zone : zones)
        if (IsGraphic(zone))
            for (const PixelBox& picture : pictures)
                if (Overlap(zone.box, picture))
                    zone.box = Union(zone.box, picture);
    for (const PixelBox& picture : pictures)
        if (std::ranges::none_of(zones, [&](const RecZone& z) { return IsGraphic(z) && Overlap(z.box, picture); }))
            zones.push_back({ZoneKind::Graphic, picture, {}, {}});
}

// Two pieces of one picture are one zone.
void JoinOverlappingGraphics(std::vector<RecZone>& zones)
{
    for (size_t i = 0; i < zones.size(); ++i)
        for (size_t j = i + 1; j < zones.size(); ++j)
            if (IsGraphic(zones[i]) && IsGraphic(zones[j]) && Overlap(zones[i].box, zones[j].box))
            {
                zones[i].box = Union(zones[i].box, zones[j].box);
                zones.erase(zones.begin() + static_cast<std::ptrdiff_t>(j));
                j = i;
            }
}

// What the engine read inside a picture was its texture.
void DropTextInsideGraphics(std::vector<RecZone>& zones)
{
    std::vector<PixelBox> graphic;
    for (const RecZone& zone : zones)
        if (IsGraphic(zone))
            graphic.push_back(zone.box);
    std::erase_if(
        zones, [&](const RecZone& z)
        { return !IsGraphic(z) && std::ranges::any_of(graphic, [&](const PixelBox& g) { return Within(z.box, g); }); });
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
    AddPictures(PicturesAmong(tone, zones), zones);
    JoinOverlappingGraphics(zones);
    DropTextInsideGraphics(zones);
}

} // namespace quib
