// A light shade is found on the pixels between the paper and the threshold: its solid blocks, once the soft edges
// of strokes are opened away, are shades where they fill their box in one tone. What inside a shade stands
// nearer the paper than the shade is white lettering; what the threshold made ink is dark lettering.
#include "LightShades.h"

namespace quib
{
namespace
{

constexpr int EDGE_PER_INCH = 60;          // the soft edges of strokes, opened away, are at most 1/60 inch wide
constexpr double MIN_SHADE_FILL = 0.9;     // of its box that a shade covers, its lettering included
constexpr int TONE_SPREAD = 12;            // grey levels either side of a shade's median that its one tone spans
constexpr double MIN_ONE_TONE = 0.8;       // of a shade's pixels that lie in its one tone
constexpr int MIN_LETTERING_PER_INCH = 50; // white lettering covers at least a square 1/50 inch wide
constexpr double MAX_DARK_SHARE = 0.05;    // dark pixels inside a shade over its white lettering's, at most

struct PixaDeleter
{
    void operator()(PIXA* pixa) const { pixaDestroy(&pixa); }
};
struct BoxaDeleter
{
    void operator()(BOXA* boxa) const { boxaDestroy(&boxa); }
};
struct NumaDeleter
{
    void operator()(NUMA* numa) const { numaDestroy(&numa); }
};

int Count(PIX* pix)
{
    l_int32 count = 0;
    return pixCountPixels(pix, &count, nullptr) == 0 ? count : 0;
}

// The median grey of the shade's pixels, when most of them lie within the tone's spread of it: a shade is of one
// tone, where a picture's light parts are of many.
std::optional<int> OneTone(PIX* grey, PIX* shade, const PixelBox& box)
{
    const std::unique_ptr<NUMA, NumaDeleter> histogram(pixGetGrayHistogramMasked(grey, shade, box.left, box.top, 1));
    if (!histogram)
        return std::nullopt;
    const int levels = numaGetCount(histogram.get());
    std::vector<double> counts(static_cast<size_t>(levels));
    double total = 0;
    for (int level = 0; level < levels; ++level)
    {
        l_float32 count = 0;
        numaGetFValue(histogram.get(), level, &count);
        counts[static_cast<size_t>(level)] = count;
        total += count;
    }
    int median = 0;
    for (double below = 0; median < levels && below + counts[static_cast<size_t>(median)] < total / 2; ++median)
        below += counts[static_cast<size_t>(median)];
    double near = 0;
    for (int level = std::max(0, median - TONE_SPREAD); level <= std::min(levels - 1, median + TONE_SPREAD); ++level)
        near += counts[static_cast<size_t>(level)];
    if (total == 0 || near < MIN_ONE_TONE * total)
        return std::nullopt;
    return median;
}

// The ink that the shade of the piece adds, in the piece's box: the shade with its holes filled, less the white
// lettering; null when the piece is no light shade holding white lettering alone.
PixPtr ShadeInk(PIX* grey, PIX* ink, int paper, int dpi, PIX* piece, const PixelBox& box)
{
    PixPtr filled(pixHolesByFilling(piece, 4));
    if (!filled)
        return nullptr;
    pixOr(filled.get(), filled.get(), piece);
    const int area = Count(filled.get());
    if (area < MIN_SHADE_FILL * box.Width() * box.Height())
        return nullptr;
    const std::optional<int> tone = OneTone(grey, piece, box);
    if (!tone)
        return nullptr;
    // White lettering: what stands nearer the paper than the shade, inside it.
    const PixPtr greyPart = Crop(grey, box);
    PixPtr lettering(greyPart ? pixThresholdToBinary(greyPart.get(), (*tone + paper + 1) / 2) : nullptr);
    if (!lettering)
        return nullptr;
    pixInvert(lettering.get(), lettering.get());
    pixAnd(lettering.get(), lettering.get(), filled.get());
    const int white = Count(lettering.get());
    const int least = std::max(1, dpi / MIN_LETTERING_PER_INCH);
    if (white < least * least || white > Count(piece))
        return nullptr;
    PixPtr dark = Crop(ink, box);
    if (!dark)
        return nullptr;
    pixAnd(dark.get(), dark.get(), filled.get());
    if (Count(dark.get()) > MAX_DARK_SHARE * white)
        return nullptr;
    pixSubtract(filled.get(), filled.get(), lettering.get());
    return filled;
}

} // namespace

void InkLightShades(PIX* grey, int paper, int dpi, PIX* ink)
{
    if (paper <= SHADE_MARGIN)
        return;
    PixPtr shade(pixThresholdToBinary(grey, paper - SHADE_MARGIN));
    if (!shade)
        return;
    pixSubtract(shade.get(), shade.get(), ink);
    const int edge = std::max(2, dpi / EDGE_PER_INCH);
    PixPtr solid(pixOpenCompBrickExtendDwa(nullptr, shade.get(), edge, edge));
    if (!solid)
        return;
    PIXA* found = nullptr;
    const std::unique_ptr<BOXA, BoxaDeleter> boxes(pixConnComp(solid.get(), &found, 8));
    const std::unique_ptr<PIXA, PixaDeleter> pieces(found);
    if (!boxes || !pieces)
        return;
    const int least = std::max(1, dpi / MIN_SHADE_PER_INCH);
    for (int i = 0; i < boxaGetCount(boxes.get()); ++i)
    {
        l_int32 x = 0;
        l_int32 y = 0;
        l_int32 w = 0;
        l_int32 h = 0;
        boxaGetBoxGeometry(boxes.get(), i, &x, &y, &w, &h);
        if (w < least || h < least)
            continue;
        const PixPtr piece(pixaGetPix(pieces.get(), i, L_CLONE));
        if (const PixPtr added = piece ? ShadeInk(grey, ink, paper, dpi, piece.get(), {x, y, x + w, y + h}) : nullptr)
            pixRasterop(ink, x, y, w, h, PIX_SRC | PIX_DST, added.get(), 0, 0);
    }
}

} // namespace quib
