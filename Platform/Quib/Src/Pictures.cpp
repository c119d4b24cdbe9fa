// A photograph or a drawing in colour is tone: the threshold that separates letters from the paper keeps only
// its darkest parts, and the engine then sees a picture that is cut short. The grey image shows it whole.
#include "Pictures.h"

#include "Logos.h"

#include <algorithm>

namespace quib
{
namespace
{

constexpr int TONE_MARGIN = 32;            // grey levels below the paper that are no longer paper
constexpr int STROKE_PER_INCH = 10;        // blocks narrower than 1/10 inch are strokes, not tone
constexpr int MIN_PICTURE_PER_INCH = 3;    // a picture is at least 1/3 inch each way
constexpr double MIN_TONE_FILL = 0.5;      // of its box that a picture covers with tone
constexpr int PAPER_TILE_PER_INCH = 2;     // the paper's level is measured on tiles of half an inch
constexpr double MIN_PAPER_IN_TILE = 0.25; // of a tile that must be paper for it to tell the level
constexpr int PICTURE_GAP_PER_INCH = 30;   // parts of one picture lie at most 1/30 inch apart
constexpr float MIN_TEXT_CONFIDENCE = 60;  // the engine's mean confidence in the words of a tinted text box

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

// The pixels darker by the margin than the paper's level of their tile in the map: the map's tiles are `tile`
// pixels square from the image's corner, and the last row and column of tiles reach to the image's far edges.
PixPtr BelowLocalPaper(PIX* grey, PIX* map, int tile)
{
    const int w = pixGetWidth(grey);
    const int h = pixGetHeight(grey);
    const int mapWidth = pixGetWidth(map);
    const int mapHeight = pixGetHeight(map);
    PixPtr below(pixCreate(w, h, 1));
    if (!below || mapWidth < 1 || mapHeight < 1)
        return nullptr;
    std::vector<int> tileOf(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        tileOf[static_cast<size_t>(x)] = std::min(x / tile, mapWidth - 1);
    std::vector<int> levels(static_cast<size_t>(mapWidth));
    const l_uint32* greyData = pixGetData(grey);
    const l_uint32* mapData = pixGetData(map);
    l_uint32* belowData = pixGetData(below.get());
    const int greyWpl = pixGetWpl(grey);
    const int mapWpl = pixGetWpl(map);
    const int belowWpl = pixGetWpl(below.get());
    for (int y = 0; y < h; ++y)
    {
        const l_uint32* mapRow = mapData + static_cast<ptrdiff_t>(std::min(y / tile, mapHeight - 1)) * mapWpl;
        for (int t = 0; t < mapWidth; ++t)
            levels[static_cast<size_t>(t)] = static_cast<int>(GET_DATA_BYTE(mapRow, t));
        const l_uint32* greyRow = greyData + static_cast<ptrdiff_t>(y) * greyWpl;
        l_uint32* belowRow = belowData + static_cast<ptrdiff_t>(y) * belowWpl;
        for (int x = 0; x < w; ++x)
            if (static_cast<int>(GET_DATA_BYTE(greyRow, x)) + TONE_MARGIN <=
                levels[static_cast<size_t>(tileOf[static_cast<size_t>(x)])])
                SET_DATA_BIT(belowRow, x);
    }
    return below;
}

// The pixels of the region that stand off the paper: darker by the margin than the paper around them. The
// paper's level is measured tile by tile over the pixels that may be paper, so that a page shaded towards its
// fold or edges is not taken for tone; tiles that a picture covers take the level of the paper around them.
PixPtr OffPaper(PIX* grey, int dpi)
{
    const int paper = PaperLevel(grey);
    const int w = pixGetWidth(grey);
    const int h = pixGetHeight(grey);
    const int tile = std::max(8, dpi / PAPER_TILE_PER_INCH);
    if (PIX* map = nullptr; w >= 2 * tile && h >= 2 * tile &&
                            pixGetBackgroundGrayMap(grey, nullptr, tile, tile, std::max(1, paper - TONE_MARGIN),
                                                    static_cast<int>(MIN_PAPER_IN_TILE * tile * tile), &map) == 0)
    {
        const PixPtr tiles(map);
        if (PixPtr below = BelowLocalPaper(grey, tiles.get(), tile); below)
            return below;
    }
    return PixPtr(pixThresholdToBinary(grey, std::max(1, paper - TONE_MARGIN)));
}

bool Overlap(const PixelBox& a, const PixelBox& b)
{
    return !Intersection(a, b).Empty();
}

// The words of the zones whose centres lie in the area, counted and weighed by the engine's confidence.
struct Reading
{
    double confidence = 0; // summed over the letters
    size_t letters = 0;
};

void ReadInside(const PixelBox& area, const RecZone& zone, Reading& reading)
{
    for (const RecLine& line : zone.lines)
        for (const RecWord& word : line.words)
            if (area.Holds(word.box.CentreX(), word.box.CentreY()))
            {
                reading.confidence += static_cast<double>(word.confidence) * static_cast<double>(word.letters.size());
                reading.letters += word.letters.size();
            }
}

bool Within(const PixelBox& inner, const PixelBox& outer)
{
    return Intersection(inner, outer) == inner;
}

bool IsGraphic(const RecZone& zone)
{
    return zone.kind == ZoneKind::Graphic;
}

// A tinted box behind text is tone too, and its words read well; the outlines and shadows that the threshold
// leaves of a picture read as letters that the engine doubts. So an area is a picture when the engine took it
// for one, or when what it read there is no text.
std::vector<PixelBox> PicturesAmong(const std::vector<PixelBox>& tone, const std::vector<RecZone>& zones)
{
    std::vector<PixelBox> pictures;
    for (const PixelBox& area : tone)
    {
        const bool seen =
            std::ranges::any_of(zones, [&](const RecZone& z) { return IsGraphic(z) && Overlap(z.box, area); });
        Reading reading;
        for (const RecZone& zone : zones)
            if (!IsGraphic(zone))
                ReadInside(area, zone, reading);
        const bool text =
            reading.letters > 0 && reading.confidence >= MIN_TEXT_CONFIDENCE * static_cast<double>(reading.letters);
        if (seen || !text)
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

// The solid blocks of the off-paper pixels: the areas covered by tone rather than by strokes, every pixel darker
// than the paper and a block of them at least a third of an inch each way. Letters, rules and specks are too
// thin to count, whatever their darkness. In page pixels.
std::vector<PixelBox> ToneAreas(PIX* offPaper, const PixelBox& region, int dpi)
{
    std::vector<PixelBox> areas;
    const int stroke = std::max(3, dpi / STROKE_PER_INCH);
    PixPtr solid(pixOpenCompBrickExtendDwa(nullptr, offPaper, stroke, stroke));
    if (!solid)
        return areas;
    // Blocks parted by a hairline of paper, as the shapes of a drawing outlined in white, are one area.
    const int gap = std::max(2, dpi / PICTURE_GAP_PER_INCH);
    solid.reset(pixCloseCompBrickExtendDwa(nullptr, solid.get(), gap, gap));
    if (!solid)
        return areas;
    const int least = std::max(stroke, dpi / MIN_PICTURE_PER_INCH);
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

// A graphic zone grows over the off-paper pixels that join it across gaps of less than the gap, up to the
// text zones: a picture on a pale ground, or a logo of parts, is not cut short at what the engine saw of it.
void GrowOverPaper(PIX* offPaper, const PixelBox& region, int dpi, std::vector<RecZone>& zones)
{
    const int gap = std::max(2, dpi / PICTURE_GAP_PER_INCH);
    PixPtr joined(pixCloseCompBrickExtendDwa(nullptr, offPaper, gap, gap));
    if (!joined)
        return;
    for (const RecZone& zone : zones)
        if (!IsGraphic(zone))
        {
            const PixelBox box = Intersection(zone.box, region);
            if (!box.Empty())
                pixRasterop(joined.get(), box.left - region.left, box.top - region.top, box.Width(), box.Height(),
                            PIX_CLR, nullptr, 0, 0);
        }
    for (RecZone& zone : zones)
    {
        const PixelBox box = Intersection(zone.box, region);
        if (!IsGraphic(zone) || box.Empty())
            continue;
        PixPtr seed(pixCreateTemplate(joined.get()));
        if (!seed)
            continue;
        pixRasterop(seed.get(), box.left - region.left, box.top - region.top, box.Width(), box.Height(), PIX_SRC,
                    joined.get(), box.left - region.left, box.top - region.top);
        PixPtr grown(pixSeedfillBinary(nullptr, seed.get(), joined.get(), 8));
        BOX* found = nullptr;
        if (grown && pixClipToForeground(grown.get(), nullptr, &found) == 0 && found != nullptr)
        {
            l_int32 x = 0;
            l_int32 y = 0;
            l_int32 w = 0;
            l_int32 h = 0;
            boxGetGeometry(found, &x, &y, &w, &h);
            zone.box = Union(zone.box, {region.left + x, region.top + y, region.left + x + w, region.top + y + h});
        }
        boxDestroy(&found);
    }
}

} // namespace

void CompletePictures(const PageBitmap& bitmap, const PixelBox& region, PIX* ruleInk, std::vector<RecZone>& zones)
{
    const PixPtr grey = Part(bitmap.grey.get(), region);
    if (!grey)
        return;
    PixPtr offPaper = OffPaper(grey.get(), bitmap.dpi);
    if (!offPaper)
        return;
    // Rules are drawn apart from the picture they may touch.
    if (const PixPtr rules = Part(ruleInk, region); rules)
        pixSubtract(offPaper.get(), offPaper.get(), rules.get());
    AddPictures(PicturesAmong(ToneAreas(offPaper.get(), region, bitmap.dpi), zones), zones);
    JoinOverlappingGraphics(zones);
    DropTextInsideGraphics(zones);
    GrowOverPaper(offPaper.get(), region, bitmap.dpi, zones);
    JoinOverlappingGraphics(zones);
    DropTextInsideGraphics(zones);
    JoinLettering(bitmap, region, offPaper.get(), zones);
    JoinOverlappingGraphics(zones);
}

} // namespace quib
