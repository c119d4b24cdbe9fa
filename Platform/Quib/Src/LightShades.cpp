// A light shade is found on the pixels between the paper and the threshold: its solid blocks, once the soft edges
// of strokes are opened away, are shades where they fill their box in one tone. What inside a shade stands
// nearer the paper than the shade is white lettering; what the threshold made ink is dark lettering.
#include "LightShades.h"

#include <optional>

namespace quib
{
namespace
{

constexpr int EDGE_PER_INCH = 60;          // the soft edges of strokes, opened away, are at most 1/60 inch wide
constexpr double MIN_SHADE_FILL = 0.9;     // of its box that a shade covers, its lettering included
constexpr int TONE_SPREAD = 12;            // grey levels either side of a shade's median that its one tone spans
constexpr double MIN_ONE_TONE = 0.8;       // of a shade's pixels that lie in its one tone
constexpr int MIN_LETTERING_PER_INCH = 50; // white lettering covers at least a square 1/50 inch wide
constexpr double MAX_OTHER_SHARE = 0.05;   // lettering of the other kind inside a shade over its lettering, at most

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

// The part of the box inside the shade whose grey is below the level (or, turned, at or above it).
PixPtr Within(PIX* grey, const PixelBox& box, PIX* filled, int level, bool below)
{
    const PixPtr greyPart = Crop(grey, box);
    PixPtr part(greyPart ? pixThresholdToBinary(greyPart.get(), level) : nullptr);
    if (!part)
        return nullptr;
    if (!below)
        pixInvert(part.get(), part.get());
    pixAnd(part.get(), part.get(), filled);
    return part;
}

// A light shade, its lettering's holes filled, and the ink it should show there.
struct Lettered
{
    PixPtr shade;
    PixPtr ink;
};

// The shade of the piece with its lettering, as the ink should show them in the piece's box: a shade lettered
// white is ink less its letters, one lettered dark is paper under them. Nothing where the ink shows them so
// already, or where the piece is no light shade holding lettering of one kind.
std::optional<Lettered> LetteredShade(PIX* grey, PIX* ink, int paper, int dpi, PIX* piece, const PixelBox& box)
{
    PixPtr filled(pixHolesByFilling(piece, 4));
    if (!filled)
        return std::nullopt;
    pixOr(filled.get(), filled.get(), piece);
    if (Count(filled.get()) < MIN_SHADE_FILL * box.Width() * box.Height())
        return std::nullopt;
    const std::optional<int> tone = OneTone(grey, piece, box);
    PixPtr inked = Crop(ink, box);
    if (!tone || !inked)
        return std::nullopt;
    pixAnd(inked.get(), inked.get(), piece);
    const bool shadeInked = Count(inked.get()) * 2 > Count(piece);
    // White lettering stands nearer the paper than the shade; dark lettering nearer black.
    PixPtr white = Within(grey, box, filled.get(), (*tone + paper + 1) / 2, false);
    PixPtr dark = Within(grey, box, filled.get(), *tone / 2, true);
    if (!white || !dark)
        return std::nullopt;
    const int least = std::max(1, dpi / MIN_LETTERING_PER_INCH);
    const auto onlyLettering = [&](PIX* lettering, PIX* other)
    {
        const int letters = Count(lettering);
        return letters >= least * least && letters <= Count(piece) && Count(other) <= MAX_OTHER_SHARE * letters;
    };
    if (!shadeInked && onlyLettering(white.get(), dark.get()))
    {
        PixPtr shade(pixCopy(nullptr, filled.get()));
        pixSubtract(filled.get(), filled.get(), white.get());
        return Lettered{std::move(shade), std::move(filled)};
    }
    if (shadeInked && onlyLettering(dark.get(), white.get()))
        return Lettered{std::move(filled), std::move(dark)};
    return std::nullopt;
}

// The light tones of the grey image, below the paper by the margin and above the middle grey, opened by the edge
// (pixels) so that the soft edges of strokes leave them and solid blocks remain.
PixPtr SolidLightTones(PIX* grey, int paper, int edge)
{
    const PixPtr tones(pixGenerateMaskByBand(grey, paper / 2, paper - SHADE_MARGIN - 1, 1, 0));
    return tones ? PixPtr(pixOpenCompBrickExtendDwa(nullptr, tones.get(), edge, edge)) : nullptr;
}

// Where light shades may stand: the solid blocks of light tones on the image sampled at every other pixel, which
// shows them at a quarter of the cost, each box brought back to the page and grown by the edge that sampling blurs.
std::vector<PixelBox> ShadesNear(PIX* grey, int paper, int dpi)
{
    constexpr int SAMPLING = 2;
    const PixPtr sampled(pixScaleBySampling(grey, 1.0F / SAMPLING, 1.0F / SAMPLING));
    const int edge = std::max(1, dpi / EDGE_PER_INCH / SAMPLING);
    const PixPtr solid = sampled ? SolidLightTones(sampled.get(), paper, edge) : nullptr;
    if (!solid)
        return {};
    const int least = std::max(1, dpi / MIN_SHADE_PER_INCH / SAMPLING);
    const PixelBox page{0, 0, pixGetWidth(grey), pixGetHeight(grey)};
    std::vector<PixelBox> near;
    for (const PixelBox& b : PieceBoxes(solid.get(), 0, 0))
        if (b.Width() >= least && b.Height() >= least)
            near.push_back(Intersection({SAMPLING * b.left - edge * SAMPLING, SAMPLING * b.top - edge * SAMPLING,
                                         SAMPLING * b.right + edge * SAMPLING, SAMPLING * b.bottom + edge * SAMPLING},
                                        page));
    return near;
}

} // namespace

void InkLightShades(PIX* grey, int paper, int dpi, PIX* ink)
{
    if (paper <= SHADE_MARGIN)
        return;
    const int edge = std::max(2, dpi / EDGE_PER_INCH);
    const int least = std::max(1, dpi / MIN_SHADE_PER_INCH);
    const PixelBox page{0, 0, pixGetWidth(grey), pixGetHeight(grey)};
    for (const PixelBox& near : ShadesNear(grey, paper, dpi))
    {
        const PixPtr greyPart = Crop(grey, near);
        const PixPtr solid = greyPart ? SolidLightTones(greyPart.get(), paper, edge) : nullptr;
        if (!solid)
            continue;
        // The shade is the largest solid block there; the rest belongs to the shades beside it.
        PIXA* found = nullptr;
        const std::unique_ptr<BOXA, BoxaDeleter> boxes(pixConnComp(solid.get(), &found, 8));
        const std::unique_ptr<PIXA, PixaDeleter> pieces(found);
        int largest = -1;
        int64_t largestArea = 0;
        for (int i = 0; boxes && pieces && i < boxaGetCount(boxes.get()); ++i)
        {
            l_int32 x = 0;
            l_int32 y = 0;
            l_int32 w = 0;
            l_int32 h = 0;
            boxaGetBoxGeometry(boxes.get(), i, &x, &y, &w, &h);
            if (w >= least && h >= least && int64_t{w} * h > largestArea)
                largest = i, largestArea = int64_t{w} * h;
        }
        if (largest < 0)
            continue;
        l_int32 x = 0;
        l_int32 y = 0;
        l_int32 w = 0;
        l_int32 h = 0;
        boxaGetBoxGeometry(boxes.get(), largest, &x, &y, &w, &h);
        const PixelBox box = Intersection({near.left + x, near.top + y, near.left + x + w, near.top + y + h}, page);
        const PixPtr piece(pixaGetPix(pieces.get(), largest, L_CLONE));
        const std::optional<Lettered> lettered =
            piece ? LetteredShade(grey, ink, paper, dpi, piece.get(), box) : std::nullopt;
        if (!lettered || !lettered->shade || !lettered->ink)
            continue;
        pixRasterop(ink, box.left, box.top, box.Width(), box.Height(), PIX_NOT(PIX_SRC) & PIX_DST,
                    lettered->shade.get(), 0, 0);
        pixRasterop(ink, box.left, box.top, box.Width(), box.Height(), PIX_SRC | PIX_DST, lettered->ink.get(), 0, 0);
    }
}

} // namespace quib
