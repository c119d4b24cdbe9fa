/*
 * Lowers a font size by an amount that steps up with its size class, but never to less than half
 * the size.
 */
#include "Formatter/FontMapper/FontSizeCorrection.h"

#include "Torbell/TorbellTunables.h"

namespace fontmap
{
namespace
{
// Upper bounds of the size classes, in hundredths of a point.
constexpr int32_t SMALL_SIZE_LIMIT = 800;
constexpr int32_t TEXT_SIZE_LIMIT = 1400;
constexpr int32_t HEADING_SIZE_LIMIT = 2500;

INT_THRESHOLD g_correctionUnder8("PageFormatter_FM_FontSize_under8", 25, nullptr, nullptr);
INT_THRESHOLD g_correctionTill14("PageFormatter_FM_FontSize_till14", 50, nullptr, nullptr);
INT_THRESHOLD g_correctionTill25("PageFormatter_FM_FontSize_till25", 100, nullptr, nullptr);
INT_THRESHOLD g_correctionBelow25("PageFormatter_FM_FontSize_below25", 200, nullptr, nullptr);

// The bounds are inclusive: 800 still falls in the smallest class, 801 in the next.
int32_t CorrectionFor(int32_t size)
{
    if (size <= SMALL_SIZE_LIMIT)
        return g_correctionUnder8;
    if (size <= TEXT_SIZE_LIMIT)
        return g_correctionTill14;
    if (size <= HEADING_SIZE_LIMIT)
        return g_correctionTill25;
    return g_correctionBelow25;
}
} // namespace

// With the amounts given above, 1000 loses 50 and becomes 950. The floor matters for tiny sizes:
// 40 less 25 is 15, so half, 20, is returned.
int32_t CorrectFontSize(int32_t size)
{
    const int32_t lowered = size - CorrectionFor(size);
    const int32_t half = size / 2;
    return lowered > half ? lowered : half;
}

} // namespace fontmap
