// Turning a page image handle into pixels: the store's handles name a file and a page, Torbell's an image that
// is open already; both are decoded by Torbell.
#include "PageBitmap.h"

#include "LightShades.h"

#include "Zelto/ZeltoPhysical.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <optional>

namespace quib
{
namespace
{

constexpr int OTSU_TILE = 2000;             // pixels; tiles this large make the threshold nearly global
constexpr float OTSU_SCORE_FRACTION = 0.1F; // Leptonica's usual value
constexpr int SPECKLE_PER_INCH = 150;       // ink no larger than 1/150 inch either way is noise
constexpr float MIN_SKEW_DEGREES = 0.2F;    // less moves a line by a rule's width across a page: not worth the blur
constexpr float MAX_SKEW_DEGREES = 5;       // more is a page laid crooked on purpose, or no text at all
constexpr float MIN_SKEW_CONFIDENCE = 6;    // Leptonica's measure: a page of text scores far above, a line below
constexpr int PAPER_SPREAD = 4;             // grey levels either side of a level over which the paper's share is taken
constexpr double MIN_PAPER_SHARE = 0.1;     // of the page that its paper covers at least
// The share of each colour in a pixel's grey, as the eye weighs them.
constexpr float RED_WEIGHT = 0.299F;
constexpr float GREEN_WEIGHT = 0.587F;
constexpr float BLUE_WEIGHT = 0.114F;

// The decoded rows as a Leptonica image of their depth. Leptonica keeps the bytes of each 32-bit word in the
// machine's order, so the rows are copied whole and the words' bytes turned once.
PixPtr ImageOf(const IMG_AREA& area, const unsigned char* pixels, int depth)
{
    PixPtr pix(pixCreate(area.width, area.height, depth));
    if (!pix)
        return pix;
    l_uint32* data = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    const size_t rowBytes = static_cast<size_t>(area.width) * static_cast<size_t>(depth / 8);
    for (int y = 0; y < area.height; ++y)
        std::memcpy(data + static_cast<size_t>(y) * wpl, pixels + static_cast<size_t>(y) * area.bytesPerLine, rowBytes);
    pixEndianByteSwap(pix.get());
    return pix;
}

QuibResult Decode(HIMG torbellImage, PageBitmap& bitmap)
{
    IMG_AREA area{};
    // The engine refuses larger images only once they are decoded and thresholded.
    if (torbell::GetImgInfo(torbellImage, &area) == 0 &&
        (area.width > QUIB_MAX_IMAGE_SIDE || area.height > QUIB_MAX_IMAGE_SIDE))
        return QUIB_TOO_LARGE;
    unsigned char* pixels = nullptr;
    if (RecGetImgArea(torbellImage, 0, 0, &area, &pixels) != 0 || pixels == nullptr)
        return QUIB_BAD_IMAGE;
    const bool colour = (area.depth & 0xFFFF) == 32;
    PixPtr grey = ImageOf(area, pixels, colour ? 32 : 8);
    RecFreeImgArea(pixels);
    if (grey && colour)
        grey.reset(pixConvertRGBToGray(grey.get(), RED_WEIGHT, GREEN_WEIGHT, BLUE_WEIGHT));
    if (!grey)
        return QUIB_BAD_IMAGE;
    bitmap.dpi = area.xResolution > 0 ? area.xResolution : torbell::DEFAULT_IMAGE_RESOLUTION;
    pixSetResolution(grey.get(), bitmap.dpi, bitmap.dpi);
    bitmap.width = area.width;
    bitmap.height = area.height;
    bitmap.grey = std::move(grey);
    return QUIB_OK;
}

// The count of each grey level among the image's pixels. Most words of four pixels on a page are paper white,
// and are counted four at a time.
NUMA* GreyHistogram(PIX* grey)
{
    constexpr size_t GREY_LEVELS = 256;
    constexpr size_t WHITE = GREY_LEVELS - 1;
    constexpr l_uint32 FOUR_WHITE = 0xFFFFFFFF;
    constexpr int PIXELS_PER_WORD = 4;
    std::array<l_float32, GREY_LEVELS> counts{};
    const int w = pixGetWidth(grey);
    const int h = pixGetHeight(grey);
    const int wpl = pixGetWpl(grey);
    const l_uint32* data = pixGetData(grey);
    std::array<int, GREY_LEVELS> row{};
    for (int y = 0; y < h; ++y)
    {
        const l_uint32* words = data + static_cast<ptrdiff_t>(y) * wpl;
        const auto* bytes = reinterpret_cast<const l_uint8*>(words);
        row.fill(0);
        int x = 0;
        for (; x + PIXELS_PER_WORD <= w; x += PIXELS_PER_WORD)
            if (words[x / PIXELS_PER_WORD] == FOUR_WHITE)
                row[WHITE] += PIXELS_PER_WORD;
            else
                for (int k = x; k < x + PIXELS_PER_WORD; ++k)
                    ++row[bytes[k]];
        // A whole word's bytes are counted in any order; the pixels of a part word are found by their place.
        for (; x < w; ++x)
            ++row[GET_DATA_BYTE(words, x)];
        for (size_t level = 0; level < row.size(); ++level)
            counts[level] += static_cast<l_float32>(row[level]);
    }
    return numaCreateFromFArray(counts.data(), static_cast<l_int32>(counts.size()), L_COPY);
}

struct NumaDeleter
{
    void operator()(NUMA* numa) const { numaDestroy(&numa); }
};
using NumaPtr = std::unique_ptr<NUMA, NumaDeleter>;

// An image the adaptive threshold would read as one tile, whose threshold is that of the whole image.
bool IsOneTile(PIX* grey)
{
    return pixGetWidth(grey) < 2 * OTSU_TILE && pixGetHeight(grey) < 2 * OTSU_TILE && pixGetColormap(grey) == nullptr;
}

// The Otsu threshold of the whole image, as the image library's adaptive threshold finds it for an image no
// larger than one tile: the grey level that splits the histogram best, within the score fraction of the best.
std::optional<int> WholeImageThreshold(NUMA* histogram)
{
    l_int32 split = 0;
    if (numaSplitDistribution(histogram, OTSU_SCORE_FRACTION, &split, nullptr, nullptr, nullptr, nullptr, nullptr) != 0)
        return std::nullopt;
    return split;
}

PixPtr OtsuThreshold(PIX* grey, NUMA* histogram)
{
    if (IsOneTile(grey))
    {
        const std::optional<int> threshold = WholeImageThreshold(histogram);
        return threshold ? PixPtr(pixThresholdToBinary(grey, *threshold)) : nullptr;
    }
    PIX* binary = nullptr;
    if (pixOtsuAdaptiveThreshold(grey, OTSU_TILE, OTSU_TILE, 0, 0, OTSU_SCORE_FRACTION, nullptr, &binary) != 0)
        return nullptr;
    return PixPtr(binary);
}

// The paper's grey: the lightest tone that covers a good share of the page, at its most common level. A shade can
// cover more of a page than its paper does, but it is darker.
int PaperLevel(NUMA* histogram)
{
    const int levels = numaGetCount(histogram);
    const auto count = [&](int level)
    {
        l_float32 value = 0;
        numaGetFValue(histogram, std::clamp(level, 0, levels - 1), &value);
        return static_cast<double>(value);
    };
    double total = 0;
    for (int level = 0; level < levels; ++level)
        total += count(level);
    for (int level = levels - 1; level >= PAPER_SPREAD; --level)
    {
        double near = 0;
        for (int l = level - PAPER_SPREAD; l <= level + PAPER_SPREAD; ++l)
            near += l < levels ? count(l) : 0;
        if (near < MIN_PAPER_SHARE * total)
            continue;
        int paper = level;
        for (int l = level - PAPER_SPREAD; l <= std::min(levels - 1, level + PAPER_SPREAD); ++l)
            paper = count(l) > count(paper) ? l : paper;
        return paper;
    }
    return levels - 1;
}

// A page holds a light shade only where as many pixels as the least shade covers lie between the middle grey and
// the paper: a page in black and white holds none.
bool MayHoldShade(NUMA* histogram, int paper, int dpi)
{
    l_float32 between = 0;
    for (int level = paper / 2; level < paper - SHADE_MARGIN; ++level)
    {
        l_float32 count = 0;
        numaGetFValue(histogram, level, &count);
        between += count;
    }
    const double least = static_cast<double>(dpi) / MIN_SHADE_PER_INCH;
    return between >= least * least;
}

// Ink is what lies below the page's Otsu threshold, mended over light shades that hold lettering; specks smaller
// than the noise size are dropped.
PixPtr Threshold(PIX* grey, int dpi)
{
    const NumaPtr histogram(GreyHistogram(grey));
    if (!histogram)
        return nullptr;
    PixPtr ink = OtsuThreshold(grey, histogram.get());
    if (!ink)
        return nullptr;
    if (const int paper = PaperLevel(histogram.get()); MayHoldShade(histogram.get(), paper, dpi))
        InkLightShades(grey, paper, dpi, ink.get());
    const int speck = std::max(1, dpi / SPECKLE_PER_INCH);
    PixPtr cleaned(pixSelectBySize(ink.get(), speck, speck, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GT, nullptr));
    return cleaned ? std::move(cleaned) : std::move(ink);
}

// A scan laid slightly crooked is turned straight, so that rules run along the axes and lines of text stand
// level; the page's coordinates are those of the straightened image from here on.
void Straighten(PageBitmap& bitmap)
{
    l_float32 degrees = 0;
    l_float32 confidence = 0;
    if (pixFindSkew(bitmap.binary.get(), &degrees, &confidence) != 0 || confidence < MIN_SKEW_CONFIDENCE ||
        std::abs(degrees) < MIN_SKEW_DEGREES || std::abs(degrees) > MAX_SKEW_DEGREES)
        return;
    PixPtr turned(pixRotate(bitmap.grey.get(), degrees * std::numbers::pi_v<float> / 180, L_ROTATE_AREA_MAP,
                            L_BRING_IN_WHITE, 0, 0));
    if (!turned)
        return;
    PixPtr binary = Threshold(turned.get(), bitmap.dpi);
    if (!binary)
        return;
    bitmap.grey = std::move(turned);
    bitmap.binary = std::move(binary);
}

QuibResult Finish(QuibResult decoded, PageBitmap& bitmap)
{
    if (decoded != QUIB_OK)
        return decoded;
    bitmap.binary = Threshold(bitmap.grey.get(), bitmap.dpi);
    if (!bitmap.binary)
        return QUIB_BAD_IMAGE;
    Straighten(bitmap);
    return QUIB_OK;
}

} // namespace

QuibResult LoadTorbellBitmap(HIMG image, PageBitmap& bitmap)
{
    return Finish(Decode(image, bitmap), bitmap);
}

QuibResult LoadPageBitmap(HIMG image, PageBitmap& bitmap)
{
    const char* path = nullptr;
    int32_t page = 0;
    if (L_PIGetHImgSource(image, &path, &page) != ZE_OK || path == nullptr)
        return LoadTorbellBitmap(image, bitmap);
    HIMG opened = 0;
    if (torbell::OpenPageImage(path, page, 0, &opened) != 0)
        return QUIB_BAD_IMAGE;
    const QuibResult result = Decode(opened, bitmap);
    torbell::ClosePageImage(opened);
    return Finish(result, bitmap);
}

} // namespace quib
